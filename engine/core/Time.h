#pragma once
// Frame time as the game sees it. Game time is scaled by the global time scale (the
// fight slows it while no finger is down); unscaled time is not; real time is the
// front end's clock since start (virtual in headless runs, so they stay repeatable).
// Inside a physics step DeltaTime() is the fixed step, as components expect.

#include <cstdint>

namespace tw {

enum class TimeKind {
    Scaled,    // game time, follows the time scale
    Unscaled,  // frame time without the time scale
    Real,      // the front end's clock
};

namespace detail {
struct TimeState {
    double time = 0, unscaledTime = 0, realTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};
}  // namespace detail

class Time {
public:
    static double GameTime() { return state.inFixedStep ? state.fixedTime : state.time; }
    static float DeltaTime() { return state.inFixedStep ? FixedDeltaTime : state.deltaTime; }
    static double UnscaledTime() { return state.unscaledTime; }
    static float UnscaledDeltaTime() { return state.unscaledDeltaTime; }
    static double RealTime() { return state.realTime; }
    static double FixedTime() { return state.fixedTime; }
    static std::int64_t FrameCount() { return state.frameCount; }
    static double Now(TimeKind kind);

    static float TimeScale() { return state.timeScale; }
    static void SetTimeScale(float scale) { state.timeScale = scale < 0 ? 0 : scale; }

    static constexpr float FixedDeltaTime = 0.02f;
    // A frame never advances game time by more than this (a long stall, a debugger
    // break): the game slows down instead of simulating a burst of physics steps.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;
    static constexpr int MaximumFixedStepsPerFrame = 20;

private:
    friend class Application;
    using State = detail::TimeState;
    static inline State state{};
};

}  // namespace tw
