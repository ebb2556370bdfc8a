/*
 * Runs frames without a window, drawing them only on request. The drawing objects live together in
 * one Offscreen, which exists while rendering is on and is rebuilt when the screen size changes.
 * Render either draws the scene into its surface or just updates the canvas layouts. Screenshot
 * and CaptureFrame switch rendering on, render once through that same path, then read the surface.
 */
#include "engine/platform/HeadlessFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextEngine.h"
#include "engine/ui/Canvas.h"

namespace tw {

// SDL's software renderer drawing into a surface: needs no display and no SDL_Init.
struct HeadlessFrontEnd::Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<TextEngine> text;
    std::unique_ptr<SceneRenderer> scene;

    explicit Offscreen(Vector2Int size) {
        // Clamped so that a zero or negative size still gives a surface of at least 1 x 1.
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        // Covers a failed surface too, since sdl is then null. Returning here leaves scene null,
        // which is what Ready() tests.
        if (!sdl) {
            Log::Error("headless drawing is off: cannot create a software renderer: {}", SDL_GetError());
            return;
        }
        renderer = std::make_unique<SdlRenderer>(sdl, surface);
        text = std::make_unique<TextEngine>();
        scene = std::make_unique<SceneRenderer>(*renderer, *text);
    }
    ~Offscreen() {
        // Torn down in reverse order of creation: the scene was built on the renderer and text
        // engine, and the SDL renderer draws into the surface, so the surface goes last.
        scene.reset();
        text.reset();
        renderer.reset();
        if (sdl) {
            SDL_DestroyRenderer(sdl);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool Ready() const { return scene != nullptr; }
};

HeadlessFrontEnd::HeadlessFrontEnd(Vector2Int screenSize, float frameSeconds)
    : screenSize_(screenSize), frameSeconds_(frameSeconds) {}

HeadlessFrontEnd::~HeadlessFrontEnd() = default;

void HeadlessFrontEnd::SetScreenSize(Vector2Int size) {
    screenSize_ = size;
    if (offscreen_) {
        // Pointers handed out earlier by GetRenderer and GetTextEngine are dead after this.
        offscreen_ = std::make_unique<Offscreen>(size);
    }
}

void HeadlessFrontEnd::EnableRendering(bool enabled) {
    if (!enabled) {
        offscreen_.reset();
    } else if (!offscreen_) {
        // An Offscreen whose setup failed also counts as present, so later calls do not retry
        // until rendering is turned off or the size changes.
        offscreen_ = std::make_unique<Offscreen>(screenSize_);
    }
}

void HeadlessFrontEnd::Render(Application&) {
    if (offscreen_ && offscreen_->Ready()) {
        offscreen_->scene->RenderFrame();  // lays the canvases out first
    } else {
        // Without drawing the UI still needs its layout each frame, as in the window:
        // game code reads rect positions (the board's places, drop targets).
        Canvas::UpdateAllLayouts();
    }
}

bool HeadlessFrontEnd::Screenshot(Application& app, const std::filesystem::path& file) {
    EnableRendering();
    if (!offscreen_->Ready()) {
        return false;
    }
    Render(app);
    if (IMG_SavePNG(offscreen_->surface, file.c_str()) != 0) {
        Log::Error("cannot write the screenshot '{}': {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

PixelImage HeadlessFrontEnd::CaptureFrame(Application& app) {
    EnableRendering();
    PixelImage image;
    if (!offscreen_->Ready()) {
        return image;
    }
    Render(app);
    SDL_Surface* surface = offscreen_->surface;
    image.width = surface->w;
    image.height = surface->h;
    image.pixels.resize(std::size_t(surface->w) * std::size_t(surface->h));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, which is in bytes and may exceed width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t argb = row[x];
            // Rotates alpha from the top byte to the bottom one: ARGB 0xFF112233 becomes RGBA
            // 0x112233FF.
            image.pixels[std::size_t(y * surface->w + x)] = (argb << 8) | (argb >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    return image;
}

// Also null when rendering is on but the software renderer could not be created.
Renderer* HeadlessFrontEnd::GetRenderer() {
    return offscreen_ ? offscreen_->renderer.get() : nullptr;
}

TextEngine* HeadlessFrontEnd::GetTextEngine() {
    return offscreen_ ? offscreen_->text.get() : nullptr;
}

}  // namespace tw
