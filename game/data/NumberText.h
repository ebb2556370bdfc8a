#pragma once
// The general decimal text of numbers, the one form the game writes and reads back
// everywhere (stored doubles, default texts of floats, the amounts of MathUtils):
//   - a double with at most 15 significant digits, a float with at most 7;
//   - "." as decimal separator, no trailing zeros after it;
//   - exponent form (mantissa, "E", sign, at least two digits) once the power of ten
//     reaches the precision (15 or 7) or falls below -4: 1E+15, 5.5E+20, 1E-05;
//   - zero (also minus zero) is "0"; "Infinity", "-Infinity" and "NaN" for the rest.
// Digits are correctly rounded from the binary value.

#include <optional>
#include <string>
#include <string_view>

namespace game::NumberText {

std::string General(double value);
std::string General(float value);

// Reads what General writes (and any ordinary decimal or exponent text, with an optional
// sign and surrounding spaces). None for anything else, or for a value out of range.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace game::NumberText
