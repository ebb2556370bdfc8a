/*
 * Runs the game in an SDL window: it opens the window, turns SDL events into pointer samples, back
 * presses, pauses and quit requests, draws the scene and paces the frames. The constructor stops
 * at the first step that fails, leaving the renderer null, which is how CreatePlayerFrontEnd
 * learns that nothing can be shown. Attach starts the frame clock that WaitForNextFrame then
 * advances. Mouse and touch share one pressed flag, with the active finger's id telling which of
 * them holds the pointer.
 */
#include "engine/platform/SdlFrontEnd.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextEngine.h"
#include "engine/platform/PlayerFrontEnd.h"
#include "engine/resources/Resources.h"

namespace tw {
namespace {

// Turns performance counter ticks into seconds; used for moments as well as for differences
// between them.
double Seconds(std::uint64_t counter) {
    return double(counter) / double(SDL_GetPerformanceFrequency());
}

// Plays nothing; stands in when no audio device opens.
class SilentAudio final : public AudioBackend {
public:
    void PlaySound(std::string_view, float, int) override {}
    void PlayMusic(std::string_view, float, bool) override {}
    void SetMusicVolume(float) override {}
    void StopMusic() override {}
};

}  // namespace

// Every path out of here sets audio_, because Audio() dereferences it without a check, even on a
// front end that failed to open.
SdlFrontEnd::SdlFrontEnd(SdlFrontEndOptions options) : options_(std::move(options)) {
    Log::Configure();
    // One pointer: touches arrive as finger events only, the mouse as mouse events only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The phone's back button arrives as a key (SDLK_AC_BACK) instead of ending the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error("cannot start the video system: {}", SDL_GetError());
        audio_ = std::make_unique<SilentAudio>();
        return;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.windowSize.x), std::max(1, options_.windowSize.y),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error("cannot open a window: {}", SDL_GetError());
        audio_ = std::make_unique<SilentAudio>();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    if (!options_.software) {
        // No vertical sync is asked for, so the frame rate rests on WaitForNextFrame.
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    // Reached when software drawing was asked for or when the accelerated renderer could not be
    // created.
    if (!sdlRenderer_) {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        Log::Error("cannot create a renderer: {}", SDL_GetError());
        audio_ = std::make_unique<SilentAudio>();
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    Log::Info("window {}x{}, renderer '{}'", options_.windowSize.x, options_.windowSize.y,
              info.name ? info.name : "?");
    // Built in order of dependence: the scene renderer keeps references to the other two.
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    text_ = std::make_unique<TextEngine>();
    scene_ = std::make_unique<SceneRenderer>(*renderer_, *text_);
    auto mixer = std::make_unique<SdlMixerAudio>();
    // A missing audio device does not stop the game; it runs on without sound.
    if (mixer->IsOpen()) {
        audio_ = std::move(mixer);
    } else {
        audio_ = std::make_unique<SilentAudio>();
    }
}

SdlFrontEnd::~SdlFrontEnd() {
    // Everything built on SDL goes before the SDL objects, in reverse order of use, and the video
    // subsystem is left last.
    audio_.reset();
    scene_.reset();
    text_.reset();
    renderer_.reset();
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void SdlFrontEnd::Attach(Application&) {
    // Art is rasterised for the screen it is shown on: crisp on screens larger than
    // the 1080 x 1920 reference, no waste on smaller ones.
    const Vector2Int size = ScreenSize();
    // The scale is the height relative to 1920, rounded up to the next half and never below 1. A
    // height of 2400 gives 1.25 * 2 = 2.5, up to 3, so 1.5; a height of 960 gives 0.5, raised to
    // 1.
    Resources::SetQualityScale(std::max(1.0f, std::ceil(float(size.y) / 1920.0f * 2.0f) / 2.0f));
    // Restarts the clock here so that the time spent between construction and Attach does not
    // count as part of the first frame.
    lastFrameCounter_ = SDL_GetPerformanceCounter();
    nextFrameDue_ = Seconds(lastFrameCounter_);
}

Vector2Int SdlFrontEnd::ScreenSize() const {
    // Output pixels, which can outnumber window units on high-density screens; the requested
    // window size answers only while there is no renderer.
    if (renderer_) {
        return renderer_->OutputSize();
    }
    return options_.windowSize;
}

bool SdlFrontEnd::OpenURL(std::string_view url) {
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Warn("SDL_OpenURL failed: {}", SDL_GetError());
        return false;
    }
    return true;
}

Vector2 SdlFrontEnd::ToScreen(float windowX, float windowY) const {
    // Window coordinates to output pixels (they differ on high-density screens),
    // then flip y so the origin is at the bottom-left.
    int windowW = 1, windowH = 1;
    // With a 540 x 960 window on a 1080 x 1920 output, the window point (135, 240) scales to (270,
    // 480) and flips to (270, 1440).
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const Vector2Int output = ScreenSize();
    const float x = windowX * float(output.x) / float(std::max(1, windowW));
    const float y = windowY * float(output.y) / float(std::max(1, windowH));
    return {x, float(output.y) - y};
}

void SdlFrontEnd::SetMinimised(Application& app, bool minimised) {
    // Several events can report the same change, such as minimised and hidden, so only a real
    // change reaches the application.
    if (minimised_ != minimised) {
        minimised_ = minimised;
        app.SendPause(minimised);
    }
}

void SdlFrontEnd::PollEvents(Application& app) {
    // Without a window no events can come, so the loop is asked to end instead of running unseen.
    if (!window_) {
        app.RequestQuit();
        return;
    }
    // Finger positions arrive as fractions of the window from 0 to 1, so they are multiplied by
    // the output size directly and do not go through ToScreen.
    const Vector2Int output = ScreenSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                app.RequestQuit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A press is ignored while a finger or an earlier press holds the pointer, so Down
                // samples do not nest.
                if (event.button.button == SDL_BUTTON_LEFT && !pointerDown_) {
                    pointerDown_ = true;
                    Input::Push(
                        {PointerSample::Kind::Down, ToScreen(float(event.button.x), float(event.button.y))});
                }
                break;
            case SDL_MOUSEMOTION:
                // Moves are sent with no button held too, but not while a finger is the pointer,
                // or the position would jump between the two.
                if (activeFinger_ < 0) {
                    Input::Push(
                        {PointerSample::Kind::Move, ToScreen(float(event.motion.x), float(event.motion.y))});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // Only a press that the mouse itself began may be ended by the mouse.
                if (event.button.button == SDL_BUTTON_LEFT && pointerDown_ && activeFinger_ < 0) {
                    pointerDown_ = false;
                    Input::Push(
                        {PointerSample::Kind::Up, ToScreen(float(event.button.x), float(event.button.y))});
                }
                break;
            case SDL_FINGERDOWN:
                // The first finger takes the pointer and its id is kept; later fingers fail this
                // test, and their moves and lifts fail the id comparisons below.
                if (!pointerDown_) {
                    pointerDown_ = true;
                    activeFinger_ = event.tfinger.fingerId;
                    Input::Push(
                        {PointerSample::Kind::Down,
                         {event.tfinger.x * float(output.x), (1 - event.tfinger.y) * float(output.y)}});
                }
                break;
            case SDL_FINGERMOTION:
                if (event.tfinger.fingerId == activeFinger_) {
                    Input::Push(
                        {PointerSample::Kind::Move,
                         {event.tfinger.x * float(output.x), (1 - event.tfinger.y) * float(output.y)}});
                }
                break;
            case SDL_FINGERUP:
                if (event.tfinger.fingerId == activeFinger_) {
                    // Both fields are cleared together: the flag lets the next press in, and -1
                    // gives moves back to the mouse.
                    pointerDown_ = false;
                    activeFinger_ = -1;
                    Input::Push(
                        {PointerSample::Kind::Up,
                         {event.tfinger.x * float(output.x), (1 - event.tfinger.y) * float(output.y)}});
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are dropped, so holding Escape or the back button counts as one
                // press.
                if (event.key.repeat == 0 &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                    Input::PushBack();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetMinimised(app, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetMinimised(app, false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        SetMinimised(app, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        SetMinimised(app, false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        app.SendFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        app.SendFocus(false);
                        if (pointerDown_ && activeFinger_ < 0) {  // the button-up will go elsewhere
                            pointerDown_ = false;
                            int x = 0, y = 0;
                            // The focus event carries no position, so the release is placed where
                            // SDL last saw the mouse.
                            SDL_GetMouseState(&x, &y);
                            Input::Push({PointerSample::Kind::Up, ToScreen(float(x), float(y))});
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void SdlFrontEnd::Render(Application&) {
    // Nothing is drawn while minimised, but events and frame pacing carry on, so the restoring
    // event is still seen.
    if (!scene_ || minimised_) {
        return;
    }
    scene_->RenderFrame();
    SDL_RenderPresent(sdlRenderer_);
}

float SdlFrontEnd::WaitForNextFrame() {
    const double interval = 1.0 / double(std::max(1, options_.framesPerSecond));
    double now = Seconds(SDL_GetPerformanceCounter());
    if (now < nextFrameDue_) {
        // Sleep most of the wait, then yield the last part away for an even pace.
        const double wait = nextFrameDue_ - now;
        // SDL_Delay may oversleep, so it stops about 1 ms early: a 10 ms wait sleeps 9 ms and the
        // loop below covers the rest. Waits of 2 ms or less are left to the loop entirely.
        if (wait > 0.002) {
            SDL_Delay(Uint32((wait - 0.001) * 1000.0));
        }
        while ((now = Seconds(SDL_GetPerformanceCounter())) < nextFrameDue_) {
            SDL_Delay(0);
        }
    }
    // Fell behind by more than a frame (a stall): start pacing afresh from now.
    nextFrameDue_ = now - nextFrameDue_ > interval ? now + interval : nextFrameDue_ + interval;
    const std::uint64_t counter = SDL_GetPerformanceCounter();
    // The ticks are subtracted as integers before the conversion, which keeps a short frame exact
    // even when the counter is large.
    const float elapsed = float(Seconds(counter - lastFrameCounter_));
    lastFrameCounter_ = counter;
    return elapsed;
}

#ifndef __EMSCRIPTEN__  // the browser has its own (web/WebFrontEnd.cpp)
std::unique_ptr<FrontEnd> CreatePlayerFrontEnd(const SdlFrontEndOptions& options) {
    auto frontEnd = std::make_unique<SdlFrontEnd>(options);
    // The failed front end is destroyed on return, which releases whatever part of it did open.
    if (!frontEnd->IsOpen()) {
        return nullptr;
    }
    return frontEnd;
}
#endif

}  // namespace tw
