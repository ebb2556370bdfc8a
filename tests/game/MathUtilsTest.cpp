// Number texts and the wall clock in seconds.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/WallClock.h"
#include "game/data/MathUtils.h"
#include "game/data/NumberText.h"

using namespace game;

namespace {
constexpr double inf = std::numeric_limits<double>::infinity();
}

// The suffix is chosen before the rounding to one decimal, so 999999 becomes "1000K" and not "1M".
// Past the last suffix the number in front keeps growing: 1.5e260 is 1.5e14 ZZ, written in full,
// while 1.5e262 is 1.5e16 ZZ and takes the exponent form.
TEST(MathUtils, SpecialUnitNumbers) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {0.4, "0"},
        {0.5, "1"},
        {999, "999"},
        {999.5, "1000"},
        {999.6, "1000"},
        {999.95, "1000"},
        {1000, "1K"},
        {1234, "1.2K"},
        {1250, "1.3K"},  // halves away from zero
        {1050, "1.1K"},
        {9999, "10K"},
        {99999, "100K"},
        {999949, "999.9K"},
        {999999, "1000K"},
        {1234567, "1.2M"},
        {123456789012345, "123.5T"},
        {999999999999999, "1000T"},
        {1e15, "1aa"},
        {1.5e15, "1.5aa"},
        {5.5e20, "550bb"},
        {1e93, "1Aa"},
        {1e105, "1Ee"},
        {1e171, "1AA"},
        {1e246, "1ZZ"},
        {1e248, "100ZZ"},
        {1e249, "1000ZZ"},  // past the last suffix: counted in ZZ
        {1.5e260, "150000000000000ZZ"},
        {1.5e262, "1.5E+16ZZ"},
        {1e300, "1E+54ZZ"},
        {1.05e300, "1.05E+54ZZ"},  // the ".0" removal leaves exponent forms alone
        {-1234, "-1.2K"},
        {-999, "-999"},
        {-100, "-100"},
        {-0.4, "0"},
        {-0.0, "0"},
        {-5.5e20, "-550bb"},
        {inf, "∞"},
        {-inf, "-∞"},
        {std::nan(""), "NaN"},
    };
    // Each failure prints the number, which identifies the row of the table.
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::GetSpecialUnitNumber(c.number), c.text) << c.number;
    }
}

// For positive numbers from 1 up the result is the power of ten: 10 gives 1, 1234 gives 3.
// Fractions are cut, not rounded, so 999.6 stays at 2 and does not become 1000. From 1e15 on the
// minus sign no longer counts: -5.5e20 gives 20, as its positive does.
TEST(MathUtils, NumberDigits) {
    struct Case {
        double number;
        int digit;
    };
    const Case cases[] = {
        {0, 0},
        {0.5, 0},
        {9, 0},
        {10, 1},
        {999.6, 2},
        {1234, 3},
        {-1234, 4},  // the minus sign counts
        {-0.5, 1},
        {999999999999999, 14},
        {1e15, 15},
        {1.5e15, 15},
        {5.5e20, 20},
        {-5.5e20, 20},
        {1e300, 300},
        {inf, 0},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::GetNumberDigit(c.number), c.digit) << c.number;
    }
}

// An index times three is the power of ten. After the five plain units come three runs of 26
// letter pairs, at 5 to 30, 31 to 56 and 57 to 82, so the checks sit at the ends of each run.
TEST(MathUtils, UnitStrings) {
    const auto& units = MathUtils::UnitString;
    EXPECT_EQ(units[0], "");
    EXPECT_EQ(units[1], "K");
    EXPECT_EQ(units[4], "T");
    EXPECT_EQ(units[5], "aa");
    EXPECT_EQ(units[30], "zz");
    EXPECT_EQ(units[31], "Aa");
    EXPECT_EQ(units[35], "Ee");
    EXPECT_EQ(units[56], "Zz");
    EXPECT_EQ(units[57], "AA");
    EXPECT_EQ(units[82], "ZZ");
}

TEST(MathUtils, RoundsLikeTheBinaryDouble) {
    // 1.25 is exact in binary, so this is a true half and moves away from zero, to 1.3; the
    // negative one moves the other way.
    EXPECT_EQ(MathUtils::RoundAwayFromZero(1.25, 1), 1.3);
    EXPECT_EQ(MathUtils::RoundAwayFromZero(-1.25, 1), -1.3);
    EXPECT_EQ(MathUtils::RoundAwayFromZero(2.5, 0), 3);
    EXPECT_EQ(MathUtils::RoundAwayFromZero(-2.5, 0), -3);
    // The binary 1.005 lies a little below its decimal, and so does 1.005 x 100.
    EXPECT_EQ(MathUtils::RoundAwayFromZero(1.005, 2), 1.0);
    EXPECT_EQ(MathUtils::RoundAwayFromZero(0.125, 2), 0.13);             // exact in binary: a true half
    EXPECT_EQ(MathUtils::RoundAwayFromZero(1e17 + 0.5, 0), 1e17 + 0.5);  // too large to round
}

