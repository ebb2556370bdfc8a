/*
 * Checks text layout by asking one engine for layouts and comparing line counts, widths and glyph
 * positions with values worked out from the box and the font. Much of it measures first in a wide
 * box, then lays the same text out in a tighter or aligned one, so the expectations don't depend
 * on exact font metrics. The later tests build their own engines to check font coverage and the
 * path without a font, and the last one checks UTF-8 conversion by itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/GalleryScene.h"
#include "engine/render/TextEngine.h"

namespace {

using tw::TextAnchor;
using tw::TextEngine;
using tw::TextLayout;
using tw::TextStyle;

// Fields not set here keep the TextStyle defaults, so a test that needs no wrapping, best fit or
// plain text changes the returned style afterwards.
TextStyle Box(float width, float height, TextAnchor alignment = TextAnchor::UpperLeft, int size = 20) {
    TextStyle style;
    style.PixelSize = size;
    style.BoxWidth = width;
    style.BoxHeight = height;
    style.Alignment = alignment;
    return style;
}

// The text of each laid-out line, top to bottom.
std::vector<std::u32string> Lines(const TextLayout& layout) {
    // Glyphs of one line share exactly the same y, so it serves as the key, and the map's
    // ascending order gives top to bottom. A line without glyphs leaves no entry, which is why
    // blank lines are counted through LineCount instead.
    std::map<float, std::u32string> byBaseline;
    for (const tw::PlacedGlyph& glyph : layout.glyphs) {
        byBaseline[glyph.y] += glyph.codepoint;
    }
    std::vector<std::u32string> lines;
    for (auto& [y, text] : byBaseline) {
        lines.push_back(text);
    }
    return lines;
}

// GoogleTest builds a new fixture for each test, so every test here starts with an engine that has
// laid nothing out yet.
class TextLayoutTest : public testing::Test {
protected:
    TextEngine engine;
};

TEST_F(TextLayoutTest, LatinWrapsAtSpacesAndCjkBetweenAnyCharacters) {
    const float wordsWidth = engine.Layout("hello world", Box(1000, 100)).Width;
    // Two pixels of slack admit the first two words but not the third. The space at the break
    // stays at the end of the first line rather than opening the second.
    const TextLayout& latin = engine.Layout("hello world again", Box(wordsWidth + 2, 200));
    EXPECT_EQ(Lines(latin), (std::vector<std::u32string>{U"hello world ", U"again"}));

    // Thirteen characters of 20 pixels at five to a line give 5 + 5 + 3, so three lines. The extra
    // half pixel keeps rounding from pushing the fifth character out.
    const TextLayout& cjk = engine.Layout("无人机等级不可超过车辆等级", Box(100.5f, 200));
    ASSERT_EQ(cjk.LineCount, 3);
    for (float width : cjk.LineWidths) {
        EXPECT_LE(width, 100.5f);
    }
    EXPECT_EQ(Lines(cjk).front().size(), 5u);  // 20-pixel characters, five to a line

    // A long word with no break opportunity is cut where it overflows.
    EXPECT_GE(engine.Layout("abcdefghijklmnopqrstuvwxyz", Box(60, 200)).LineCount, 3);
}

TEST_F(TextLayoutTest, PunctuationNeverStartsALineAndNewlinesAlwaysBreak) {
    // Five characters fit; the sixth is a comma, which pulls its predecessor along.
    const TextLayout& layout = engine.Layout("一二三四五，六七", Box(100.5f, 200));
    for (const std::u32string& line : Lines(layout)) {
        EXPECT_NE(line.front(), U'，');
    }
    // The lines are a, b, an empty one and c: two newlines in a row still produce a line of their
    // own.
    EXPECT_EQ(engine.Layout("a\nb\n\nc", Box(1000, 200)).LineCount, 4);

    TextStyle noWrap = Box(50, 200);
    noWrap.Wrap = false;
    // Without wrapping, Width reports the extent of the text, not of the box, so it may exceed the
    // 50 pixels given.
    const TextLayout& oneLine = engine.Layout("无人机等级不可超过车辆等级", noWrap);
    EXPECT_EQ(oneLine.LineCount, 1);
    EXPECT_GT(oneLine.Width, 50);
}

TEST_F(TextLayoutTest, AlignsInTheBox) {
    // The measured width predicts the offsets in a 300-pixel box: a width of 40 would put the
    // first glyph at 130 when centred and at 260 when right-aligned.
    const float width = engine.Layout("确定", Box(1000, 100)).Width;
    const auto firstX = [&](TextAnchor anchor) {
        return engine.Layout("确定", Box(300, 100, anchor)).glyphs[0].x;
    };
    EXPECT_NEAR(firstX(TextAnchor::UpperLeft), 0, 0.5f);
    EXPECT_NEAR(firstX(TextAnchor::MiddleCenter), (300 - width) / 2, 1.0f);
    EXPECT_NEAR(firstX(TextAnchor::LowerRight), 300 - width, 1.0f);

    // Glyph y is the baseline measured down from the top of the box. Descent is negative, so a
    // descent of -5 would put the bottom-aligned baseline at 95 in this box of 100.
    const TextEngine::FontMetrics& metrics = engine.Metrics(20, false);
    const auto baseline = [&](TextAnchor anchor) {
        return engine.Layout("确定", Box(300, 100, anchor)).glyphs[0].y;
    };
    EXPECT_NEAR(baseline(TextAnchor::UpperCenter), float(metrics.Ascent), 1.0f);
    EXPECT_NEAR(baseline(TextAnchor::LowerCenter), 100.0f + float(metrics.Descent), 1.0f);
    EXPECT_NEAR(baseline(TextAnchor::MiddleRight),
                (baseline(TextAnchor::UpperRight) + baseline(TextAnchor::LowerRight)) / 2, 1.0f);
}

TEST_F(TextLayoutTest, LineSpacingAndBestFit) {
    TextStyle spaced = Box(1000, 400);
    // The newline yields no glyph, so glyphs 0 and 1 are the two letters and their difference in y
    // is one line advance.
    const float single =
        engine.Layout("a\nb", spaced).glyphs[1].y - engine.Layout("a\nb", spaced).glyphs[0].y;
    spaced.LineSpacing = 2;
    const TextLayout& doubled = engine.Layout("a\nb", spaced);
    EXPECT_NEAR(doubled.glyphs[1].y - doubled.glyphs[0].y, 2 * single, 1.0f);

    // At 48 pixels only four characters fit across 200, so this text would need at least five
    // lines in a height of 60 and has to shrink, though never below MinPixelSize.
    TextStyle fit = Box(200, 60, TextAnchor::MiddleCenter, 48);
    fit.BestFit = true;
    fit.MinPixelSize = 10;
    const TextLayout& shrunk = engine.Layout("游戏内任意位置累计观看视频领取无敌奖励哟~", fit);
    EXPECT_LT(shrunk.PixelSize, 48);
    EXPECT_GE(shrunk.PixelSize, 10);
    EXPECT_LE(shrunk.Height, 60.5f);
    // A text that fits keeps its size.
    EXPECT_EQ(engine.Layout("确定", fit).PixelSize, 48);
}

TEST_F(TextLayoutTest, MarkupColoursGlyphsAndIsNotDrawn) {
    const TextLayout& layout = engine.Layout("已观看<color=#FFF000FF>12</color>次", Box(1000, 100));
    // Three characters before the tag, two digits inside and one after make six glyphs; index 3 is
    // the first digit. An empty colour means no tag covers the glyph.
    ASSERT_EQ(layout.glyphs.size(), 6u);
    EXPECT_FALSE(layout.glyphs[0].color);
    ASSERT_TRUE(layout.glyphs[3].color);
    EXPECT_EQ(*layout.glyphs[3].color, tw::Color::FromRgba32(0xFFF000FF));
    EXPECT_FALSE(layout.glyphs[5].color);

    TextStyle plain = Box(1000, 100);
    plain.RichText = false;
    // With markup off the tags are ordinary text: 17 characters to open, one digit and 8 to close.
    EXPECT_EQ(engine.Layout("<color=#FFF000FF>1</color>", plain).glyphs.size(), 26u);
}

TEST_F(TextLayoutTest, LayoutsAreCachedByTheirInputs) {
    // Comparing addresses tells a cached layout from an equal but newly built one. Changing one
    // character or one pixel of width must give a separate entry.
    const TextLayout* first = &engine.Layout("收益 x100%", Box(300, 100));
    EXPECT_EQ(&engine.Layout("收益 x100%", Box(300, 100)), first);
    EXPECT_NE(&engine.Layout("收益 x101%", Box(300, 100)), first);
    EXPECT_NE(&engine.Layout("收益 x100%", Box(301, 100)), first);
}

TEST(FontCoverage, EveryGameTextIsCovered) {
    TextEngine engine;
    // Stops here because without a font each character would be reported as missing, burying the
    // real cause.
    ASSERT_TRUE(engine.HasFont())
        << "no CJK font: install fonts-wqy-microhei (tools/setup/debian-packages.txt)";
    for (std::string_view text : tw::GalleryScene::ChineseTexts()) {
        EXPECT_EQ(engine.MissingGlyphs(text), "")
            << "in \"" << text << "\" (font " << engine.FontPath() << ")";
    }
}

TEST(FontCoverage, ReportsWhatTheFontCannotDraw) {
    TextEngine engine;
    ASSERT_TRUE(engine.HasFont());
    // U+E000 is a private-use character no font ships; it is reported once.
    EXPECT_EQ(engine.MissingGlyphs("车\xEE\x80\x80位\xEE\x80\x80"), "\xEE\x80\x80");
}

TEST(FontCoverage, WithoutAFontTextStillLaysOutAsBoxes) {
    TextEngine engine(std::string("/nonexistent/font.ttf"));
    EXPECT_FALSE(engine.HasFont());
    const TextLayout& layout = engine.Layout("车位已满 OK", Box(60, 200));
    EXPECT_GE(layout.LineCount, 2);
    // The space gets a glyph too: four characters, the space and two letters.
    EXPECT_EQ(layout.glyphs.size(), 7u);
    tw::BakedText baked;
    // Baking must still produce an image when there is no font to draw from.
    engine.Bake(layout, {}, baked);
    ASSERT_TRUE(baked.image);
    EXPECT_GT(baked.image->width, 0);
    EXPECT_EQ(engine.MissingGlyphs("车位"), "车位");
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(tw::DecodeUtf8("a中😀"), U"a中😀");
    // A three-byte sequence cut after two bytes gives one replacement character per byte, not one
    // for the whole sequence.
    EXPECT_EQ(tw::DecodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD");
    EXPECT_EQ(tw::DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // an overlong '/' is not a '/'
    std::string encoded;
    // Encoding the three characters again covers the one-, three- and four-byte forms.
    for (char32_t c : std::u32string(U"a中😀")) {
        tw::AppendUtf8(encoded, c);
    }
    EXPECT_EQ(encoded, "a中😀");
}

}  // namespace
