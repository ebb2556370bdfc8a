#pragma once
// What the frame loop needs from the outside world: input and application events at
// the start of a frame, drawing after LateUpdate, frame pacing for the interactive
// loop, the screen size and the audio backend. The SDL window and the headless
// twin implement it; both run the same frame loop.

#include "engine/core/Math.h"

namespace tw {

class Application;
class AudioBackend;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Once, when the application has built its services.
    virtual void Attach(Application& /*app*/) {}
    // Step 1 of a frame: push pointer samples (Input::Push) and forward application
    // pause, focus and quit to the application.
    virtual void PollEvents(Application& app) = 0;
    // Step 8 of a frame.
    virtual void Render(Application& app) = 0;
    // For the interactive loop: waits until the next frame is due and returns the
    // seconds since the previous one (headless: a fixed step, no waiting).
    virtual float WaitForNextFrame() = 0;

    virtual Vector2Int ScreenSize() const = 0;
    virtual bool IsHeadless() const = 0;
    virtual AudioBackend& Audio() = 0;
};

}  // namespace tw
