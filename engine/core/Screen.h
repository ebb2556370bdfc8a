#pragma once
// The screen and device settings a game asks the platform for: the output size in
// pixels, the frame rate it would like, whether the display may dim, whether several
// fingers count. The requests are recorded here; a front end that can honour them
// reads them (the headless front end paces by its own fixed step and ignores them).
// Each application starts with the platform defaults.

namespace tw {

namespace detail {
struct ScreenState {
    int targetFrameRate = -1;
    bool neverSleep = false;
    bool multiTouchEnabled = true;
};
}  // namespace detail

class Screen {
public:
    // The front end's output in pixels; 0 while no application runs.
    static int Width();
    static int Height();

    // Frames per second the game would like; -1 leaves it to the platform.
    static void SetTargetFrameRate(int framesPerSecond) { state.targetFrameRate = framesPerSecond; }
    static int TargetFrameRate() { return state.targetFrameRate; }

    // True: the display never dims or sleeps while the game runs.
    static void SetNeverSleep(bool neverSleep) { state.neverSleep = neverSleep; }
    static bool NeverSleep() { return state.neverSleep; }

    // The game is played with one finger; the input layer already merges touches into
    // one pointer, and this records that the game asked for it.
    static void SetMultiTouchEnabled(bool enabled) { state.multiTouchEnabled = enabled; }
    static bool MultiTouchEnabled() { return state.multiTouchEnabled; }

    // Builds with assertions on (no NDEBUG): diagnostics that players never need.
    static constexpr bool IsDevelopmentBuild() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }

    // The platform defaults (by the application when it starts).
    static void Reset() {
        state = {};
    }

private:
    static inline detail::ScreenState state{};
};

}  // namespace tw
