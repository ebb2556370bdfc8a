/*
 * Builds the engine's services around one current application, drives them frame by frame and
 * takes them down again. Frame() first advances the shared Time::state, then hands control to the
 * world, physics, UI, sequences, timers, tweens and HTTP in turn, so they work from the same clock
 * values. Construction and teardown are ordered so that code reaching a service through
 * Application::Current() finds it alive.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Errors.h"
#include "engine/core/FrontEnd.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/Timers.h"
#include "engine/storage/Settings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace tw {

// A variable that is set but empty counts as unset and falls through to the next choice; with none
// usable, the folder lies under the system's temporary directory.
std::filesystem::path DefaultDataDir() {
    if (const char* dir = std::getenv("TIDEWELL_DATA_DIR"); dir && *dir) {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "tidewell";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "tidewell";
    }
    return std::filesystem::temp_directory_path() / "tidewell";
}

Application::Application(std::unique_ptr<FrontEnd> frontEnd, ApplicationConfig config)
    : config_(std::move(config)), frontEnd_(std::move(frontEnd)) {
    if (current_) {
        throw ProgrammingError("only one Application may exist at a time");
    }
    Log::Configure();
    if (config_.dataDir.empty()) {
        config_.dataDir = DefaultDataDir();
    }
    // Time, input and screen state is static and outlives an application, so each new one starts
    // by resetting it.
    Time::state = {};
    Input::Reset();
    Screen::Reset();
    current_ = this;
    sequences_ = std::make_unique<SequenceScheduler>();
    timers_ = std::make_unique<TimerScheduler>();
    tweens_ = std::make_unique<TweenManager>();
    physics_ = std::make_unique<PhysicsWorld2D>();
    eventSystem_ = std::make_unique<EventSystem>();
    http_ = std::make_unique<HttpClient>();
    world_ = std::make_unique<World>();
    // Attached last, so the front end receives an application whose services and world all exist.
    frontEnd_->Attach(*this);
}

Application::~Application() {
    // Components see OnDisable/OnDestroy while every service is still there.
    world_->DestroyAll();
    // Destroying the components may still have used these services, so they are emptied only
    // afterwards. current_ is cleared at the very end, which keeps Current() usable throughout the
    // teardown.
    sequences_->Clear();
    timers_->Clear();
    tweens_->Clear();
    physics_->Clear();
    eventSystem_->Clear();
    http_->Shutdown();
    world_.reset();
    Settings::Close();  // the store belongs to this application's data folder
    EventBus::Reset();
    frontEnd_.reset();
    current_ = nullptr;
}

Application& Application::Current() {
    if (!current_) {
        throw ProgrammingError("no Application is running");
    }
    return *current_;
}

void Application::Frame(float deltaSeconds, float realSeconds) {
    Time::State& time = Time::state;
    ++time.frameCount;
    // The clamp keeps a long stall from making the game clocks jump, while realTime below takes
    // the full duration. With a timeScale of 0.5, a 0.016 s frame advances time by 0.008 and
    // unscaledTime by 0.016.
    time.unscaledDeltaTime = std::clamp(deltaSeconds, 0.0f, Time::MaximumDeltaTime);
    time.unscaledTime += time.unscaledDeltaTime;
    time.deltaTime = time.unscaledDeltaTime * time.timeScale;
    time.time += time.deltaTime;
    time.realTime += std::max(0.0f, realSeconds);

    frontEnd_->PollEvents(*this);  // 1
    Input::BeginFrame();
    world_->RunPendingStarts();        // 2
    RunPhysicsSteps();                 // 3
    eventSystem_->Process();           // 4
    world_->RunUpdate();               // 5
    sequences_->ResumeFrameWaiters();  // 6
    timers_->RunDue();
    tweens_->AdvanceFrame(time.deltaTime, time.unscaledDeltaTime);
    http_->DeliverCompleted();
    world_->RunLateUpdate();         // 7
    frontEnd_->Render(*this);        // 8
    sequences_->ResumeEndOfFrame();  // 9
    world_->FlushDestroyed();        // 10
    SceneManager::PerformPendingLoad();
}

// Turns variable frame time into whole fixed steps and carries the remainder over. With a 0.02 s
// step, 0.05 s accumulated runs two steps and leaves 0.01 for the next frame.
void Application::RunPhysicsSteps() {
    Time::State& time = Time::state;
    time.fixedAccumulator += time.deltaTime;
    int steps = 0;
    // A little tolerance: 0.02 is not exact in binary, and a frame of exactly one step
    // must run that step.
    constexpr double tolerance = 1e-7;
    while (time.fixedAccumulator + tolerance >= Time::FixedDeltaTime &&
           steps < Time::MaximumFixedStepsPerFrame) {
        time.fixedAccumulator -= Time::FixedDeltaTime;
        time.fixedTime += Time::FixedDeltaTime;
        // Set only around the work of a step, so code called from it can tell fixed time from
        // frame time.
        time.inFixedStep = true;
        world_->RunFixedUpdate();
        physics_->Step(Time::FixedDeltaTime);
        tweens_->AdvanceFixed(Time::FixedDeltaTime);
        time.inFixedStep = false;
        ++steps;
    }
    // On reaching the cap, backlog beyond one step is discarded; otherwise a slow frame would
    // burden the following ones with ever more catch-up steps.
    if (steps == Time::MaximumFixedStepsPerFrame) {
        time.fixedAccumulator = std::min(time.fixedAccumulator, double(Time::FixedDeltaTime));
    }
    // A step admitted by the tolerance can subtract slightly more than was accumulated, so the
    // tiny negative remainder is raised to zero.
    time.fixedAccumulator = std::max(0.0, time.fixedAccumulator);
}

void Application::Run(double maxRealSeconds) {
    frontEnd_->RunLoop(*this, maxRealSeconds);
}

void Application::SendPause(bool paused) {
    world_->ForEachLiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Application::SendFocus(bool focused) {
    world_->ForEachLiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void Application::SendQuit() {
    if (quitSent_) {
        return;
    }
    // Marked before the callbacks run, so a component that calls SendQuit() from its own handler
    // does not start a second round.
    quitSent_ = true;
    world_->ForEachLiveComponent([&](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace tw
