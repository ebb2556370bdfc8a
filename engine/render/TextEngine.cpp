/*
 * Lays out text, rasterises glyphs into shared atlas pages and paints finished text images. Layout
 * breaks and aligns the text using glyph advances from FindGlyph, and caches the result under its
 * style and text. Bake later takes such a layout, has the needed glyphs and outlines rasterised,
 * and composites them into a single image. Layouts hold pointers into the glyph map, so its
 * entries must stay in place even when the atlas is cleared. All sizes share one font object, so
 * SelectFont must run before each measurement or rendering that depends on size or style. Without
 * a font, boxes stand in for the glyphs.
 */
#include "engine/render/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#if TIDEWELL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/PixelImageUtil.h"
#include "engine/render/RichText.h"

namespace tw {
namespace {

constexpr int kPageSize = 1024;
// At four bytes a pixel a page takes 4 MiB, so the atlas holds at most 16 MiB of pixels before it
// is cleared.
constexpr int kMaxPages = 4;
constexpr int kGlyphPadding = 1;  // keeps filtered neighbours out of a glyph's edge
constexpr std::size_t kLayoutsPerGeneration = 4096;

#if TIDEWELL_HAVE_FONTCONFIG
constexpr char32_t kSampleCjk = 0x4E2D;  // 中: a font without it is not a CJK font

// A private fontconfig configuration, destroyed after the search: the process-wide
// one would stay allocated for the life of the process.
std::optional<FontFile> MatchFontconfig(FcConfig* config, const char* pattern) {
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!query) {
        return std::nullopt;
    }
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, query, &result);
    FcPatternDestroy(query);
    if (!match) {
        return std::nullopt;
    }
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    // Fontconfig returns the closest font even when it lacks the wanted script, so the character
    // set is checked for the sample character.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, kSampleCjk)) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The file string belongs to the match, so the path has to be taken before the pattern is
        // destroyed.
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}
#endif

// The fonts to try, best first: the TIDEWELL_FONT setting, then what fontconfig
// matches (only fonts that really have CJK glyphs). A platform without fontconfig
// (the browser) ships its font and names it in TIDEWELL_FONT.
std::vector<FontFile> CandidateFonts() {
    std::vector<FontFile> candidates;
    if (const char* setting = std::getenv("TIDEWELL_FONT"); setting && *setting) {
        std::error_code error;
        // The overload with an error code returns false on a failed lookup instead of throwing.
        if (std::filesystem::is_regular_file(setting, error)) {
            candidates.push_back({setting, 0});
        } else {
            Log::WarnOnce(
                "font-setting-missing",
                fmt::format("TIDEWELL_FONT names '{}', which is not a file", setting));
        }
    }
#if TIDEWELL_HAVE_FONTCONFIG
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        // Both matches are kept, so Open can move on to the second if the first file will not
        // load.
        for (const char* pattern : {"WenQuanYi Micro Hei:lang=zh-cn", "sans:lang=zh-cn"}) {
            if (auto found = MatchFontconfig(config, pattern)) {
                candidates.push_back(*found);
            }
        }
        FcConfigDestroy(config);
    }
#endif
    return candidates;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// The first range also takes in kana and CJK punctuation, and 0xFF00 to 0xFFEF the full-width
// forms. Hangul syllables, from 0xAC00, lie outside, so such text breaks only at spaces.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation a line must not start with, or end with (the usual CJK line rules).
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view set = U"，。、！？：；）」』】〉》…~%,.!?:;)]}～";
    return set.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view set = U"（「『【〈《([{";
    return set.find(c) != std::u32string_view::npos;
}

// Decides whether a line may end between two neighbours. "中文" may split, "中，" may not because the
// comma would start a line, and "a b" splits only after the space.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) {
        return false;  // spaces hang at the end of the line
    }
    if (IsSpace(before)) {
        return true;
    }
    if (IsCjk(before) || IsCjk(after)) {
        return !NoLineStart(after) && !NoLineEnd(before);
    }
    // Words of other scripts stay whole here. LayoutAtSize still cuts one in the middle when it is
    // wider than the box.
    return false;
}

