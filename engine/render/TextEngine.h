#pragma once
// Text layout and glyph rasterisation for UI texts (SDL_ttf over a CJK font).
//
// Layout works in raster pixels: the caller asks for the font size the text has on
// screen (canvas size times the canvas-to-screen scale), so glyphs are rasterised at
// the size they are shown and stay crisp at any window size. Wrapping breaks Latin
// words at spaces and CJK text between any two characters (not before closing
// punctuation, not after opening punctuation); explicit newlines always break.
//
// Glyphs are rasterised on first use into atlas pages (white RGBA with coverage in
// alpha, one set of pages for every size), and whole layouts are cached by their
// inputs, so a label that did not change costs a hash lookup and one that changes
// every frame only the walk over its characters.
//
// The font: the file named by TIDEWELL_FONT, else what fontconfig matches for
// "WenQuanYi Micro Hei" or any sans font for zh-cn. Without any font every character
// lays out as a visible box ("tofu") and one warning line says so.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

struct _TTF_Font;  // SDL_ttf's font, kept out of this header

namespace tw {

struct FontFile {
    std::string path;
    int index = 0;  // the face inside a collection (.ttc)
};

struct TextStyle {
    int PixelSize = 40;  // raster pixels
    bool Bold = false;
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    float LineSpacing = 1;
    bool Wrap = true;
    bool RichText = true;
    float BoxWidth = 0;  // raster pixels
    float BoxHeight = 0;
    bool BestFit = false;
    int MinPixelSize = 1;
    bool operator==(const TextStyle&) const = default;

    // Appends every field to a cache key, one by one (a struct's padding bytes are not part
    // of its value). A new field goes here too, or caches keyed by it mix up styles.
    void AppendKey(std::string& key) const;
};

// Appends the bytes of one plain value to a cache key.
template <class Value>
void AppendKeyBytes(std::string& key, const Value& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

struct Glyph {
    float Advance = 0;
    // The rasterised coverage relative to the pen on the baseline (y down), in pixels.
    int OffsetX = 0, OffsetY = 0, Width = 0, Height = 0;
    int Page = -1;  // atlas page once rasterised; -1 not yet
    int AtlasX = 0, AtlasY = 0;
    bool Rasterised = false;
    bool Tofu = false;  // no font: drawn as a box of Width x Height at the offsets
};

struct PlacedGlyph {
    Glyph* glyph = nullptr;
    char32_t codepoint = 0;
    float x = 0, y = 0;          // pen position on the baseline, raster pixels from the box's top-left
    std::optional<Color> color;  // from markup; empty: the text's colour
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int PixelSize = 0;  // after best fit
    int LineCount = 0;
    float Width = 0;   // widest line
    float Height = 0;  // from the first line's top to the last line's bottom
    std::vector<float> LineWidths;
};

// How a laid-out text is painted: its colour (markup colours win), an outline grown
// round the glyphs and a drop shadow, all in raster pixels.
struct TextPaint {
    Color color{1, 1, 1, 1};
    bool bold = false;
    int outlineRadius = 0;  // 0: no outline
    Color outlineColor{0, 0, 0, 1};
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowOffset{3, 3};  // y down
};

// A text painted into an image of its own, drawn as one quad.
struct BakedText {
    std::shared_ptr<PixelImage> image;
    int originX = 0, originY = 0;  // the image's top-left from the box's top-left, raster pixels
};

class TextEngine {
public:
    TextEngine();  // finds the font as described above
    // Uses exactly this font file (no search); without it, boxes.
    explicit TextEngine(const std::string& fontFile);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    bool HasFont() const { return font_ != nullptr; }
    const std::string& FontPath() const { return fontPath_; }

    // Lays the text out in the box; the result stays valid until the next call of
    // BeginFrame (cached layouts survive frames while they are used).
    const TextLayout& Layout(std::string_view text, const TextStyle& style);
    // Rasterises the glyph into an atlas page if that has not happened yet.
    void EnsureRasterised(Glyph& glyph, int pixelSize, bool bold, char32_t codepoint);
    // The glyph's coverage grown by `radius` pixels all round (a round outline drawn
    // under the glyph in one pass), rasterised on first use.
    Glyph& OutlineGlyph(int pixelSize, bool bold, char32_t codepoint, int radius);
    const PixelImage* AtlasPage(int page) const;

    // Paints the layout (shadow, outline, glyphs) into `out`, reusing its image. A
    // label costs one textured quad per frame however many glyphs it has, and is
    // painted again only when it changes.
    void Bake(const TextLayout& layout, const TextPaint& paint, BakedText& out);

    // Characters of `utf8` (markup stripped) the font has no glyph for, each once, in
    // order of appearance, as UTF-8. Everything is missing when there is no font.
    std::string MissingGlyphs(std::string_view utf8);

    // Once per frame: lets layouts that were not used for a while go.
    void BeginFrame();

    struct FontMetrics {
        int Ascent = 0, Descent = 0, LineSkip = 0;
    };
    const FontMetrics& Metrics(int pixelSize, bool bold);

private:
    struct Page {
        std::shared_ptr<PixelImage> image;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    struct GlyphKey {
        std::uint64_t value;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(GlyphKey key) const { return std::hash<std::uint64_t>{}(key.value); }
    };

    void Open(const std::vector<FontFile>& candidates);
    Glyph& FindGlyph(int pixelSize, bool bold, char32_t codepoint);
    void RasteriseOutline(Glyph& outline, Glyph& base, int radius);
    void SelectFont(int pixelSize, bool bold);
    bool Allocate(int width, int height, int& page, int& x, int& y);
    void ResetAtlas();
    void LayoutAtSize(std::string_view text, const TextStyle& style, int pixelSize, TextLayout& out);

    _TTF_Font* font_ = nullptr;
    std::string fontPath_;
    int selectedSize_ = -1;
    bool selectedBold_ = false;

    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    std::unordered_map<std::uint64_t, FontMetrics> metrics_;
    std::vector<Page> pages_;

    // Two generations: layouts used since the last turnover live in current_; a
    // turnover moves them to previous_ and drops what previous_ held.
    std::unordered_map<std::string, TextLayout> current_, previous_;
    std::string keyScratch_;
    std::vector<float> bakeScratch_;
};

// The codepoints of a UTF-8 string; malformed bytes decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace tw
