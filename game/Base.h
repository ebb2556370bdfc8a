#pragma once
// Every game header starts here: the game lives in namespace `game` and speaks the
// engine's vocabulary without prefixes.

#include "engine/core/Math.h"

namespace tw {}
namespace game {
using namespace tw;
}  // namespace game