struct Item {
    char32_t codepoint;
    std::optional<Color> color;
};

std::vector<Item> Items(std::string_view text, bool richText) {
    std::vector<Item> items;
    // Each code point takes at least one byte, so the byte count is an upper limit.
    items.reserve(text.size());
    auto add = [&](std::string_view run, const std::optional<Color>& color) {
        for (char32_t c : DecodeUtf8(run)) {
            // Dropping carriage returns makes a CR LF pair count as one line break. Tabs become a
            // single space, with no tab stops.
            if (c != '\r') {
                items.push_back({c == '\t' ? U' ' : c, color});
            }
        }
    };
    if (richText && text.find('<') != std::string_view::npos) {
        for (const TextRun& run : ParseRichText(text)) {
            add(run.text, run.color);
        }
    } else {
        add(text, std::nullopt);
    }
    return items;
}

}  // namespace

// Decodes strictly: a malformed, truncated, overlong or surrogate sequence yields U+FFFD and
// advances by one byte, so decoding picks up again at the next valid lead byte. The bytes E4 B8 AD
// give 0x4, then 0x138, then 0x4E2D.
std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // The length is checked against the end of the text before any continuation byte is read.
        bool valid = length > 0 && i + std::size_t(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length. C0 80 decodes to 0, which is below 0x80,
        // so it is rejected as overlong.
        static constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += std::size_t(length);
    }
    return out;
}

// The reverse of DecodeUtf8 for one code point: U+4E2D becomes E4 B8 AD. It does not check for
// surrogates or values above U+10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

TextEngine::TextEngine() {
    Open(CandidateFonts());
}

TextEngine::TextEngine(const std::string& fontFile) {
    // Only this file is tried; the system's fonts are not searched when it fails to open.
    Open({FontFile{fontFile, 0}});
}

// Takes the first candidate that opens. Failure is not fatal: font_ stays null, and the other
// methods test it and fall back to estimated metrics and boxes.
void TextEngine::Open(const std::vector<FontFile>& candidates) {
    if (TTF_Init() != 0) {
        Log::WarnOnce("ttf-init",
                      fmt::format("SDL_ttf did not start ({}); texts show as boxes", TTF_GetError()));
        return;
    }
    for (const FontFile& file : candidates) {
        // The size given here is only a starting value, since SelectFont resizes this same font
        // object for each text size.
        font_ = TTF_OpenFontIndex(file.path.c_str(), 32, file.index);
        if (font_) {
            fontPath_ = file.path;
            Log::Debug("text font: {} (face {})", fontPath_, file.index);
            break;
        }
        Log::WarnOnce("font-open:" + file.path,
                      fmt::format("cannot open font '{}': {}", file.path, TTF_GetError()));
    }
    if (!font_) {
        Log::WarnOnce(
            "font-missing",
            "no CJK font found (install fonts-wqy-microhei or set TIDEWELL_FONT); texts show as boxes");
        return;
    }
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
}

TextEngine::~TextEngine() {
    // The font must be closed before TTF_Quit, which shuts down the library it relies on.
    if (font_) {
        TTF_CloseFont(font_);
    }
    if (TTF_WasInit()) {
        TTF_Quit();
    }
}

