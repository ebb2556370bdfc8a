/*
 * Converts between civil dates and a single count of 100 ns ticks, and between that count and
 * ISO-8601 text. The two day-count helpers are inverses and hold the calendar arithmetic; the
 * DateTime members divide ticks by TicksPerDay to get the day number they pass on. FromCivil does
 * not check its fields, so ParseIso8601 tests every range before calling it.
 */
#include "engine/core/DateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tw {
namespace {

// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, so the leap day falls last and
    // the month lengths follow one formula. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy
    // 306 and doe 135080, which gives 0 days from 1970.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysFrom1970 = era * 146097 + std::int64_t(doe) - 719468;
    return daysFrom1970 + 719162;  // 0001-01-01 lies 719162 days before 1970-01-01
}

struct Civil {
    int year, month, day;
};

// Undoes DaysFromCivil by counting from March 1 of year 0, which is 306 days before day 0. Day 0
// gives z 306, mp 10 and d 1, so m is 1 and the year moves from 0 to 1.
Civil CivilFromDays(std::int64_t daysFromYear1) {
    const std::int64_t z = daysFromYear1 - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = int(yoe) + int(era * 400);
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), int(m), int(d)};
}

bool ReadInt(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    // from_chars would accept a leading minus or stop early at a non-digit, so each character is
    // checked first.
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return std::from_chars(text.data() + pos, text.data() + pos + count, out).ec == std::errc{};
}

// The month must already be 1-12, since it indexes the table; ParseIso8601 tests it before the
// day.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    const std::int64_t secs = std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second;
    return DateTime(days * TicksPerDay + secs * TicksPerSecond + std::int64_t(millisecond) * 10'000);
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / TicksPerDay).day;
}

DateTime DateTime::AddSeconds(double seconds) const {
    const auto delta = std::int64_t(std::llround(seconds * double(TicksPerSecond)));
    // Going back past the start of year 1 stops at tick 0.
    return DateTime(std::max<std::int64_t>(0, ticks_ + delta));
}

std::string DateTime::ToIso8601() const {
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", c.year, c.month, c.day,
                  Hour(), Minute(), Second(), static_cast<long long>(ticks_ % TicksPerSecond));
    return buffer;
}

std::string DateTime::ToShortDateText() const {
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", c.year, c.month, c.day);
    return buffer;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test comes before the separators are indexed; ReadInt checks its own bounds.
    if (!ReadInt(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !ReadInt(text, 5, 2, month) ||
        text[7] != '-' || !ReadInt(text, 8, 2, day)) {
        return std::nullopt;
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (text.size() > 10) {
        if ((text[10] != 'T' && text[10] != ' ') || !ReadInt(text, 11, 2, hour) || text.size() < 19 ||
            text[13] != ':' || !ReadInt(text, 14, 2, minute) || text[16] != ':' ||
            !ReadInt(text, 17, 2, second)) {
            return std::nullopt;
        }
        if (hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
        std::size_t pos = 19;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            std::int64_t scale = TicksPerSecond;
            std::size_t digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
                scale /= 10;
                // Each digit is worth a tenth of the one before: .25 adds 2,000,000 and then
                // 500,000 ticks.
                fraction += std::int64_t(text[pos] - '0') * scale;
                ++pos;
                ++digits;
            }
            if (digits == 0) {
                return std::nullopt;
            }
        }
        // Leftover text fails the parse, including an eighth fraction digit or a zone suffix such
        // as Z.
        if (pos != text.size()) {
            return std::nullopt;
        }
    }
    return FromTicks(FromCivil(year, month, day, hour, minute, second).Ticks() + fraction);
}

}  // namespace tw
