#pragma once
// A local calendar date and time counted in ticks of 100 ns since midnight at the
// start of January 1 of year 1 (proleptic Gregorian calendar). Stored times of the
// game are seconds on this clock; dates are stored as ISO-8601 local text.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(std::int64_t ticks) { return DateTime(ticks); }
    // Month 1-12, day 1-31; out-of-range fields are a programming error of the caller.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static constexpr DateTime MinValue() { return DateTime(0); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    double TotalSeconds() const { return double(ticks_) / double(TicksPerSecond); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int((ticks_ / (TicksPerSecond * 3600)) % 24); }
    int Minute() const { return int((ticks_ / (TicksPerSecond * 60)) % 60); }
    int Second() const { return int((ticks_ / TicksPerSecond) % 60); }
    int DayOfWeek() const { return int((ticks_ / TicksPerDay + 1) % 7); }  // 0 = Sunday

    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    DateTime AddSeconds(double seconds) const;

    // "2026-12-23T08:33:57.1234567" (seven fraction digits, always).
    std::string ToIso8601() const;
    // "2026-12-23"
    std::string ToShortDateText() const;
    // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS" and an optional fraction of up to 7
    // digits; a space may stand for the T. Anything else is none.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace tw
