#pragma once

#include <cstdint>

namespace ember::city {

// How many ticks may pass before a part of the city needs its next update. Merging keeps the smallest positive figure.
struct BusyTime {
    int64_t Ticks = 0;
    bool Busy = false;

    static const BusyTime OneTick, OneMinute, OneHour, OneDay;

    // Busy exactly when there is something left to wait for.
    static constexpr BusyTime For(int64_t ticks) { return {ticks, ticks > 0}; }

    constexpr void Apply(int64_t time) {
        if (time < 1)
            return;
        if (!Busy || time < Ticks)
            Ticks = time;
        Busy = true;
    }
    constexpr void Apply(BusyTime other) {
        if (other.Busy)
            Apply(other.Ticks);
    }

    bool operator==(const BusyTime&) const = default;
};

// The city's clock, and every conversion between ticks, simulated time and real time. A tick is 100 real milliseconds.
struct CityTime {
    static constexpr int64_t MinutesInHour = 60;
    static constexpr int64_t HoursInDay = 24;
    static constexpr int64_t MinutesInDay = MinutesInHour * HoursInDay;

    // Simulated spans, in ticks.
    static constexpr int64_t Minute = 5;
    static constexpr int64_t Hour = Minute * MinutesInHour;
    static constexpr int64_t Day = Hour * HoursInDay;

    static constexpr int64_t DayDurationInRealTimeSeconds = 720;
    static constexpr int64_t TickMilliseconds = DayDurationInRealTimeSeconds * 1000 / Day;

    struct RangeInfo {
        bool InRange = false;
        int64_t StartMinute = 0;
        int64_t MinutesToEnd = 0;
    };

    int64_t Ticks = 0;
    int64_t Timestamp = 0; // wall-clock time of the current tick, in milliseconds since the Unix epoch

    int64_t TotalMinutes() const { return Ticks / Minute; }
    int64_t TotalHours() const { return Ticks / Hour; }
    int64_t TotalDays() const { return Ticks / Day; }
    int64_t Minutes() const { return TotalMinutes() % MinutesInHour; }
    int64_t Hours() const { return ThisDayMinutes() / MinutesInHour; }
    int64_t ThisDayMinutes() const { return TotalMinutes() % MinutesInDay; }
    int64_t RealTime() const { return TicksToRealTime(Ticks); }

    static constexpr int64_t RealTimeToTicks(int64_t ms) { return ms / TickMilliseconds; }
    static constexpr int64_t TicksToRealTime(int64_t ticks) { return ticks * TickMilliseconds; }
    static constexpr int64_t SimulationMinutesToTicks(int64_t minutes) { return minutes * Minute; }
    static constexpr int64_t TicksToSimulationMinutes(int64_t ticks) { return ticks / Minute; }

    // In floating point, because a storm with no end reports the largest number of ticks.
    static constexpr float TicksToRealSeconds(int64_t ticks) {
        return static_cast<float>(static_cast<double>(ticks) * TickMilliseconds / 1000.0);
    }

    // Where a moment lies relative to a daily range of whole hours. A range that ends before it starts wraps midnight.
    static constexpr RangeInfo GetTimeRangeInfo(int64_t totalMinutes, int64_t startHours, int64_t endHours) {
        const int64_t minute = totalMinutes % MinutesInDay;
        const int64_t start = startHours * MinutesInHour;
        const int64_t end = endHours * MinutesInHour;
        const bool wraps = end < start;
        return {
            .InRange = wraps ? minute >= start || minute < end : minute >= start && minute < end,
            .StartMinute = totalMinutes - minute + start,
            .MinutesToEnd = end - minute + (wraps ? MinutesInDay : 0),
        };
    }
};

inline constexpr BusyTime BusyTime::OneTick{1, true};
inline constexpr BusyTime BusyTime::OneMinute{CityTime::Minute, true};
inline constexpr BusyTime BusyTime::OneHour{CityTime::Hour, true};
inline constexpr BusyTime BusyTime::OneDay{CityTime::Day, true};

} // namespace ember::city
