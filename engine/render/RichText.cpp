/*
 * Turns colour markup into runs of text in three passes: ScanTags finds the well-formed tags,
 * PairTags drops those without a partner, and ParseRichText copies the text between the remaining
 * ones under the innermost open colour. Tags are byte ranges in the source, so a dropped tag needs
 * no handling of its own and simply stays part of the text around it.
 */
#include "engine/render/RichText.h"

namespace tw {
namespace {

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

struct Tag {
    enum class Kind { Open, Close } kind;
    std::size_t begin = 0, end = 0;  // byte range in the source
    Color color;
};

// An opening tag at `at` whose colour parses, or nothing.
std::optional<Tag> OpenTagAt(std::string_view text, std::size_t at) {
    if (text.substr(at, kOpenPrefix.size()) != kOpenPrefix) {
        return std::nullopt;
    }
    const std::size_t valueStart = at + kOpenPrefix.size();
    const std::size_t close = text.find('>', valueStart);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view value = text.substr(valueStart, close - valueStart);
    // Quotes around the value are optional; the size check keeps a lone quote from counting as
    // both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    const auto color = ParseHexColor(value);
    if (!color) {
        return std::nullopt;
    }
    return Tag{Tag::Kind::Open, at, close + 1, *color};
}

// Every well-formed tag in source order; pairing happens afterwards.
std::vector<Tag> ScanTags(std::string_view text) {
    std::vector<Tag> tags;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (text.substr(at, kClose.size()) == kClose) {
            tags.push_back({Tag::Kind::Close, at, at + kClose.size(), {}});
        } else if (auto open = OpenTagAt(text, at)) {
            tags.push_back(*open);
            // The loop's own + 1 then resumes right after the tag. A rejected '<' moves the search
            // on by one character, so a valid tag inside a broken one is still found.
            at = open->end - 1;
        }
    }
    return tags;
}

// Keeps only tags that pair up (a stack, innermost first); the others become text.
std::vector<Tag> PairTags(const std::vector<Tag>& tags) {
    std::vector<bool> paired(tags.size(), false);
    std::vector<std::size_t> openStack;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].kind == Tag::Kind::Open) {
            openStack.push_back(i);
        } else if (!openStack.empty()) {
            // A closing tag takes the nearest open one: with two opening tags and one closing, the
            // inner pair is kept and the outer tag becomes text.
            paired[openStack.back()] = true;
            paired[i] = true;
            openStack.pop_back();
        }
    }
    std::vector<Tag> kept;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (paired[i]) {
            kept.push_back(tags[i]);
        }
    }
    return kept;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) {
        return;
    }
    // Two red spans side by side become one run.
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), color});
    }
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : text.substr(1)) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // Eight digits fill the 32 bits exactly, so the length check above also rules out
        // overflow.
        value = value * 16 + std::uint32_t(digit);
    }
    // Without an alpha pair the colour is opaque: #FF8000 becomes 0xFF8000FF.
    if (text.size() == 7) {
        value = (value << 8) | 0xFF;
    }
    return Color::FromRgba32(value);
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;  // the open colours, innermost last
    std::size_t cursor = 0;
    for (const Tag& tag : PairTags(ScanTags(text))) {
        const std::optional<Color> current =
            colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        Append(runs, text.substr(cursor, tag.begin - cursor), current);
        if (tag.kind == Tag::Kind::Open) {
            colors.push_back(tag.color);
        } else {
            // The stack can't be empty here: PairTags keeps a closing tag just when its opening
            // tag came before it.
            colors.pop_back();
        }
        cursor = tag.end;
    }
    // Kept tags are balanced, so no colour is open after the last one.
    Append(runs, text.substr(cursor), std::nullopt);
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text)) {
        plain += run.text;
    }
    return plain;
}

}  // namespace tw
