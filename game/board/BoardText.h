#pragma once
// Small text helpers of the main scene: "{0}", "{1}" placeholders, the default text of
// a float as the player reads it, and float comparison.

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/data/NumberText.h"

namespace game::board_text {

inline std::string Format(std::string_view pattern, std::initializer_list<std::string> args) {
    std::string text(pattern);
    int index = 0;
    for (const std::string& arg : args) {
        std::string placeholder(1, '{');
        placeholder.append(std::to_string(index++)).push_back('}');
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + arg.size())) {
            text.replace(at, placeholder.size(), arg);
        }
    }
    return text;
}

// The float's general text (at most 7 significant digits), as every float the player
// reads: 1.2f x 100 shows "120", not the "120.00001" of its shortest round trip.
inline std::string FloatText(float value) {
    return NumberText::General(value);
}

// The width of a one-line label in font sizes: a Chinese character is square, a Latin
// letter or digit about half as wide.
inline float EstimatedWidth(std::string_view utf8) {
    float width = 0;
    for (const unsigned char c : utf8) {
        if (c < 0x80) {
            width += 0.55f;
        } else if (c >= 0xE0) {
            width += 1.0f;  // the lead byte of a three-byte (CJK) character
        }
    }
    return width;
}

// Float equality within a few units of the last place (ratios compared each step).
inline bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::fmax(1e-6f * scale, 1e-6f);
}

}  // namespace game::board_text
