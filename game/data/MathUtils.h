#pragma once
// Number and time formatting: the one formatter every amount shown to the player goes
// through (at most four significant characters and a unit suffix: 1.2K, 550bb), its digit
// counter, and the wall clock in seconds that every stored time uses.

#include <array>
#include <string>

namespace game {

class MathUtils {
public:
    // Index i is the suffix of numbers whose power of ten lies in 3i .. 3i + 2: "", "K",
    // "M", "B", "T", then "aa" .. "zz", "Aa" .. "Zz", "AA" .. "ZZ" (10^246).
    static const std::array<std::string, 83> UnitString;

    // The display text of an amount: 999 -> "999", 1250 -> "1.3K", 999999 -> "1000K",
    // 1E+15 -> "1aa", -1234 -> "-1.2K". Rounding halves away from zero.
    //  - A negative amount prints as a minus sign before the text of its magnitude
    //    (-100 -> "-100", not "-0.1K").
    //  - From 10^249 on, past the last suffix, the amount is counted in "ZZ" units and the
    //    count gets exponent form once it reaches 10^15: 10^249 -> "1000ZZ",
    //    10^300 -> "1E+54ZZ".
    //  - Infinity prints as "∞" (or "-∞"), not-a-number as "NaN".
    static std::string GetSpecialUnitNumber(double num);

    // The power of ten of the leading digit: taken from the exponent of the general
    // text when it has one ("5.5E+20" -> 20), else the length of the general text of the
    // number rounded down, minus 1 (a minus sign counts: -1234 -> 4; 0 < num < 1 -> 0).
    // 0 for infinity and not-a-number.
    static int GetNumberDigit(double num);

    // Seconds, with fractions to 100 ns, from midnight at the start of January 1 of year 1
    // to now on the local calendar (the engine's wall clock).
    static double GetCurrentTimeSecond();

    // Math.Round(value, digits, away from zero) on the binary double: value x 10^digits,
    // a fraction of at least one half away from zero, divided back. Values of 10^16 and
    // more come back unchanged.
    static double RoundAwayFromZero(double value, int digits);
};

}  // namespace game
