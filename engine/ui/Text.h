#pragma once
// A UI text: UTF-8 (Chinese included) laid out in the element's rect with a size,
// alignment, wrapping, an optional outline or shadow, and <color=#RRGGBBAA>...</color>
// rich-text markup. The front end lays it out and draws it.

#include <string>

#include "engine/ui/Graphic.h"

namespace tw {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string Content;
    int FontSize = 40;  // canvas pixels
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    float LineSpacing = 1.0f;
    bool Wrap = true;      // false: a long line runs past the rect instead of breaking
    bool RichText = true;  // colour markup is parsed
    bool Bold = false;
    bool Outline = false;
    tw::Color OutlineColor{0, 0, 0, 0.8f};
    float OutlineWidth = 3;  // canvas pixels
    bool Shadow = false;
    tw::Color ShadowColor{0, 0, 0, 0.5f};
    Vector2 ShadowOffset{3, -3};
    // Shrinks the font (down to MinFontSize) until the text fits the rect.
    bool BestFit = false;
    int MinFontSize = 16;

    void SetText(std::string text) { Content = std::move(text); }
    const std::string& GetText() const { return Content; }
};

}  // namespace tw
