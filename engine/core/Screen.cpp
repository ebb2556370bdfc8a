/*
 * Asks the current application's front end for its size on each call and caches nothing.
 */
#include "engine/core/Screen.h"

#include "engine/core/Application.h"
#include "engine/core/FrontEnd.h"

namespace tw {

int Screen::Width() {
    return Application::HasCurrent() ? Application::Current().GetFrontEnd().ScreenSize().x : 0;
}

int Screen::Height() {
    return Application::HasCurrent() ? Application::Current().GetFrontEnd().ScreenSize().y : 0;
}

}  // namespace tw
