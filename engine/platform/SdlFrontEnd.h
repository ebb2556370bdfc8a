#pragma once
// The front end players see: an SDL window (portrait, 540 x 960 unless asked
// otherwise, resizable), SDL's renderer (accelerated where available, software
// otherwise), SDL_mixer sound, and frames paced at 60 per second.
//
// Mouse and touch are one pointer (the first finger only; multi-touch is off), pushed
// to Input in screen pixels with the origin at the bottom-left. Minimising and
// restoring the window pause and resume the application, focus changes are sent as
// focus events, and closing the window asks the loop to quit.

#include <memory>
#include <string>

#include "engine/core/FrontEnd.h"

struct SDL_Window;
struct SDL_Renderer;

namespace tw {

class AudioBackend;
class SdlRenderer;
class TextEngine;
class SceneRenderer;

struct SdlFrontEndOptions {
    Vector2Int windowSize{540, 960};
    std::string title = "Tidewell";
    int framesPerSecond = 60;
    bool software = false;  // force SDL's software renderer
};

class SdlFrontEnd : public FrontEnd {
public:
    explicit SdlFrontEnd(SdlFrontEndOptions options = {});
    ~SdlFrontEnd() override;
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // False when no window could be opened (the reason is logged).
    bool IsOpen() const { return renderer_ != nullptr; }

    void Attach(Application& app) override;
    void PollEvents(Application& app) override;
    void Render(Application& app) override;
    float WaitForNextFrame() override;

    Vector2Int ScreenSize() const override;
    bool IsHeadless() const override { return false; }
    AudioBackend& Audio() override { return *audio_; }
    bool OpenURL(std::string_view url) override;

protected:
    // Pauses the application when it goes out of sight and resumes it when it is back;
    // telling it twice changes nothing.
    void SetMinimised(Application& app, bool minimised);

private:
    Vector2 ToScreen(float windowX, float windowY) const;

    SdlFrontEndOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<AudioBackend> audio_;
    std::uint64_t lastFrameCounter_ = 0;
    double nextFrameDue_ = 0;  // seconds on the performance counter
    bool minimised_ = false;
    bool pointerDown_ = false;
    std::int64_t activeFinger_ = -1;
};

}  // namespace tw
