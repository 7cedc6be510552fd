/*
 * Blends two samples of a timer, count, progress or time of day, so that a display can move
 * smoothly between them.
 */
#include "city/viewmodels/ViewModelsHelper.h"

#include "base/Numeric.h"
#include "city/simulation/CityTimer.h"
#include "engine/Math.h"

namespace ember::city::ViewModelsHelper {

ProcessTime GetProcess(const CityTimer& timer, bool paused) {
    if (!timer.IsSet())
        return {};
    return {!paused, CityTime::TicksToRealSeconds(timer.Duration), CityTime::TicksToRealSeconds(timer.Estimation)};
}

ProcessTime InterpolateProcess(const ProcessTime& a, const ProcessTime& b, float weight) {
    if (!a.Running)
        return a;
    // A remaining time that has not fallen is taken as a new cycle: from 2 to 9, halfway shows 1,
    // not 5.5.
    const float target = b.Remaining < a.Remaining ? b.Remaining : 0;
    return {true, a.Duration, LerpUnclamped(a.Remaining, target, weight)};
}

int64_t InterpolateLong(int64_t a, int64_t b, float weight) {
    const auto start = static_cast<double>(a);
    return SaturatingCast<int64_t>((static_cast<double>(b) - start) * weight + start);
}

float InterpolateProgress(float a, float b, float weight) {
    return LerpUnclamped(a, b > a ? b : 1, weight);
}

float InterpolateTimeOfDay(float a, float b, float weight) {
    if (b >= a)
        return Lerp(a, b, weight);
    // From 0.9 to 0.1 the target is 1.1; three quarters of the way gives 1.05, shown as 0.05.
    const float days = Lerp(a, b + 1, weight);
    return Clamp01(days - std::floor(days));
}

} // namespace ember::city::ViewModelsHelper