void TextEngine::SelectFont(int pixelSize, bool bold) {
    // Skipping an unchanged selection matters because a size change makes SDL_ttf throw away its
    // cached glyphs.
    if (!font_ || (pixelSize == selectedSize_ && bold == selectedBold_)) {
        return;
    }
    TTF_SetFontSize(font_, pixelSize);
    TTF_SetFontStyle(font_, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    selectedSize_ = pixelSize;
    selectedBold_ = bold;
}

const TextEngine::FontMetrics& TextEngine::Metrics(int pixelSize, bool bold) {
    // The bold flag takes the lowest bit, so size 20 gives key 40 when regular and 41 when bold.
    const std::uint64_t key = (std::uint64_t(pixelSize) << 1) | (bold ? 1 : 0);
    if (auto found = metrics_.find(key); found != metrics_.end()) {
        return found->second;
    }
    FontMetrics metrics;
    if (font_) {
        SelectFont(pixelSize, bold);
        metrics = {TTF_FontAscent(font_), TTF_FontDescent(font_), TTF_FontLineSkip(font_)};
    } else {
        // Descent is negative, as SDL_ttf reports it, so Ascent - Descent is the font height. Size
        // 20 gives 16, -4 and a line skip of 20.
        metrics = {int(std::lround(pixelSize * 0.8)), -int(std::lround(pixelSize * 0.2)), pixelSize};
    }
    return metrics_.emplace(key, metrics).first->second;
}

// Returns the glyph's entry, measuring it on first use. With a font only the advance is set here,
// which is all a layout needs; the pixels wait for EnsureRasterised. Callers may keep the address
// because entries are not erased.
Glyph& TextEngine::FindGlyph(int pixelSize, bool bold, char32_t codepoint) {
    const GlyphKey key{(std::uint64_t(pixelSize) << 33) | (std::uint64_t(bold) << 32) | codepoint};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    Glyph glyph;
    if (font_) {
        SelectFont(pixelSize, bold);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
            glyph.Advance = float(advance);
        }
        if (!TTF_GlyphIsProvided32(font_, codepoint) && !IsSpace(codepoint) && codepoint != '\n') {
            std::string character;
            AppendUtf8(character, codepoint);
            Log::WarnOnce(fmt::format("glyph-missing:{:X}", std::uint32_t(codepoint)),
                          fmt::format("font '{}' has no glyph for U+{:04X} '{}'", fontPath_,
                                      std::uint32_t(codepoint), character));
        }
    } else {
        // ASCII characters get about half the width of others. At size 20 "a" advances 11 pixels
        // and shows a box 9 wide and 14 high, standing on the baseline with a pixel free on either
        // side.
        glyph.Advance = std::round(float(pixelSize) * (codepoint < 0x80 ? 0.55f : 1.0f));
        if (!IsSpace(codepoint)) {
            glyph.Tofu = true;
            glyph.Width = std::max(1, int(glyph.Advance) - 2);
            glyph.Height = std::max(1, int(std::lround(pixelSize * 0.7)));
            glyph.OffsetX = 1;
            glyph.OffsetY = -glyph.Height;
        }
        glyph.Rasterised = true;
    }
    return glyphs_.emplace(key, glyph).first->second;
}

// Packs glyphs left to right on shelves in the last page, and starts a new page when no room is
// left there. A 30 by 20 glyph takes a 32 by 22 slot, and the returned position is inside its
// padding. The atlas may be cleared on the way, so callers must not hold page references across
// the call.
bool TextEngine::Allocate(int width, int height, int& page, int& x, int& y) {
    const int w = width + 2 * kGlyphPadding, h = height + 2 * kGlyphPadding;
    // Something larger than a page would not fit in a fresh one either, so it is refused before a
    // page is added or the atlas cleared.
    if (w > kPageSize || h > kPageSize) {
        return false;
    }
    // If the last page has no room, the first round adds an empty page and the second places the
    // glyph on it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& last = pages_.back();
            if (last.shelfX + w > kPageSize) {  // next shelf
                last.shelfY += last.shelfHeight;
                last.shelfX = 0;
                last.shelfHeight = 0;
            }
            if (last.shelfY + h <= kPageSize) {
                page = int(pages_.size()) - 1;
                x = last.shelfX + kGlyphPadding;
                y = last.shelfY + kGlyphPadding;
                last.shelfX += w;
                // The tallest glyph so far sets how far down the next shelf starts.
                last.shelfHeight = std::max(last.shelfHeight, h);
                return true;
            }
        }
        if (int(pages_.size()) >= kMaxPages) {
            ResetAtlas();
        }
        // Pages start as transparent white, so filtering at a glyph's edge blends only alpha and
        // does not darken the colour.
        pages_.push_back({MakePixelImage(kPageSize, kPageSize, 0xFFFFFF00u), 0, 0, 0});
    }
    return false;
}

