#pragma once
// Numbers out of JSON that came from outside (a stored value, a downloaded document). A
// member of an integer or enumeration type is read only from a JSON integer that fits
// it, a float member only from a number within its range; anything else is refused with
// an exception, as a value of the wrong type is. (nlohmann-json converts with a plain
// cast: a float beyond an int's range, or a double beyond a float's, has no defined
// result, and a large integer silently wraps.)

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tw::JsonNumbers {

template <class T, class Json>
T Read(const Json& json) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(Read<std::underlying_type_t<T>>(json));
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        using Limits = std::numeric_limits<T>;
        if (!json.is_number_integer()) {  // also true for unsigned numbers
            throw std::invalid_argument("expected an integer, found " + std::string(json.type_name()) + " " +
                                        json.dump());
        }
        const bool fits = json.is_number_unsigned()
                              ? json.template get<std::uint64_t>() <= std::uint64_t(Limits::max())
                              : json.template get<std::int64_t>() >= std::int64_t(Limits::min()) &&
                                    (Limits::max() > std::numeric_limits<std::int64_t>::max() ||
                                     json.template get<std::int64_t>() <= std::int64_t(Limits::max()));
        if (!fits) {
            throw std::out_of_range("the integer " + json.dump() + " is out of range");
        }
        return json.template get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        const double value = json.template get<double>();  // throws for what is no number
        if (value < -double(std::numeric_limits<T>::max()) || value > double(std::numeric_limits<T>::max())) {
            throw std::out_of_range("the number " + json.dump() + " is out of range");
        }
        return static_cast<T>(value);
    } else {
        return json.template get<T>();
    }
}

}  // namespace tw::JsonNumbers
