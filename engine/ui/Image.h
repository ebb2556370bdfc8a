#pragma once
// A UI image: a sprite drawn into the element's rect, plain, 9-sliced, or filled
// (progress bars, radial timers) by a fill amount.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace tw {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpriteRef Sprite;  // null draws a plain rectangle of the colour
    enum Type Type = Type::Simple;
    enum FillMethod FillMethod = FillMethod::Horizontal;
    // Horizontal: 0 = from the left, 1 = from the right. Vertical: 0 = from the bottom,
    // 1 = from the top. Radial360: 0 = from the bottom, 1 = right, 2 = top, 3 = left.
    int FillOrigin = 0;
    float FillAmount = 1;
    bool FillClockwise = true;
    bool PreserveAspect = false;

    void SetSprite(SpriteRef sprite) { Sprite = std::move(sprite); }
    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();
};

}  // namespace tw