void TextEngine::ResetAtlas() {
    // Every glyph is rasterised again on its next use; layouts keep their glyph
    // pointers (the map's nodes stay), so nothing else needs to know.
    pages_.clear();
    // Outline entries live in the same map and are reset too. Boxes own no atlas pixels and keep
    // their state.
    for (auto& [key, glyph] : glyphs_) {
        if (!glyph.Tofu) {
            glyph.Rasterised = false;
            glyph.Page = -1;
        }
    }
    Log::Debug("glyph atlas was full and has been cleared");
}

void TextEngine::EnsureRasterised(Glyph& glyph, int pixelSize, bool bold, char32_t codepoint) {
    if (glyph.Rasterised || !font_) {
        return;
    }
    // Marked before the work starts, so a glyph that fails to render or is blank is not tried
    // again for each text that uses it.
    glyph.Rasterised = true;
    SelectFont(pixelSize, bold);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        return;
    }
    // In this format alpha is the low byte of each pixel, which the coverage tests below rely on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
        return;
    }
    // Trim to the covered pixels; the pen sits at x = max(0, -minX) on the ascent line.
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font_, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    const int penX = std::max(0, -minX), baseline = TTF_FontAscent(font_);
    const auto pixel = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so rows are stepped by it and not by the
        // width.
        return static_cast<const std::uint32_t*>(surface->pixels)[std::ptrdiff_t(y) * surface->pitch / 4 + x];
    };
    // The bounds start inverted. A blank glyph such as a space leaves x1 at -1, so it takes no
    // atlas room and keeps no page.
    int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (pixel(x, y) & 0xFF) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    int page = 0, atlasX = 0, atlasY = 0;
    if (x1 >= x0 && Allocate(x1 - x0 + 1, y1 - y0 + 1, page, atlasX, atlasY)) {
        glyph.Width = x1 - x0 + 1;
        glyph.Height = y1 - y0 + 1;
        // Offsets run from the pen position on the baseline to the trimmed corner, y down. With an
        // ascent of 26 and the first covered row at 5, OffsetY is -21.
        glyph.OffsetX = x0 - penX;
        glyph.OffsetY = y0 - baseline;
        glyph.Page = page;
        glyph.AtlasX = atlasX;
        glyph.AtlasY = atlasY;
        PixelImage& image = *pages_[std::size_t(page)].image;
        for (int y = 0; y < glyph.Height; ++y) {
            for (int x = 0; x < glyph.Width; ++x) {
                // Stores white with the coverage as alpha; the text colour is applied later, so
                // one glyph serves all colours.
                image.pixels[std::size_t((atlasY + y) * image.width + atlasX + x)] =
                    0xFFFFFF00u | (pixel(x0 + x, y0 + y) & 0xFF);
            }
        }
        image.version = NewPixelImageVersion();
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

Glyph& TextEngine::OutlineGlyph(int pixelSize, bool bold, char32_t codepoint, int radius) {
    // The limit keeps the radius within eight bits of the key, above the 21 bits a code point
    // needs and below the bold bit. At least 1 also keeps an outline's key apart from that of its
    // plain glyph.
    radius = std::clamp(radius, 1, 255);
    const GlyphKey key{(std::uint64_t(pixelSize) << 33) | (std::uint64_t(bold) << 32) |
                       (std::uint64_t(radius) << 21) | codepoint};
    Glyph& base = FindGlyph(pixelSize, bold, codepoint);
    auto [found, inserted] = glyphs_.try_emplace(key);
    Glyph& outline = found->second;
    if (inserted) {
        // The outline keeps the plain glyph's advance, so outlined text has the same spacing.
        outline.Advance = base.Advance;
    }
    if (!outline.Rasterised) {
        // The outline is grown from the base glyph's atlas pixels, which may be absent until now
        // or gone after the atlas was cleared.
        EnsureRasterised(base, pixelSize, bold, codepoint);
        RasteriseOutline(outline, base, radius);
    }
    return outline;
}

void TextEngine::RasteriseOutline(Glyph& outline, Glyph& base, int radius) {
    outline.Rasterised = true;
    // A box or blank glyph has no coverage to grow, so the outline takes over its measurements as
    // they are.
    if (base.Tofu || base.Page < 0 || base.Width <= 0) {
        outline.Tofu = base.Tofu;
        outline.Width = base.Width, outline.Height = base.Height;
        outline.OffsetX = base.OffsetX, outline.OffsetY = base.OffsetY;
        return;
    }
    // Copy the base coverage out first: allocating may start a new page or reset.
    const PixelImage& source = *pages_[std::size_t(base.Page)].image;
    std::vector<std::uint8_t> coverage(std::size_t(base.Width) * std::size_t(base.Height));
    for (int y = 0; y < base.Height; ++y) {
        for (int x = 0; x < base.Width; ++x) {
            coverage[std::size_t(y * base.Width + x)] = std::uint8_t(
                source.pixels[std::size_t((base.AtlasY + y) * source.width + base.AtlasX + x)] & 0xFF);
        }
    }
    // A 10 by 12 glyph with radius 2 grows to 14 by 16, giving room for the outline on all sides.
    const int width = base.Width + 2 * radius, height = base.Height + 2 * radius;
    int page = 0, atlasX = 0, atlasY = 0;
    if (!Allocate(width, height, page, atlasX, atlasY)) {
        return;
    }
    // Grow by a disc: each pixel takes the strongest coverage within the radius.
    std::vector<std::pair<int, int>> disc;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // Adding the radius to the squared limit rounds the disc out. Radius 1 includes the
            // diagonals (2 <= 2); radius 2 includes (2, 1) at 5 but not the corner (2, 2) at 8.
            if (dx * dx + dy * dy <= radius * radius + radius) {
                disc.emplace_back(dx, dy);
            }
        }
    }
    PixelImage& image = *pages_[std::size_t(page)].image;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int strongest = 0;
            for (auto [dx, dy] : disc) {
                // Converts to base glyph coordinates, which begin one radius inside the grown
                // image. Samples outside the base count as uncovered.
                const int sx = x - radius + dx, sy = y - radius + dy;
                if (sx >= 0 && sy >= 0 && sx < base.Width && sy < base.Height) {
                    strongest = std::max(strongest, int(coverage[std::size_t(sy * base.Width + sx)]));
                }
            }
            image.pixels[std::size_t((atlasY + y) * image.width + atlasX + x)] =
                0xFFFFFF00u | std::uint32_t(strongest);
        }
    }
    image.version = NewPixelImageVersion();
    outline.Page = page;
    outline.AtlasX = atlasX;
    outline.AtlasY = atlasY;
    outline.Width = width;
    outline.Height = height;
    // Moves the corner up and left by the radius so the outline stays centred on its glyph.
    outline.OffsetX = base.OffsetX - radius;
    outline.OffsetY = base.OffsetY - radius;
}

