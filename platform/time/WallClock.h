#pragma once
// The date and time of day, for what the game schedules or stamps in the
// player's calendar (reminders, the analytics journal). Game time and real
// time since start come from the frame loop's Clock; this is the calendar.

#include <chrono>
#include <string>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime Now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    WallTime Now() const override { return std::chrono::system_clock::now(); }
};

// "2024-05-01T10:00:00.400Z".
std::string FormatUtc(WallTime time);
// Milliseconds since 1970 (UTC), the form times are saved in.
long long ToUnixMillis(WallTime time);
WallTime FromUnixMillis(long long millis);

// hour:minute:00 local time on the local day of `time` plus `addDays` days.
WallTime LocalTimeOnDay(WallTime time, int addDays, int hour, int minute);

}  // namespace engine
