#pragma once
// The headless harness: one way for tests, tools and the simulator to drive the app
// as a player would. It builds the application on the headless front end with a
// settable wall clock, steps frames, moves the clock, finds objects by path and
// touches the screen: taps and drags go through Input and the UI event system exactly
// as a finger's samples would, so they reach only what a player could reach.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/HeadlessFrontEnd.h"

namespace tw {

// A harness drag: the press, a frame, then `Steps` moves evenly spaced to the end
// point (a frame after each), then the release and a last frame.
struct DragOptions {
    int Steps = 8;
};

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

    // Pointer input (screen pixels, origin bottom-left). A tap presses in one frame and
    // releases in the next, so Input::PointerHeld() reads true for one frame. It
    // returns what the press hit: the target, something on top of it (a tutorial
    // overlay), or null. Paths must name active objects (else they throw).
    GameObject* Tap(std::string_view path);
    GameObject* TapScreen(Vector2 screen);
    GameObject* TapWorld(Vector3 world);
    // Press on the object and drag it to the other object's centre, or to a point.
    void Drag(std::string_view path, std::string_view toPath, DragOptions options = {});
    void DragToScreen(std::string_view path, Vector2 screen, DragOptions options = {});
    void DragToWorld(std::string_view path, Vector3 world, DragOptions options = {});
    void DragScreen(Vector2 from, Vector2 to, DragOptions options = {});
    // A finger that stays down: press (then `frames` frames), move it, lift it.
    void PressAndHold(std::string_view path, int frames = 1);
    void PressAndHoldScreen(Vector2 screen, int frames = 1);
    void MovePointer(Vector2 screen, int frames = 1);
    void Release(int frames = 1);
    // The back action (Escape, a phone's back button), then a frame.
    void PressBack();

    // Where a finger touches an object: the centre of its UI rect, or for an object
    // without one its position through the main camera. Lays the canvases out first.
    Vector2 ScreenCenterOf(std::string_view path);
    Vector2 WorldToScreen(Vector3 world) const;  // through the main camera

private:
    HeadlessFrontEnd* frontEnd_ = nullptr;
    std::shared_ptr<ManualWallClock> clock_;
    std::shared_ptr<WallClock> previousClock_;
    std::unique_ptr<Application> app_;
};

}  // namespace tw