// Paints a layout into one image in three stages: it collects a stamp for each visible glyph of
// each pass, sizes the image to their common bounds, then composites the stamps in order. With no
// visible glyph the image is reset and the origin is left unchanged.
void TextEngine::Bake(const TextLayout& layout, const TextPaint& paint, BakedText& out) {
    struct Pass {
        int dx, dy;
        std::optional<Color> color;  // empty: the glyph's own colour
        int radius;
    };
    // Passes run from back to front, and each covers the whole text before the next begins. A
    // glyph's outline therefore cannot cover the fill of its neighbour.
    std::vector<Pass> passes;
    if (paint.shadow) {
        // The shadow uses the outline radius too, so outlined text casts an equally thick shadow.
        passes.push_back({int(std::lround(paint.shadowOffset.x)), int(std::lround(paint.shadowOffset.y)),
                          paint.shadowColor, paint.outlineRadius});
    }
    if (paint.outlineRadius > 0) {
        passes.push_back({0, 0, paint.outlineColor, paint.outlineRadius});
    }
    passes.push_back({0, 0, std::nullopt, 0});

    // Every glyph of every pass, rasterised, with its place; then the bounds of all.
    struct Stamp {
        const Glyph* glyph;
        int x, y;
        Color color;
    };
    std::vector<Stamp> stamps;
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (const Pass& pass : passes) {
        for (const PlacedGlyph& placed : layout.glyphs) {
            EnsureRasterised(*placed.glyph, layout.PixelSize, paint.bold, placed.codepoint);
            const Glyph& glyph =
                pass.radius > 0 ? OutlineGlyph(layout.PixelSize, paint.bold, placed.codepoint, pass.radius)
                                : *placed.glyph;
            if (glyph.Width <= 0 || glyph.Height <= 0 || (!glyph.Tofu && glyph.Page < 0)) {
                continue;
            }
            const int x = int(std::lround(placed.x)) + glyph.OffsetX + pass.dx;
            const int y = int(std::lround(placed.y)) + glyph.OffsetY + pass.dy;
            // A pass colour wins, so shadows and outlines ignore rich-text colours. The fill
            // prefers the run's own colour and falls back to the paint's.
            Color color = pass.color ? *pass.color : placed.color.value_or(paint.color);
            if (glyph.Tofu) {
                color.a *= 0.6f;
            }
            stamps.push_back({&glyph, x, y, color});
            minX = std::min(minX, x), minY = std::min(minY, y);
            // The maximum is exclusive, one past the last pixel, so width and height are plain
            // differences.
            maxX = std::max(maxX, x + glyph.Width), maxY = std::max(maxY, y + glyph.Height);
        }
    }
    if (stamps.empty()) {
        out.image.reset();
        return;
    }
    const int width = maxX - minX, height = maxY - minY;
    if (!out.image || out.image.use_count() > 1) {  // never repaint an image a renderer still shares
        out.image = std::make_shared<PixelImage>();
    }
    PixelImage& image = *out.image;
    image.width = width;
    image.height = height;
    // Premultiplied while painting (the "over" operator is then a multiply-add),
    // straight alpha at the end, as PixelImage holds it.
    std::vector<float>& canvas = bakeScratch_;
    // The scratch buffer is reused between calls, so it has to be zeroed in full; leftovers would
    // show through as old text.
    canvas.assign(std::size_t(width) * std::size_t(height) * 4, 0.0f);
    for (const Stamp& stamp : stamps) {
        const Glyph& g = *stamp.glyph;
        const PixelImage* atlas = g.Tofu ? nullptr : AtlasPage(g.Page);
        for (int y = 0; y < g.Height; ++y) {
            // Subtracting the minimum shifts layout coordinates, which may be negative, to an
            // index inside the canvas. Each pixel takes four floats.
            float* row =
                &canvas[(std::size_t(stamp.y - minY + y) * std::size_t(width) + std::size_t(stamp.x - minX)) *
                        4];
            for (int x = 0; x < g.Width; ++x, row += 4) {
                const float coverage =
                    atlas ? float(atlas->pixels[std::size_t((g.AtlasY + y) * atlas->width + g.AtlasX + x)] &
                                  0xFF) /
                                255.0f
                          : 1.0f;
                const float a = coverage * stamp.color.a;
                if (a <= 0) {
                    continue;
                }
                // Half-transparent white over opaque black gives colour 0.5 + 0 * 0.5 = 0.5 and
                // alpha 0.5 + 1 * 0.5 = 1.
                const float keep = 1.0f - a;
                row[0] = stamp.color.r * a + row[0] * keep;
                row[1] = stamp.color.g * a + row[1] * keep;
                row[2] = stamp.color.b * a + row[2] * keep;
                row[3] = a + row[3] * keep;
            }
        }
    }
    image.pixels.resize(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const float* p = &canvas[i * 4];
        const float a = p[3];
        // Dividing by alpha restores the straight colour; an untouched pixel has alpha 0 and stays
        // zero.
        const float inverse = a > 0 ? 1.0f / a : 0.0f;
        image.pixels[i] = PackColor({p[0] * inverse, p[1] * inverse, p[2] * inverse, a});
    }
    image.version = NewPixelImageVersion();
    // The origin tells where the image's corner lies relative to the layout's box. It can be
    // negative when an outline or shadow reaches past the box.
    out.originX = minX;
    out.originY = minY;
}

