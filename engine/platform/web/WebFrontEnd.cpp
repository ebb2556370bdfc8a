#include "engine/platform/web/WebFrontEnd.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/PlayerFrontEnd.h"
#include "engine/storage/DataFolderSync.h"

namespace tw {
namespace {

// A little under one frame's interval, so a display at exactly the target rate never
// skips a frame for jitter.
constexpr double kFrameSlackMs = 2.0;

// clang-format off
// Copies the data folder to IndexedDB (web/pre.js mounted it). One copy runs at a
// time; writes made during it are taken by one more copy right after.
EM_JS(void, tw_web_persist_data, (), {
    if (Module.twPersist) Module.twPersist();
});

// Tells the page that the game has stopped (it shows why, from the log).
EM_JS(void, tw_web_stopped, (), {
    if (Module.twStopped) Module.twStopped();
});
// clang-format on

}  // namespace

WebFrontEnd::WebFrontEnd(SdlFrontEndOptions options) : SdlFrontEnd(std::move(options)) {}

// Only reached when the game ends before its loop started (broken data: main has
// printed why); a running loop keeps the front end for the life of the page.
WebFrontEnd::~WebFrontEnd() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    DataFolderSync::SetListener({});
    tw_web_stopped();
}

void WebFrontEnd::Attach(Application& app) {
    SdlFrontEnd::Attach(app);
    DataFolderSync::SetListener([] { tw_web_persist_data(); });
    lastFrameMs_ = emscripten_get_now();
    // SDL reports the page's visibility too, but only through its event queue, read in
    // the next frame, and a hidden page gets no frames (a closed tab none ever again).
    // So the pause (and the save it brings) happens right in the browser's event.
    app_ = &app;
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebFrontEnd::OnVisibilityChange);
}

int WebFrontEnd::OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* frontEnd) {
    auto& self = *static_cast<WebFrontEnd*>(frontEnd);
    if (self.app_) {
        self.SetMinimised(*self.app_, event->hidden != 0);
    }
    return EM_FALSE;
}

float WebFrontEnd::WaitForNextFrame() {
    // The browser paces the frames; this only measures them.
    const double now = emscripten_get_now();
    const double elapsed = (now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    return float(elapsed);
}

void WebFrontEnd::RunLoop(Application& app, double maxRealSeconds) {
    app_ = &app;
    maxRealSeconds_ = maxRealSeconds;
    lastFrameMs_ = emscripten_get_now();
    // 0: on the browser's animation frames. The caller's stack is kept as it is (the
    // application lives there), and nothing after this call runs.
    emscripten_set_main_loop_arg(&WebFrontEnd::Step, this, 0, 1);
}

void WebFrontEnd::Step(void* frontEnd) {
    auto& self = *static_cast<WebFrontEnd*>(frontEnd);
    Application& app = *self.app_;
    if (app.QuitRequested()) {
        self.Stop();
        return;
    }
    // A display faster than the game's target (120 Hz) runs every other frame.
    const int target = Screen::TargetFrameRate();
    if (target > 0 && emscripten_get_now() - self.lastFrameMs_ < 1000.0 / target - kFrameSlackMs) {
        return;
    }
    const float delta = self.WaitForNextFrame();
    app.Frame(delta, delta);
    if (app.QuitRequested() || (self.maxRealSeconds_ > 0 && Time::RealTime() >= self.maxRealSeconds_)) {
        self.Stop();
    }
}

void WebFrontEnd::Stop() {
    emscripten_cancel_main_loop();
    app_->SendQuit();
    Log::Info("the game has stopped");
    tw_web_persist_data();
    tw_web_stopped();
}

std::unique_ptr<FrontEnd> CreatePlayerFrontEnd(const SdlFrontEndOptions& options) {
    auto frontEnd = std::make_unique<WebFrontEnd>(options);
    if (!frontEnd->IsOpen()) {
        return nullptr;
    }
    return frontEnd;
}

}  // namespace tw
