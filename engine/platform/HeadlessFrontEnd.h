#pragma once
// The front end without a window: a virtual clock, a fixed screen size and recorded
// audio. Tests, tools and `--headless` runs use it.
//
// Drawing is off by default (a headless run costs no pixels). With rendering on,
// every frame is drawn by SDL's software renderer into an off-screen surface of the
// screen size, the same drawing code the window uses; Screenshot writes it as PNG.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/FrontEnd.h"
#include "engine/render/Sprite.h"

namespace tw {

class Renderer;
class TextEngine;

class HeadlessFrontEnd : public FrontEnd {
public:
    explicit HeadlessFrontEnd(Vector2Int screenSize = {1080, 1920}, float frameSeconds = 1.0f / 60.0f);
    ~HeadlessFrontEnd() override;

    void PollEvents(Application&) override {}
    void Render(Application& app) override;
    float WaitForNextFrame() override { return frameSeconds_; }

    Vector2Int ScreenSize() const override { return screenSize_; }
    void SetScreenSize(Vector2Int size);
    bool IsHeadless() const override { return true; }
    AudioBackend& Audio() override { return audio_; }
    RecordingAudio& Recorder() { return audio_; }
    // Links are not opened here: they are kept, in order, for tests to read.
    bool OpenURL(std::string_view url) override {
        openedUrls_.emplace_back(url);
        return true;
    }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

    // Draw every frame from now on (or stop drawing).
    void EnableRendering(bool enabled = true);
    bool RenderingEnabled() const { return offscreen_ != nullptr; }
    // Draws the scene as it stands now (no frame is stepped) and writes it as PNG.
    // Turns rendering on if it was off. False, with a log line, when writing failed.
    bool Screenshot(Application& app, const std::filesystem::path& file);
    // The scene as it stands now, drawn and read back as RGBA pixels.
    PixelImage CaptureFrame(Application& app);

    // While rendering is on; null otherwise.
    Renderer* GetRenderer();
    TextEngine* GetTextEngine();

private:
    struct Offscreen;

    Vector2Int screenSize_;
    float frameSeconds_;
    RecordingAudio audio_;
    std::vector<std::string> openedUrls_;
    std::unique_ptr<Offscreen> offscreen_;
};

}  // namespace tw
