#pragma once

#include <cstdint>
#include <string_view>

// A save is outside input. Its figures are held to ranges that no played city reaches and in which the simulation's
// arithmetic cannot overflow.
namespace ember::city::SavedRanges {

inline constexpr int64_t MaxTicks = int64_t{1} << 40;
inline constexpr int MaxCounter = 1 << 30;
// The city's clock, in Unix milliseconds either side of 1970, and every time read from it that the land saves.
inline constexpr int64_t LatestTimestamp = int64_t{1} << 52;

// Throws the invalid-data error, naming the figure, unless it lies from min to max inclusive.
int64_t Checked(std::string_view name, int64_t value, int64_t min, int64_t max);

inline int64_t Ticks(std::string_view name, int64_t value) {
    return Checked(name, value, -MaxTicks, MaxTicks);
}

inline bool IsTimestamp(int64_t value) {
    return value >= -LatestTimestamp && value <= LatestTimestamp;
}

inline int Counter(std::string_view name, int64_t value) {
    return static_cast<int>(Checked(name, value, 0, MaxCounter));
}

} // namespace ember::city::SavedRanges
