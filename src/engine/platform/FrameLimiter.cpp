/*
 * Paces frames by a running deadline that moves on one period per call.
 */
#include "engine/platform/FrameLimiter.h"

#include <algorithm>

namespace ember::inline engine {

double FrameLimiter::SleepTime(double now, int framesPerSecond) {
    const double period = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0;
    // At 50 frames per second, a deadline of 1.00 and now at 1.005 give 1.02, a sleep of 0.015; at
    // 1.05 the sleep is 0.
    _deadline = std::max(_deadline + period, now);
    return _deadline - now;
}

} // namespace ember::inline engine
