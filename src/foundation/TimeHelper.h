#pragma once

#include <cstdint>
#include <string>

namespace ember::inline foundation {

// A reading of a calendar clock, on the device's local time or on UTC.
struct DateTime {
    enum class Kind { Utc, Local };

    // Since 1970-01-01 00:00 on that same clock.
    int64_t Milliseconds = 0;
    Kind kind = Kind::Utc;
};

// The one place where the game reads the calendar, through the engine's clock. Saved times are whole seconds since the
// Unix epoch in UTC; daily features turn over at local midnight. There is no server time.
namespace TimeHelper {

inline constexpr DateTime UnixEpoch;
inline constexpr int64_t MINUTE_IN_S = 60;
inline constexpr int64_t HOUR_IN_S = 3600;
inline constexpr int64_t DAY_IN_S = 86400;

DateTime UtcNow();
int64_t NowTotalSeconds();
int64_t NowTotalDays();
// NowTotalSeconds cut to 32 bits, as some services want it.
int64_t UnixTimeStampUTC();

inline int64_t TotalSecondsToTotalDays(int64_t seconds) {
    return seconds / DAY_IN_S;
}

// Seconds since the epoch. GetTimestamp first moves a local time to UTC; ToUnixTime takes the reading as it is.
int64_t GetTimestamp(DateTime time);
int64_t ToUnixTime(DateTime time);

int64_t NowLocalTotalSeconds();
// UTC minus local time: -180 on a device three hours ahead.
int64_t TimeZoneOffsetMinutes();
// These two add up to 86399.
int64_t SecondsSinceCurrentDay();
int64_t SecondsLeftToNextDay();

// Whole days since the player registered.
int GetPlayerLifetimeDayIndex(int64_t playerRegDate);

// A negative duration counts as zero. The forms are 25:01:01; the same, but 59:59 under an hour; and 62:05.
std::string SecondsToDurationTime(int64_t seconds);
std::string SecondsToDurationTimeShort(int64_t seconds);
std::string SecondsToDurationTimerMinSec(int64_t seconds);

} // namespace TimeHelper

} // namespace ember::inline foundation
