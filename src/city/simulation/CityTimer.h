#pragma once

#include "base/Describe.h"
#include "city/simulation/CityTime.h"
#include "city/simulation/SavedRanges.h"

#include <algorithm>
#include <string>

namespace ember::city {

// Divides towards zero, and adds one whenever that leaves a remainder.
constexpr int64_t DivideAndBump(int64_t dividend, int64_t divisor) {
    return dividend / divisor + (dividend % divisor != 0 ? 1 : 0);
}

// A countdown in ticks. It knows only what its last Update told it, and keeps its duration after running out.
struct CityTimer {
    int64_t StartTicks = 0;
    int64_t Duration = 0;
    int64_t Estimation = 0; // ticks remaining
    int64_t Elapsed = 0;
    DESCRIBE(CityTimer, void, OmitZeros, StartTicks, Duration, Estimation, Elapsed);

    bool IsSet() const { return Duration > 0; }
    bool HasTimeLeft() const { return Estimation > 0; }
    void Clear() { *this = {}; }

    BusyTime Start(int64_t durationTicks, int64_t ticks) {
        *this = {ticks, durationTicks, durationTicks, 0};
        return BusyTime::For(durationTicks);
    }

    BusyTime Update(int64_t ticks) {
        Elapsed = std::min(Duration, ticks - StartTicks);
        Estimation = Duration - Elapsed;
        return BusyTime::For(Estimation);
    }

    // Ticks until a quantity that runs from startValue to endValue over this timer reaches the value.
    int64_t Estimate(int startValue, int endValue, int value) const {
        if (endValue == startValue)
            return 0;
        return DivideAndBump(Duration * (value - startValue), endValue - startValue) - Elapsed;
    }

    // This timer, if it is fit to be restored from a save. Otherwise throws the invalid-data error.
    const CityTimer& Checked() const {
        for (int64_t ticks : {StartTicks, Duration, Estimation, Elapsed})
            SavedRanges::Ticks("Timer figure", ticks);
        if (HasTimeLeft())
            SavedRanges::Checked("Running timer's duration", Duration, 1, SavedRanges::MaxTicks);
        return *this;
    }

    bool operator==(const CityTimer&) const = default;
    static bool ValidateEquality(const CityTimer& a, const CityTimer& b, const std::string& name);
};

} // namespace ember::city
