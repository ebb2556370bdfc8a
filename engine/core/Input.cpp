/*
 * Collects pointer samples and back presses as they arrive and, in BeginFrame, turns them into one
 * frame's state in shared static storage.
 */
#include "engine/core/Input.h"

namespace tw {

void Input::Push(PointerSample sample) {
    state.pending.push_back(sample);
}

void Input::PushBack() {
    state.backPending = true;
}

void Input::BeginFrame() {
    state.backPressedThisFrame = state.backPending;
    state.backPending = false;
    state.frameSamples.clear();
    // The swap leaves pending empty for the next frame.
    state.frameSamples.swap(state.pending);
    state.pressedThisFrame = false;
    state.releasedThisFrame = false;
    for (const PointerSample& sample : state.frameSamples) {
        state.position = sample.position;
        // A full tap within one frame sets both flags and ends with held false.
        if (sample.kind == PointerSample::Kind::Down && !state.held) {
            state.held = true;
            state.pressedThisFrame = true;
        } else if (sample.kind == PointerSample::Kind::Up && state.held) {
            state.held = false;
            state.releasedThisFrame = true;
        }
    }
}

void Input::Reset() {
    state = State{};
}

}  // namespace tw
