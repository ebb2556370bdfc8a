#pragma once
// The headless harness: one way for tests, tools and the simulator to drive the app
// as a player would. It builds the application on the headless front end with a
// settable wall clock, steps frames, moves the clock and finds objects by path.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/HeadlessFrontEnd.h"

namespace tw {

struct HarnessOptions {
    ApplicationConfig app;
    Vector2Int screenSize{1080, 1920};
    DateTime startTime = DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    Application& App() { return *app_; }
    HeadlessFrontEnd& FrontEnd() { return *frontEnd_; }
    ManualWallClock& Clock() { return *clock_; }
    RecordingAudio& Audio() { return frontEnd_->Recorder(); }

    // Steps `frames` frames of `deltaSeconds` each; the wall clock moves along.
    void Step(int frames = 1, float deltaSeconds = 1.0f / 60.0f);
    // Steps frames of `deltaSeconds` until `seconds` of unscaled time have passed.
    void RunFor(double seconds, float deltaSeconds = 1.0f / 60.0f);
    // Moves the wall clock without running frames (time away from the game).
    void AdvanceClock(double seconds) { clock_->AdvanceSeconds(seconds); }

    // Draws the scene as it stands (no frame is stepped) with the software renderer
    // and writes it as PNG; false when it could not be written.
    bool Screenshot(const std::filesystem::path& file) { return frontEnd_->Screenshot(*app_, file); }

    // Path from a root, inactive objects included ("Canvas/MainPanel/BtnBuy").
    GameObject* Find(std::string_view path) const;
    GameObject& Require(std::string_view path) const;  // throws when missing

private:
    HeadlessFrontEnd* frontEnd_ = nullptr;
    std::shared_ptr<ManualWallClock> clock_;
    std::shared_ptr<WallClock> previousClock_;
    std::unique_ptr<Application> app_;
};

}  // namespace tw