TEST(MathUtils, CurrentTimeSecondCountsFromYearOne) {
    auto clock = std::make_shared<tw::ManualWallClock>(tw::DateTime::FromCivil(1, 1, 2, 0, 0, 1, 500));
    tw::Clock::Install(clock);
    // The second day of year one begins after 86400 s; 1.5 s more give the expected value.
    EXPECT_DOUBLE_EQ(MathUtils::GetCurrentTimeSecond(), 86401.5);
    clock->Set(tw::DateTime::FromTicks(tw::DateTime::FromCivil(2026, 12, 23).Ticks() + 10'000));  // + 1 ms
    // Doubles of this size lie about 7.6e-6 apart, so the millisecond is visible but an exact
    // comparison would ask too much.
    EXPECT_NEAR(MathUtils::GetCurrentTimeSecond(), 63933580800.001, 1e-5);
    clock->AdvanceSeconds(90);
    EXPECT_NEAR(MathUtils::GetCurrentTimeSecond(), 63933580890.001, 1e-5);
    // The installed clock is shared by the whole program, so the real one is put back for the
    // tests that follow.
    tw::Clock::UseSystemClock();
}

// Doubles are written with up to 15 significant digits. The exponent form starts at 1E+15 and
// again below 0.0001, judged after rounding: 999999999999999.4 is still written in full, while
// 999999999999999.9 rounds up into "1E+15".
TEST(NumberText, GeneralTextOfDoubles) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {11000, "11000"},
        {1234.5, "1234.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345, "123456789012345"},
        {999999999999999.4, "999999999999999"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {5.5e20, "5.5E+20"},
        {-1234.5, "-1234.5"},
        {1e300, "1E+300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        // Exact halves round away from zero, never to the even digit.
        {817092188617632.5, "817092188617633"},
        {-817092188617632.5, "-817092188617633"},
        {2267597803822665, "2.26759780382267E+15"},
        {999999999999999.5, "1E+15"},
        {0.5, "0.5"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::General(c.number), c.text);
    }
}

// Floats follow the same rules with seven digits, so the exponent form starts at 1E+07 already.
// 902694.25 has an exact half after its seventh digit and becomes 902694.3.
TEST(NumberText, GeneralTextOfFloats) {
    struct Case {
        float number;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.07f, "1.07"},
        {1.7f, "1.7"},
        {1234567, "1234567"},
        {1e7f, "1E+07"},
        {12345678, "1.234568E+07"},
        {0.9f, "0.9"},
        {1.0f - 0.1f, "0.9"},
        {-2.1f, "-2.1"},
        {0.00001f, "1E-05"},
        {250, "250"},
        // Seven digits hide the float's noise (a ratio of 1.05 times 100, a boost of 2.4).
        {1.05f * 100, "105"},
        {2.4f * 100, "240"},
        {104.99999f, "105"},
        {240.00002f, "240"},
        // Exact halves round away from zero.
        {3851056.5f, "3851057"},
        {-3851056.5f, "-3851057"},
        {902694.25f, "902694.3"},
        {0.5f, "0.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::General(c.number), c.text);
    }
}

TEST(NumberText, ParsesWhatItWrites) {
    for (double value : {0.0, 11000.0, 1234.5, 1.5e20, 1e15, 0.1, 1.0 / 3, -7.25, 1e-7, 123456789.123}) {
        const auto parsed = NumberText::ParseDouble(NumberText::General(value));
        ASSERT_TRUE(parsed) << value;
        // 15 digits: equal to the value's text, not always to every bit of it.
        EXPECT_EQ(NumberText::General(*parsed), NumberText::General(value));
    }
    EXPECT_EQ(NumberText::ParseDouble("1.5E+20"), 1.5e20);
    // Blanks around the number and a single leading plus are accepted.
    EXPECT_EQ(NumberText::ParseDouble(" +42 "), 42);
    EXPECT_EQ(NumberText::ParseDouble("-Infinity"), -inf);
    EXPECT_EQ(NumberText::ParseFloat("0.1"), 0.1f);
    // Anything left over after the number makes the whole text invalid, as do a comma and a second
    // sign. A number too large for a double gives no value either, although infinity can be read
    // when it is written out.
    for (const char* bad : {"", "abc", "12abc", "1,5", "--1", "+-1", "1e400"}) {
        EXPECT_FALSE(NumberText::ParseDouble(bad)) << bad;
    }
}
