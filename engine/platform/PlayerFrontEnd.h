#pragma once
// The front end players see on this platform: the SDL window on the desktop
// (SdlFrontEnd), the page's canvas in a web browser (web/WebFrontEnd). The executable
// asks for "the player's front end" and never needs to know which one it gets.

#include <memory>

#include "engine/platform/SdlFrontEnd.h"

namespace tw {

// None when it cannot show anything (the reason is logged).
std::unique_ptr<FrontEnd> CreatePlayerFrontEnd(const SdlFrontEndOptions& options);

}  // namespace tw
