/*
 * Turns the engine clock's UTC milliseconds into whole seconds, days and positions within the
 * local day, and writes durations as text. Readings of the present start at UtcNow, while the
 * device's time zone enters through OffsetSecondsAt, which is asked about a given moment because
 * the offset can change during the year.
 */
#include "foundation/TimeHelper.h"

#include "base/Clock.h"
#include "base/Format.h"
#include "base/Numeric.h"
#include "engine/Engine.h"

#include <algorithm>
#include <ctime>

namespace ember::inline foundation::TimeHelper {
namespace {

// How far the device's time zone is ahead of UTC at that moment.
int64_t OffsetSecondsAt(time_t utcSeconds) {
    tm local{};
    return localtime_r(&utcSeconds, &local) ? local.tm_gmtoff : 0;
}

} // namespace

DateTime UtcNow() {
    return {Engine::Current().GetClock().UtcMilliseconds()};
}

int64_t NowTotalSeconds() {
    return ToUnixTime(UtcNow());
}

int64_t NowTotalDays() {
    return TotalSecondsToTotalDays(NowTotalSeconds());
}

int64_t UnixTimeStampUTC() {
    return static_cast<int32_t>(NowTotalSeconds());
}

int64_t GetTimestamp(DateTime time) {
    // For a local time this is the wall reading counted as if it were UTC: 10:00 on a device three
    // hours ahead must still become 07:00.
    const int64_t seconds = ToUnixTime(time);
    if (time.kind == DateTime::Kind::Utc)
        return seconds;
    // The second look finds the right side of a change to or from summer time.
    return seconds - OffsetSecondsAt(seconds - OffsetSecondsAt(seconds));
}

int64_t ToUnixTime(DateTime time) {
    return (time.Milliseconds - UnixEpoch.Milliseconds) / 1000;
}

int64_t NowLocalTotalSeconds() {
    const int64_t now = NowTotalSeconds();
    return now + OffsetSecondsAt(now);
}

int64_t TimeZoneOffsetMinutes() {
    return -OffsetSecondsAt(NowTotalSeconds()) / MINUTE_IN_S;
}

int64_t SecondsSinceCurrentDay() {
    // Adding a day keeps the result in range for local times before 1970, where % is negative:
    // -3600 gives 82800.
    return (NowLocalTotalSeconds() % DAY_IN_S + DAY_IN_S) % DAY_IN_S;
}

int64_t SecondsLeftToNextDay() {
    // Runs from 86399 at local midnight down to 0 in the day's last second.
    return DAY_IN_S - 1 - SecondsSinceCurrentDay();
}

int GetPlayerLifetimeDayIndex(int64_t playerRegDate) {
    // Counts periods of 24 hours from the moment of registration, not local midnights: 23 hours
    // later is still day 0.
    return static_cast<int>(TotalSecondsToTotalDays(WrappingSubtract(NowTotalSeconds(), playerRegDate)));
}

std::string SecondsToDurationTime(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    return Format("{0:00}:{1:00}:{2:00}", seconds / HOUR_IN_S, seconds % HOUR_IN_S / MINUTE_IN_S,
                  seconds % MINUTE_IN_S);
}

std::string SecondsToDurationTimeShort(int64_t seconds) {
    return seconds >= HOUR_IN_S ? SecondsToDurationTime(seconds) : SecondsToDurationTimerMinSec(seconds);
}

std::string SecondsToDurationTimerMinSec(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    return Format("{0:00}:{1:00}", seconds / MINUTE_IN_S, seconds % MINUTE_IN_S);
}

} // namespace ember::inline foundation::TimeHelper
