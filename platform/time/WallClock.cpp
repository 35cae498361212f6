#include "platform/time/WallClock.h"

#include <fmt/format.h>

#include <ctime>

namespace engine {

std::string FormatUtc(WallTime time) {
    const long long millis = ToUnixMillis(time);
    // Floor division, so times before 1970 still print their own second.
    const long long seconds = millis >= 0 ? millis / 1000 : (millis - 999) / 1000;
    const auto whole = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                       millis - seconds * 1000);
}

long long ToUnixMillis(WallTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

WallTime FromUnixMillis(long long millis) {
    return WallTime(
        std::chrono::duration_cast<WallTime::duration>(std::chrono::milliseconds(millis)));
}

WallTime LocalTimeOnDay(WallTime time, int addDays, int hour, int minute) {
    const std::time_t now = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&now, &local);
    // mktime carries the day past the month's end and picks the day's own
    // offset from UTC, so a summer-time change in between is taken in.
    local.tm_mday += addDays;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace engine
