#include "game/data/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace game::NumberText {
namespace {

constexpr int doublePrecision = 15;
constexpr int floatPrecision = 7;

// The significant digits of |value| rounded to `precision` of them, halves away from zero,
// and the power of ten of the first one. The rounding starts from the exact decimal value
// of the binary number (printed in full by "%.*f", which is exact), so a value that lies
// exactly halfway rounds up: 3851056.5f to 3851057, not to the even 3851056.
struct Digits {
    std::string significant;  // no trailing zeros, at least one digit
    int exponent = 0;
};
Digits RoundedDigits(double magnitude, int precision) {
    // magnitude = m * 2^e with an odd integer m; it has max(0, -e) exact decimals.
    int binaryExponent = 0;
    auto mantissa = std::uint64_t(std::ldexp(std::frexp(magnitude, &binaryExponent), 53));
    int e = binaryExponent - 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e;
    }
    // At most 309 integer digits, or 16 integer digits and 1074 decimals.
    char exact[1100];
    std::snprintf(exact, sizeof exact, "%.*f", std::max(0, -e), magnitude);

    Digits digits;
    int integerDigits = 0;    // significant digits before the point
    int zerosAfterPoint = 0;  // zeros between the point and the first significant digit
    bool afterPoint = false;
    for (const char* cursor = exact; *cursor != '\0'; ++cursor) {
        if (*cursor == '.') {
            afterPoint = true;
        } else if (*cursor != '0' || !digits.significant.empty()) {
            digits.significant += *cursor;
            integerDigits += afterPoint ? 0 : 1;
        } else if (afterPoint) {
            ++zerosAfterPoint;
        }
    }
    digits.exponent = integerDigits > 0 ? integerDigits - 1 : -(zerosAfterPoint + 1);

    if (int(digits.significant.size()) > precision) {
        const bool roundUp = digits.significant[std::size_t(precision)] >= '5';
        digits.significant.resize(std::size_t(precision));
        if (roundUp) {
            int at = precision - 1;
            while (at >= 0 && digits.significant[std::size_t(at)] == '9') {
                digits.significant[std::size_t(at--)] = '0';
            }
            if (at < 0) {
                digits.significant.insert(digits.significant.begin(), '1');
                digits.significant.pop_back();
                ++digits.exponent;
            } else {
                ++digits.significant[std::size_t(at)];
            }
        }
    }
    while (digits.significant.size() > 1 && digits.significant.back() == '0') {
        digits.significant.pop_back();
    }
    return digits;
}

std::string GeneralText(double value, int precision) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0";
    }
    const auto [digits, exponent] = RoundedDigits(std::fabs(value), precision);

    std::string text = value < 0 ? "-" : "";
    if (exponent >= precision || exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        return text + exponentText;
    }
    if (exponent < 0) {
        return text + "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    const std::size_t integerDigits = std::size_t(exponent) + 1;
    if (digits.size() <= integerDigits) {
        return text + digits + std::string(integerDigits - digits.size(), '0');
    }
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string General(double value) {
    return GeneralText(value, doublePrecision);
}
std::string General(float value) {
    return GeneralText(double(value), floatPrecision);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

}  // namespace game::NumberText
