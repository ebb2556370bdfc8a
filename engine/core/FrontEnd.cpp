#include "engine/core/FrontEnd.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace tw {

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
