/*
 * Turns amounts into short display text by picking a suffix from the digit count, scaling the
 * number down and rounding it. The sign is set aside first and put back last, so unit choice and
 * rounding only see magnitudes. Digit counting reads NumberText's general form, so both depend on
 * its exponent format.
 */
#include "game/data/MathUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/WallClock.h"
#include "game/data/NumberText.h"

namespace game {
namespace {

std::array<std::string, 83> MakeUnitStrings() {
    std::array<std::string, 83> units{"", "K", "M", "B", "T"};
    for (int letter = 0; letter < 26; ++letter) {
        const char lower = char('a' + letter), upper = char('A' + letter);
        // Braces select the character-list assignment, giving two-letter strings; the blocks start
        // at 5, 31 and 57 and end at 82.
        units[std::size_t(5 + letter)] = {lower, lower};
        units[std::size_t(31 + letter)] = {upper, lower};
        units[std::size_t(57 + letter)] = {upper, upper};
    }
    return units;
}

void RemoveAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

std::string UnitTextOfMagnitude(double magnitude) {
    constexpr int lastUnit = int(std::tuple_size_v<decltype(MathUtils::UnitString)>) - 1;
    // The unit is fixed before rounding, so 999999 has digit 5, unit 1, count 999.999, and becomes
    // "1000K" without moving up to "M".
    const int unit = std::min(MathUtils::GetNumberDigit(magnitude) / 3, lastUnit);
    if (unit < 1) {
        return NumberText::General(MathUtils::RoundAwayFromZero(magnitude, 0));
    }
    const double count = magnitude / std::pow(10.0, 3 * unit);
    std::string text = NumberText::General(MathUtils::RoundAwayFromZero(count, 1));
    // The general text never ends in ".0"; the removal guards a one-decimal count, and
    // must not touch an exponent form ("1.05E+54" is no "15E+54").
    if (text.find('E') == std::string::npos) {
        RemoveAll(text, ".0");
    }
    return text + MathUtils::UnitString[std::size_t(unit)];
}

}  // namespace

const std::array<std::string, 83> MathUtils::UnitString = MakeUnitStrings();

double MathUtils::RoundAwayFromZero(double value, int digits) {
    constexpr double roundLimit = 1e16;
    // The negated test also returns not-a-number unchanged.
    if (!(std::fabs(value) < roundLimit)) {
        return value;
    }
    const double scale = std::pow(10.0, digits);
    double whole = 0;
    const double fraction = std::modf(value * scale, &whole);
    // modf keeps the sign: -2.5 splits into -2 and -0.5, giving -3.
    if (std::fabs(fraction) >= 0.5) {
        whole += std::copysign(1.0, fraction);
    }
    return whole / scale;
}

int MathUtils::GetNumberDigit(double num) {
    if (!std::isfinite(num)) {
        return 0;
    }
    const std::string text = NumberText::General(num);
    // Small values such as "1E-05" have no plus and fall through to the floor, giving 0.
    if (const auto plus = text.find('+'); plus != std::string::npos) {
        int exponent = 0;
        std::from_chars(text.data() + plus + 1, text.data() + text.size(), exponent);
        return exponent;
    }
    return int(NumberText::General(std::floor(num)).size()) - 1;
}

std::string MathUtils::GetSpecialUnitNumber(double num) {
    if (std::isnan(num)) {
        return "NaN";
    }
    if (std::isinf(num)) {
        return num > 0 ? "∞" : "-∞";
    }
    const std::string text = UnitTextOfMagnitude(std::fabs(num));
    // -0.3 rounds to "0" and gets no minus sign.
    return num < 0 && text != "0" ? "-" + text : text;
}

double MathUtils::GetCurrentTimeSecond() {
    return tw::Clock::Now().TotalSeconds();
}

}  // namespace game
