/*
 * Checks how colour markup is split into runs, stripped and parsed. A table of inputs with their
 * exact runs covers the parser, and the remaining tests cover stripping, extreme input and hex
 * colours. The common rule is that a tag counts only when it is well formed and paired; otherwise
 * its characters stay in the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/RichText.h"

namespace {

using tw::Color;
using tw::TextRun;

constexpr Color kYellow = Color::FromRgba32(0xFFEC01FF);
constexpr Color kRed = Color::FromRgba32(0xFF0000FF);
// Alpha is the lowest byte, here 0x80 of 0xFF, so a parser that dropped alpha would fail the
// nested cases.
constexpr Color kHalfBlue = Color::FromRgba32(0x0000FF80);

struct MarkupCase {
    // Becomes the suffix of the generated test name, so it must be unique and use only letters,
    // digits or underscores.
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MarkupCase; failures then show the case name.
void PrintTo(const MarkupCase& c, std::ostream* out) {
    *out << c.name;
}

class MarkupTable : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTable, SplitsIntoColouredRuns) {
    const MarkupCase& c = GetParam();
    // The runs must match exactly, so rejected tags have to merge with the plain text around them
    // into one run.
    EXPECT_EQ(tw::ParseRichText(c.text), c.runs) << c.text;
}

// A closing tag pairs with the nearest open one, and the outer colour then resumes: the nested
// case gives red, half blue, red. If the outer tag is never closed, it turns back into text while
// the inner pair still colours its b.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupTable,
    testing::Values(
        MarkupCase{"Plain", "车位已满", {{"车位已满", std::nullopt}}}, MarkupCase{"Empty", "", {}},
        MarkupCase{"GameText",
                   "<color=#FFEC01FF>X{0}</color>倍收益{1}S",
                   {{"X{0}", kYellow}, {"倍收益{1}S", std::nullopt}}},
        MarkupCase{"SixDigitsAndLowerCase",
                   "a<color=#ff0000>b</color>c",
                   {{"a", std::nullopt}, {"b", kRed}, {"c", std::nullopt}}},
        MarkupCase{"Nested",
                   "<color=#FF0000FF>r<color=#0000FF80>b</color>r</color>",
                   {{"r", kRed}, {"b", kHalfBlue}, {"r", kRed}}},
        MarkupCase{"UnclosedIsPlain", "<color=#FF0000FF>abc", {{"<color=#FF0000FF>abc", std::nullopt}}},
        MarkupCase{"UnclosedOuterKeepsInnerPair",
                   "<color=#FF0000FF>a<color=#0000FF80>b</color>",
                   {{"<color=#FF0000FF>a", std::nullopt}, {"b", kHalfBlue}}},
        MarkupCase{"StrayCloseIsPlain", "a</color>b", {{"a</color>b", std::nullopt}}},
        MarkupCase{
            "BadColourIsPlain", "<color=#GG0000FF>x</color>", {{"<color=#GG0000FF>x</color>", std::nullopt}}},
        MarkupCase{"WrongLengthIsPlain", "<color=#FFF>x</color>", {{"<color=#FFF>x</color>", std::nullopt}}},
        MarkupCase{"NamedColourIsPlain", "<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
        MarkupCase{"TagNeverEnds", "<color=#FF0000FF", {{"<color=#FF0000FF", std::nullopt}}},
        MarkupCase{"LoneBrackets", "a < b > c", {{"a < b > c", std::nullopt}}},
        MarkupCase{"EmptyColouredRunVanishes", "<color=#FF0000FF></color>x", {{"x", std::nullopt}}}),
    [](const testing::TestParamInfo<MarkupCase>& param) { return std::string(param.param.name); });

TEST(Markup, StripKeepsOnlyTheText) {
    EXPECT_EQ(tw::StripRichText("已观看<color=#FFF000FF>{0}</color>次"), "已观看{0}次");
    EXPECT_EQ(tw::StripRichText("<color=#FFF000FF>open"), "<color=#FFF000FF>open");
}

TEST(Markup, NeverFailsOnHostileInput) {
    // Deep nesting, truncated tags and invalid UTF-8 must parse without crashing
    // and lose no characters that are not part of a well-formed tag.
    std::string deep;
    for (int i = 0; i < 2000; ++i) {
        deep += "<color=#00FF00FF>";
    }
    deep += "x";
    for (int i = 0; i < 2000; ++i) {
        deep += "</color>";
    }
    // Only the innermost x has text, and empty runs are dropped, so 2000 levels collapse to a
    // single run.
    const auto runs = tw::ParseRichText(deep);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "x");

    // None of these holds a complete pair, so stripping must return them byte for byte, including
    // the leading zero byte, which std::string keeps by length.
    for (std::string text :
         {std::string("<color=#"), std::string("</colo"), std::string("\xFF\xFE<color=#FF"),
          std::string("<<<<>>>>"), std::string(1, '\0') + "<color=#00000000>"}) {
        EXPECT_EQ(tw::StripRichText(text), text);
    }
}

TEST(Markup, HexColours) {
    EXPECT_EQ(tw::ParseHexColor("#FFEC01FF"), kYellow);
    // Six digits imply full alpha, and lower case is accepted. The rejected forms below lack the
    // hash sign, have seven digits or contain a non-hex digit.
    EXPECT_EQ(tw::ParseHexColor("#ff0000"), kRed);
    EXPECT_FALSE(tw::ParseHexColor("FFEC01FF"));
    EXPECT_FALSE(tw::ParseHexColor("#FFEC01F"));
    EXPECT_FALSE(tw::ParseHexColor("#FFEC01FG"));
}

}  // namespace
