/*
 * Holds the default frame loop and the free function that routes a link to the current
 * application's front end.
 */
#include "engine/core/FrontEnd.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace tw {

void FrontEnd::RunLoop(Application& app, double maxRealSeconds) {
    while (!app.QuitRequested()) {
        const float delta = WaitForNextFrame();
        app.Frame(delta, delta);
        // Tested after the frame, so a positive limit still lets a frame run first.
        if (maxRealSeconds > 0 && Time::RealTime() >= maxRealSeconds) {
            break;
        }
    }
    app.SendQuit();
}

bool OpenURL(std::string_view url) {
    if (!Application::HasCurrent()) {
        Log::Warn("OpenURL: no application to open {}", url);
        return false;
    }
    if (!Application::Current().GetFrontEnd().OpenURL(url)) {
        Log::Warn("OpenURL: the system could not open {}", url);
        return false;
    }
    return true;
}

}  // namespace tw
