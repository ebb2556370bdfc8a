#pragma once
// The front end in a web browser: the SDL window of the desktop drawn on the page's
// canvas (SDL's own browser backend), with what the browser does differently:
//
// - The page owns the loop: RunLoop hands the application one frame per animation
//   frame of the browser (at most Screen::TargetFrameRate per second) and returns.
// - The user's data folder lives in memory and is kept in IndexedDB: the page reads
//   it back before the game starts (web/pre.js), and every durable write
//   (DataFolderSync) is copied back to IndexedDB at once.
// - A hidden tab pauses the application (which saves) at once, in the browser's
//   event, and a shown one resumes it; the browser gives no frames meanwhile.
// - Touch and mouse are the one pointer, as on the desktop; sound starts with the
//   first touch, as browsers require.

#include "engine/platform/SdlFrontEnd.h"

struct EmscriptenVisibilityChangeEvent;

namespace tw {

class WebFrontEnd final : public SdlFrontEnd {
public:
    explicit WebFrontEnd(SdlFrontEndOptions options = {});
    ~WebFrontEnd() override;

    void Attach(Application& app) override;
    float WaitForNextFrame() override;
    void RunLoop(Application& app, double maxRealSeconds) override;

private:
    static void Step(void* frontEnd);
    static int OnVisibilityChange(int eventType, const EmscriptenVisibilityChangeEvent* event, void* frontEnd);
    void Stop();

    Application* app_ = nullptr;
    double maxRealSeconds_ = 0;
    double lastFrameMs_ = 0;
};

}  // namespace tw