const PixelImage* TextEngine::AtlasPage(int page) const {
    return page >= 0 && std::size_t(page) < pages_.size() ? pages_[std::size_t(page)].image.get() : nullptr;
}

// Breaks the text into lines at one fixed size, then places the glyphs with the box's top left as
// origin and y down. Text that does not fit is neither cut nor shrunk; Layout compares the
// resulting Width and Height with the box.
void TextEngine::LayoutAtSize(std::string_view text, const TextStyle& style, int pixelSize, TextLayout& out) {
    const FontMetrics metrics = Metrics(pixelSize, style.Bold);
    const std::vector<Item> items = Items(text, style.RichText);
    std::vector<Glyph*> glyphs(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Line breaks have no glyph, so the null entries must be tested for wherever a newline can
        // turn up.
        glyphs[i] =
            items[i].codepoint == '\n' ? nullptr : &FindGlyph(pixelSize, style.Bold, items[i].codepoint);
    }

    // Greedy line breaking: [begin, end) ranges of items.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    const float boxWidth = style.BoxWidth;
    auto finishLine = [&](std::size_t begin, std::size_t end) {
        float width = 0, trailing = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const float advance = glyphs[i] ? glyphs[i]->Advance : 0;
            width += advance;
            // Sums only the spaces at the very end, as any other character resets it. Advances of
            // 10, 10 and two spaces of 5 give a width of 20, so trailing spaces do not shift
            // centred or right-aligned text.
            trailing = IsSpace(items[i].codepoint) ? trailing + advance : 0;
        }
        lines.push_back({begin, end, width - trailing});
    };
    // lastBreak equal to lineBegin means that no break has been found on the current line yet.
    std::size_t lineBegin = 0, lastBreak = 0;
    float x = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const char32_t c = items[i].codepoint;
        if (c == '\n') {
            finishLine(lineBegin, i);
            lineBegin = lastBreak = i + 1;
            x = 0;
            continue;
        }
        const float advance = glyphs[i]->Advance;
        // Requiring i > lineBegin leaves at least one character on a line however narrow the box
        // is. Half a pixel of tolerance absorbs rounding, and spaces may hang past the edge.
        if (style.Wrap && i > lineBegin && x + advance > boxWidth + 0.5f && !IsSpace(c)) {
            const std::size_t breakAt = lastBreak > lineBegin ? lastBreak : i;
            finishLine(lineBegin, breakAt);
            lineBegin = lastBreak = breakAt;
            x = 0;
            // Characters after the break move to the new line and must be measured again. With
            // advances of 10 and a box of 50, "ab cdef" overflows at "e"; the line ends after the
            // space, and "cd" makes x = 20.
            for (std::size_t k = breakAt; k < i; ++k) {
                x += glyphs[k]->Advance;
            }
        }
        x += advance;
        if (i + 1 < items.size() && CanBreakBetween(c, items[i + 1].codepoint)) {
            lastBreak = i + 1;
        }
    }
    // Runs even for empty text, so there is at least one line and lines.size() - 1 below cannot
    // wrap around.
    finishLine(lineBegin, items.size());

    const float lineAdvance = std::round(float(metrics.LineSkip) * style.LineSpacing);
    const float fontHeight = float(metrics.Ascent - metrics.Descent);
    out.PixelSize = pixelSize;
    out.LineCount = int(lines.size());
    // The last line counts with the font height, not the line advance: three lines with advance 24
    // and font height 22 are 70 high.
    out.Height = float(lines.size() - 1) * lineAdvance + fontHeight;
    out.Width = 0;
    out.LineWidths.clear();
    out.glyphs.clear();
    out.glyphs.reserve(items.size());

    // Alignment is read as a row-by-row 3 by 3 grid starting at the top left, so 5 means the
    // middle row, right column.
    const int column = int(style.Alignment) % 3, row = int(style.Alignment) / 3;
    const float top = row == 0   ? 0
                      : row == 1 ? (style.BoxHeight - out.Height) * 0.5f
                                 : style.BoxHeight - out.Height;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        out.Width = std::max(out.Width, line.width);
        out.LineWidths.push_back(line.width);
        const float left = column == 0   ? 0
                           : column == 1 ? (boxWidth - line.width) * 0.5f
                                         : boxWidth - line.width;
        // Pen start and baseline are rounded to whole pixels, which keeps the lines of centred
        // text from starting at fractional positions.
        float pen = std::round(left);
        const float baseline = std::round(top + float(metrics.Ascent) + float(l) * lineAdvance);
        std::size_t begin = line.begin;
        // An explicit newline belongs to neither line, so the next line begins one past the
        // previous end. That tells it from a wrap, and spaces typed after a newline are kept.
        if (l > 0 && lines[l - 1].end == begin) {  // a wrapped line drops its leading spaces
            while (begin < line.end && IsSpace(items[begin].codepoint)) {
                ++begin;
            }
        }
        for (std::size_t i = begin; i < line.end; ++i) {
            if (glyphs[i]) {
                out.glyphs.push_back({glyphs[i], items[i].codepoint, pen, baseline, items[i].color});
                pen += glyphs[i]->Advance;
            }
        }
    }
}

