#pragma once
// Clips everything drawn under this element to its rect (scroll views). Pointer events
// outside the rect do not reach the clipped children either.

#include "engine/core/Component.h"

namespace tw {

class RectMask2D : public Component {};

}  // namespace tw
