#pragma once
// The pointer as the game sees it: mouse and touch are one pointer (multi-touch is
// off); and the system's back action (Escape on a keyboard, the back button on phones). Screen positions are
// pixels with the origin at the bottom-left corner and y pointing up, like the UI space. Front ends and the
// headless harness push samples; the frame loop turns them into this frame's state at its start, and the UI
// event system delivers them to controls.

#include <vector>

#include "engine/core/Math.h"

namespace tw {

struct PointerSample {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vector2 position;
};

namespace detail {
struct InputState {
    std::vector<PointerSample> pending;
    std::vector<PointerSample> frameSamples;
    Vector2 position;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool backPending = false;
    bool backPressedThisFrame = false;
};
}  // namespace detail

class Input {
public:
    // From the front end or the harness, in the order they happened.
    static void Push(PointerSample sample);

    // "A finger is held anywhere" (after this frame's samples).
    static bool PointerHeld() { return state.held; }
    static Vector2 PointerPosition() { return state.position; }
    static bool PointerPressedThisFrame() { return state.pressedThisFrame; }
    static bool PointerReleasedThisFrame() { return state.releasedThisFrame; }
    static int TouchCount() { return state.held ? 1 : 0; }

    // The back action: pushed once per press, read for the one frame that follows
    // (presses within a frame count once).
    static void PushBack();
    static bool BackPressedThisFrame() { return state.backPressedThisFrame; }

    // This frame's samples, for the UI event system.
    static const std::vector<PointerSample>& FrameSamples() { return state.frameSamples; }

    static void BeginFrame();  // by the frame loop, after the front end was polled
    static void Reset();

private:
    using State = detail::InputState;
    static inline State state{};
};

}  // namespace tw
