#pragma once
// Floating-point std::to_chars and std::from_chars for a standard library that has
// only the integer ones (the libc++ 13 of the WebAssembly toolchain). The build
// includes this header first in every file of that build alone (cmake/ProjectOptions);
// everywhere else it adds nothing.
//
// The same results as the standard ones where the game relies on them: from_chars
// reads the general format (no leading blanks, no '+', no hexadecimal, "inf" and
// "nan" allowed) and leaves the value alone on failure; to_chars writes the shortest
// text that reads back as the same value.

#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000 && !defined(__cpp_lib_to_chars)

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace tw::charconv_compat {

template <class T>
T Parse(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    const bool plausible = digits != last && (*digits == '.' || (*digits >= '0' && *digits <= '9') ||
                                              *digits == 'i' || *digits == 'I' || *digits == 'n' || *digits == 'N');
    if (!plausible) {
        return {first, std::errc::invalid_argument};
    }
    std::string text(first, last);
    // strtod would read "0x1p3" as hexadecimal; the general format stops after the 0.
    const std::size_t sign = std::size_t(digits - first);
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
        text.resize(sign + 1);
    }
    char* end = nullptr;
    errno = 0;
    const T parsed = Parse<T>(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc{}};
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    char buffer[64];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
        if (Parse<T>(buffer, nullptr) == value || value != value) {
            break;
        }
    }
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, buffer, std::size_t(length));
    return {first + length, std::errc{}};
}

}  // namespace tw::charconv_compat

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return tw::charconv_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return tw::charconv_compat::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return tw::charconv_compat::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return tw::charconv_compat::ToChars(first, last, value);
}
}  // namespace std

#endif
