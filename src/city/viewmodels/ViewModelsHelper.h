#pragma once

#include <cstdint>

namespace ember::city {

struct CityTimer;

// A timer as it is shown, in real seconds.
struct ProcessTime {
    // False for one that is paused or not set.
    bool Running = false;
    float Duration = 0;
    float Remaining = 0;

    bool operator==(const ProcessTime&) const = default;
};

// Interpolators. When a cycle ends between two samples they run on to its end, and never backwards.
namespace ViewModelsHelper {

ProcessTime GetProcess(const CityTimer& timer, bool paused);
ProcessTime InterpolateProcess(const ProcessTime& a, const ProcessTime& b, float weight);
// Saturates: a storm with no end has the largest number of ticks left.
int64_t InterpolateLong(int64_t a, int64_t b, float weight);
float InterpolateProgress(float a, float b, float weight);
// Goes on through midnight.
float InterpolateTimeOfDay(float a, float b, float weight);

} // namespace ViewModelsHelper
} // namespace ember::city
