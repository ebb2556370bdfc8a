/*
 * Checks calendar arithmetic, tick counts and ISO 8601 text of `DateTime` against fixed dates.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"

using tw::DateTime;

TEST(DateTimeTest, CivilFieldsRoundTrip) {
    // A leap day just before midnight: adding one day must carry into March 1.
    const DateTime t = DateTime::FromCivil(2024, 2, 29, 23, 59, 58, 250);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.AddDays(1).Day(), 1);
    EXPECT_EQ(t.AddDays(1).Month(), 3);
    EXPECT_EQ(t.Date(), DateTime::FromCivil(2024, 2, 29));
    EXPECT_EQ(DateTime::MinValue().Year(), 1);
    // Day 2 of year 1 is exactly one day of ticks, which puts tick 0 at the start of year 1.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 2).Ticks(), DateTime::TicksPerDay);
    // A known count: seconds from year 1 to the Unix epoch.
    EXPECT_DOUBLE_EQ(DateTime::FromCivil(1970, 1, 1).TotalSeconds(), 62135596800.0);
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 23).DayOfWeek(), 3);  // a Wednesday
}

TEST(DateTimeTest, IsoTextRoundTripsAndRejectsNonsense) {
    // 1234567 ticks print as .1234567 seconds, so one second is 10,000,000 ticks.
    const DateTime t = DateTime::FromTicks(DateTime::FromCivil(2026, 12, 23, 8, 33, 57).Ticks() + 1234567);
    EXPECT_EQ(t.ToIso8601(), "2026-12-23T08:33:57.1234567");
    EXPECT_EQ(t.ToShortDateText(), "2026-12-23");
    EXPECT_EQ(DateTime::ParseIso8601(t.ToIso8601()), t);
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-23"), DateTime::FromCivil(2026, 12, 23));
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-23 08:33:57"), DateTime::FromCivil(2026, 12, 23, 8, 33, 57));
    // Covers impossible dates and hours, missing dashes, a time without seconds, a dot without
    // digits and a zone suffix. Parsing is strict and yields an empty optional, not a partial
    // date.
    for (const char* bad :
         {"", "2026-13-01", "2026-02-30", "2026-12-23T25:00:00", "20261223", "2026-12-23T08:33",
          "2026-12-23T08:33:57.", "2026-12-23T08:33:57Z", "yesterday"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad).has_value()) << bad;
    }
}
