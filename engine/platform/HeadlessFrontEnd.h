#pragma once
// The front end without a window: a virtual clock, a fixed screen size and recorded
// audio. Tests, tools and `--headless` runs use it.

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/FrontEnd.h"

namespace tw {

class HeadlessFrontEnd : public FrontEnd {
public:
    explicit HeadlessFrontEnd(Vector2Int screenSize = {1080, 1920}, float frameSeconds = 1.0f / 60.0f)
        : screenSize_(screenSize), frameSeconds_(frameSeconds) {}

    void PollEvents(Application&) override {}
    void Render(Application&) override {}
    float WaitForNextFrame() override { return frameSeconds_; }

    Vector2Int ScreenSize() const override { return screenSize_; }
    void SetScreenSize(Vector2Int size) { screenSize_ = size; }
    bool IsHeadless() const override { return true; }
    AudioBackend& Audio() override { return audio_; }
    RecordingAudio& Recorder() { return audio_; }

private:
    Vector2Int screenSize_;
    float frameSeconds_;
    RecordingAudio audio_;
};

}  // namespace tw
