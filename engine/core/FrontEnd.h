#pragma once
// What the frame loop needs from the outside world: input and application events at
// the start of a frame, drawing after LateUpdate, frame pacing for the interactive
// loop, the screen size, the audio backend and opening links. The SDL window and the
// headless twin implement it; both run the same frame loop.

#include <string_view>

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
    // Runs the application's frames until it asks to quit (or `maxRealSeconds` of real
    // time have passed, when above 0), then sends it the quit. The default loops here,
    // pacing with WaitForNextFrame; a front end whose host owns the loop (the browser)
    // hands it frames from there instead, and this returns at once.
    virtual void RunLoop(Application& app, double maxRealSeconds);

    virtual Vector2Int ScreenSize() const = 0;
    virtual bool IsHeadless() const = 0;
    virtual AudioBackend& Audio() = 0;
    // Hands a link (a web page, a store page) to the system; false when it could not.
    virtual bool OpenURL(std::string_view /*url*/) { return false; }
};

// Opens the link through the running application's front end; false without one or
// when the system refused it (logged).
bool OpenURL(std::string_view url);

}  // namespace tw
