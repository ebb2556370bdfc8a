/*
 * Drives an Application without a display, frame by frame, on a manual clock that Step moves
 * along. Pointer actions push a sample into Input and then step, so that the frame can take it in.
 * Paths are resolved to objects and then to screen points, and drags are made of a press, moves
 * and a release.
 */
#include "engine/harness/Harness.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"

namespace tw {

Harness::Harness(HarnessOptions options)
    : clock_(std::make_shared<ManualWallClock>(options.startTime)), previousClock_(Clock::Installed()) {
    // Installed before the Application is built, so that its construction already reads the chosen
    // start time. The previous clock is kept for the destructor.
    Clock::Install(clock_);
    auto frontEnd = std::make_unique<HeadlessFrontEnd>(options.screenSize);
    frontEnd_ = frontEnd.get();
    app_ = std::make_unique<Application>(std::move(frontEnd), std::move(options.app));
}

Harness::~Harness() {
    // The application goes first, so its shutdown callbacks still read the manual clock.
    app_.reset();
    Clock::Install(previousClock_);
}

void Harness::Step(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the frame sees the time it ends at.
        clock_->AdvanceSeconds(deltaSeconds);
        app_->Frame(deltaSeconds, deltaSeconds);
    }
}

// Runs whole frames, so it may overshoot: 0.9 s at 0.25 s a frame takes four, if each frame adds
// its full delta. The 1e-9 keeps a rounding error in the sum from costing an extra frame.
void Harness::RunFor(double seconds, float deltaSeconds) {
    const double end = Time::UnscaledTime() + seconds - 1e-9;
    while (Time::UnscaledTime() < end) {
        Step(1, deltaSeconds);
    }
}

// "A/B/C" looks for a root named A and then "B/C" beneath it. Root names may repeat: if the rest
// is not found under one, the next root of that name is tried.
GameObject* Harness::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : app_->GetWorld().Roots()) {
        if (root->Name != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root;
        }
        if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

GameObject& Harness::Require(std::string_view path) const {
    GameObject* found = Find(path);
    if (!found) {
        throw std::runtime_error("no object at '" + std::string(path) + "'");
    }
    return *found;
}

Vector2 Harness::WorldToScreen(Vector3 world) const {
    const Camera* camera = Camera::Main();
    if (!camera) {
        throw std::runtime_error("no camera to map the world point through");
    }
    return camera->WorldToScreenPoint(world).XY();
}

Vector2 Harness::ScreenCenterOf(std::string_view path) {
    GameObject& object = Require(path);
    if (!object.ActiveInHierarchy()) {
        throw std::runtime_error("cannot touch '" + std::string(path) + "': it is inactive");
    }
    // Layouts are brought up to date first, or the centre could come from an old position. Objects
    // without a RectTransform are mapped through the main camera.
    Canvas::UpdateAllLayouts();
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        return rect->ScreenCenter();
    }
    return WorldToScreen(object.GetTransform().Position());
}

GameObject* Harness::Tap(std::string_view path) {
    return TapScreen(ScreenCenterOf(path));
}

GameObject* Harness::TapScreen(Vector2 screen) {
    Canvas::UpdateAllLayouts();
    // Looked up before the press, since the two frames that follow may change what lies under the
    // point. Down and up get a frame each.
    GameObject* hit = ui::Raycast(screen).GameObject.Get();
    Input::Push({PointerSample::Kind::Down, screen});
    Step();
    Input::Push({PointerSample::Kind::Up, screen});
    Step();
    return hit;
}

GameObject* Harness::TapWorld(Vector3 world) {
    return TapScreen(WorldToScreen(world));
}

void Harness::Drag(std::string_view path, std::string_view toPath, DragOptions options) {
    // Both ends are measured before the press, so a target that moves during the drag is not
    // followed.
    const Vector2 from = ScreenCenterOf(path);
    DragScreen(from, ScreenCenterOf(toPath), options);
}

void Harness::DragToScreen(std::string_view path, Vector2 screen, DragOptions options) {
    DragScreen(ScreenCenterOf(path), screen, options);
}

void Harness::DragToWorld(std::string_view path, Vector3 world, DragOptions options) {
    DragScreen(ScreenCenterOf(path), WorldToScreen(world), options);
}

void Harness::DragScreen(Vector2 from, Vector2 to, DragOptions options) {
    // At least one move is made, and the last lands on the target: 4 steps go to 0.25, 0.5, 0.75
    // and 1 of the way.
    const int steps = std::max(1, options.Steps);
    PressAndHoldScreen(from);
    for (int i = 1; i <= steps; ++i) {
        MovePointer(Vector2::Lerp(from, to, float(i) / float(steps)));
    }
    Release();
}

void Harness::PressAndHold(std::string_view path, int frames) {
    PressAndHoldScreen(ScreenCenterOf(path), frames);
}

// The pointer stays down until Release. At least one frame runs, even for 0, so the sample does
// not wait for a later step.
void Harness::PressAndHoldScreen(Vector2 screen, int frames) {
    Input::Push({PointerSample::Kind::Down, screen});
    Step(std::max(1, frames));
}

void Harness::MovePointer(Vector2 screen, int frames) {
    Input::Push({PointerSample::Kind::Move, screen});
    Step(std::max(1, frames));
}

void Harness::Release(int frames) {
    // Lifts at the pointer's current position, so a drag ends where its last move went.
    Input::Push({PointerSample::Kind::Up, Input::PointerPosition()});
    Step(std::max(1, frames));
}

void Harness::PressBack() {
    Input::PushBack();
    Step();
}

}  // namespace tw