// Every setting that LayoutAtSize and Layout read has to be added here. One left out would let
// texts with different settings share a cached layout.
void TextStyle::AppendKey(std::string& key) const {
    const auto put = [&key](auto value) { AppendKeyBytes(key, value); };
    put(PixelSize), put(Bold), put(Alignment), put(LineSpacing), put(Wrap), put(RichText);
    put(BoxWidth), put(BoxHeight), put(BestFit), put(MinPixelSize);
}

// Looks in two generations of cached layouts before computing one. A hit in the older generation
// moves back to the current one, so layouts in use survive the next turnover.
const TextLayout& TextEngine::Layout(std::string_view text, const TextStyle& style) {
    std::string& key = keyScratch_;
    key.clear();
    style.AppendKey(key);
    key.append(text);
    if (auto found = current_.find(key); found != current_.end()) {
        return found->second;
    }
    if (auto old = previous_.find(key); old != previous_.end()) {
        // Moving the map node keeps the layout at its address, so references handed out earlier
        // still hold.
        auto node = previous_.extract(old);
        return current_.insert(std::move(node)).position->second;
    }
    TextLayout layout;
    LayoutAtSize(text, style, std::max(1, style.PixelSize), layout);
    const auto fits = [&](const TextLayout& candidate) {
        return candidate.Height <= style.BoxHeight + 0.5f &&
               (style.Wrap || candidate.Width <= style.BoxWidth + 0.5f);
    };
    if (style.BestFit && !fits(layout)) {
        // The full size has just failed, so the search stops one below it. The minimum is laid out
        // first and is the result even if it does not fit.
        int low = std::max(1, std::min(style.MinPixelSize, style.PixelSize)), high = style.PixelSize - 1;
        TextLayout best;
        LayoutAtSize(text, style, low, best);
        while (low < high) {  // the largest size that fits, above the minimum
            // Rounding up guarantees progress: with low 14 and high 15 the middle is 15, while
            // rounding down would repeat 14 forever. best always holds the layout for low.
            const int middle = (low + high + 1) / 2;
            TextLayout trial;
            LayoutAtSize(text, style, middle, trial);
            if (fits(trial)) {
                low = middle;
                best = std::move(trial);
            } else {
                high = middle - 1;
            }
        }
        layout = std::move(best);
    }
    return current_.emplace(key, std::move(layout)).first->second;
}

// Retires the current layouts once there are more than 4096, and destroys those retired the time
// before. A reference from Layout can end here, so text still in use should be requested again
// each frame.
void TextEngine::BeginFrame() {
    if (current_.size() > kLayoutsPerGeneration) {
        previous_ = std::move(current_);
        // A moved-from map has unspecified contents, so it is emptied explicitly.
        current_.clear();
    }
}

// Lists each character the font lacks once, in order of first appearance, ignoring rich-text tags
// and line breaks. Without a font all remaining characters are reported.
std::string TextEngine::MissingGlyphs(std::string_view utf8) {
    std::string missing;
    std::u32string seen;
    for (char32_t c : DecodeUtf8(StripRichText(utf8))) {
        if (c == '\n' || c == '\r' || seen.find(c) != std::u32string::npos) {
            continue;
        }
        seen.push_back(c);
        if (!font_ || !TTF_GlyphIsProvided32(font_, c)) {
            AppendUtf8(missing, c);
        }
    }
    return missing;
}

}  // namespace tw
