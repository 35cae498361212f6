/*
 * Checks the calendar arithmetic and text forms of WallClock against fixed instants given as
 * offsets from 1 May 2024, UTC.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/time/WallClock.h"

namespace {

using platformtest::May1st2024;

constexpr double HOUR = 3600.0;

TEST(WallClock, TimesOfDayAreLocalAndCountDaysOnTheLocalCalendar) {
    struct Case {
        const char* name;
        const char* zone;
        engine::WallTime now;
        int addDays;
        int hour;
        int minute;
        engine::WallTime expected;
    };
    // The month's end row starts at 30 April 12:00; three days on, at 08:15, is 3 May. In the
    // summer time row 11:00 UTC is noon in winter time, and the next noon is 10:00 UTC.
    const Case cases[] = {
        {"tomorrow evening", "UTC0", May1st2024(10 * HOUR + 0.4), 1, 19, 0,
         May1st2024(24 * HOUR + 19 * HOUR)},
        {"an hour already gone today", "UTC0", May1st2024(20 * HOUR), 0, 19, 30,
         May1st2024(19.5 * HOUR)},
        // 20:00 UTC is already the 2nd in Seoul.
        {"the local day, not the UTC one", "KST-9", May1st2024(20 * HOUR), 0, 19, 0,
         May1st2024(24 * HOUR + 10 * HOUR)},
        {"past the month's end", "UTC0", May1st2024(-12 * HOUR), 3, 8, 15,
         May1st2024(2 * 24 * HOUR + 8.25 * HOUR)},
        // Summer time begins in the night of 31 March 2024: noon comes 23 hours after noon.
        {"across the change to summer time", "CET-1CEST,M3.5.0,M10.5.0/3",
         May1st2024(-32 * 24 * HOUR + 11 * HOUR), 1, 12, 0,
         May1st2024(-31 * 24 * HOUR + 10 * HOUR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be in force before LocalTimeOnDay runs, since the result depends on the process's
        // time zone.
        platformtest::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(engine::FormatUtc(engine::LocalTimeOnDay(c.now, c.addDays, c.hour, c.minute)),
                  engine::FormatUtc(c.expected));
    }
}

TEST(WallClock, UtcTextsAndSavedMillisecondsRoundTrip) {
    EXPECT_EQ(engine::FormatUtc(May1st2024(10 * HOUR + 0.4)), "2024-05-01T10:00:00.400Z");
    // One millisecond before the epoch must round down to the previous second, not towards zero.
    EXPECT_EQ(engine::FormatUtc(engine::FromUnixMillis(-1)), "1969-12-31T23:59:59.999Z");
    // May1st2024 cuts to whole milliseconds, so the conversion has nothing to lose.
    const engine::WallTime time = May1st2024(12345.678);
    EXPECT_EQ(engine::FromUnixMillis(engine::ToUnixMillis(time)), time);
}

}  // namespace
