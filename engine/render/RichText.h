#pragma once
// The colour markup of UI texts: <color=#RRGGBBAA>...</color> (or #RRGGBB), nested
// as deep as wanted. A tag that is malformed, has a bad colour, or never closes is
// shown as the plain characters it is made of; a closing tag without an opening one
// too. Parsing never fails.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

struct TextRun {
    std::string text;            // UTF-8
    std::optional<Color> color;  // empty: the text's own colour
    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs of one colour, merging neighbours of the same colour.
std::vector<TextRun> ParseRichText(std::string_view text);

// "#RRGGBBAA" or "#RRGGBB" (hex digits of either case).
std::optional<Color> ParseHexColor(std::string_view text);

// The text without markup (what ParseRichText's runs spell, joined).
std::string StripRichText(std::string_view text);

}  // namespace tw
