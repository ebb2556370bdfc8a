#pragma once
// The application: owns the world and every engine service, and runs the frame loop.
// One application exists at a time; engine facades (Time, Input, Audio, timers,
// GameObject::Create...) reach it through Application::Current().
//
// Each frame, in this order (the order is part of the behaviour):
//   1. poll the front end: pointer samples, application pause/focus/quit
//   2. Start() of every component that became alive since the last frame
//   3. physics steps: while the accumulator of scaled time holds a fixed step
//      (0.02 s, capped per frame): FixedUpdate(), the trigger pass, fixed-clock tweens
//   4. UI pointer events (down/up/click, begin-drag/drag/end-drag)
//   5. Update()
//   6. sequences waiting for a frame, a time or a condition; due one-shot timers;
//      tweens on the scaled and unscaled clocks; finished HTTP requests
//   7. LateUpdate()
//   8. render (front end)
//   9. sequences waiting for the end of the frame
//  10. deferred destruction, then a requested scene load

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Time.h"

namespace tw {

class FrontEnd;
class World;
class SequenceScheduler;
class TimerScheduler;
class TweenManager;
class PhysicsWorld2D;
class EventSystem;
class HttpClient;

struct ApplicationConfig {
    // The folder holding the game's resources (Datas/, UIAssets/, Audio/ ...).
    std::filesystem::path assetsDir = TIDEWELL_DEFAULT_ASSETS_DIR;
    // Searched after assetsDir: what the build's tools generate (synthesized sounds).
    std::filesystem::path generatedAssetsDir = TIDEWELL_GENERATED_ASSETS_DIR;
    // The user's data folder (stored settings and files). Empty: TIDEWELL_DATA_DIR,
    // else $XDG_DATA_HOME/tidewell, else ~/.local/share/tidewell.
    std::filesystem::path dataDir;
};

class Application {
public:
    explicit Application(std::unique_ptr<FrontEnd> frontEnd, ApplicationConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    // One frame: `deltaSeconds` of unscaled frame time (capped at
    // Time::MaximumDeltaTime for the game clocks) and `realSeconds` of real time.
    void Frame(float deltaSeconds, float realSeconds);
    void Frame(float deltaSeconds) { Frame(deltaSeconds, deltaSeconds); }
    // The interactive loop: frames paced by the front end until a quit is requested
    // (or until `maxRealSeconds` have passed, when positive). Sends the quit event.
    // In the browser the page owns the loop: this starts it and returns at once.
    void Run(double maxRealSeconds = 0);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Application state, forwarded to every live component.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();

    const ApplicationConfig& Config() const { return config_; }
    const std::filesystem::path& DataDir() const { return config_.dataDir; }

    FrontEnd& GetFrontEnd() { return *frontEnd_; }
    World& GetWorld() { return *world_; }
    SequenceScheduler& GetSequences() { return *sequences_; }
    TimerScheduler& GetTimers() { return *timers_; }
    TweenManager& GetTweens() { return *tweens_; }
    PhysicsWorld2D& GetPhysics() { return *physics_; }
    EventSystem& GetEventSystem() { return *eventSystem_; }
    HttpClient& GetHttp() { return *http_; }

private:
    void RunPhysicsSteps();

    static inline Application* current_ = nullptr;

    ApplicationConfig config_;
    std::unique_ptr<FrontEnd> frontEnd_;
    std::unique_ptr<SequenceScheduler> sequences_;
    std::unique_ptr<TimerScheduler> timers_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld2D> physics_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<World> world_;  // last: destroyed first, while the services still exist
    bool quitRequested_ = false;
    bool quitSent_ = false;
};

// The user's data folder as ApplicationConfig describes it.
std::filesystem::path DefaultDataDir();

}  // namespace tw
