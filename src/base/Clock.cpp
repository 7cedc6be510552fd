/*
 * Reads the machine's calendar and elapsed clocks, and advances the manual one in whole
 * nanoseconds.
 */
#include "base/Clock.h"

#include "base/Numeric.h"

#include <ctime>

namespace ember::inline base {

int64_t SystemClock::UtcMilliseconds() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
}

double SystemClock::ElapsedSeconds() const {
    timespec now{};
    // CLOCK_MONOTONIC would not do, since on Linux it stops during suspend.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void ManualClock::Advance(double seconds) {
    _nanoseconds += SaturatingCast<int64_t>(RoundHalfAwayFromZero(seconds * 1e9));
}

} // namespace ember::inline base
