#pragma once

#include "reactive/ObservableProperty.h"

#include <cstdint>

namespace ember::inline reactive {

// An observable value that glides between two samples, so that what the simulation changes in steps looks smooth.
template <class T>
class ObservableInterpolation final : public BaseObservableProperty<T> {
public:
    using Interpolator = Delegate<T(const T& start, const T& end, float weight)>;

    explicit ObservableInterpolation(Interpolator interpolator) : _interpolator(std::move(interpolator)) {
        if (!_interpolator)
            throw ArgumentError("interpolator is empty.");
    }

    // These take effect at the next Interpolate.
    void SetStart(T start) { _start = std::move(start); }
    void SetEnd(T end) { _end = std::move(end); }

    // The interpolator is asked only strictly between the two instants.
    void Interpolate(int64_t startTime, int64_t endTime, int64_t time) {
        if (time <= startTime)
            return this->Set(_start);
        if (time >= endTime)
            return this->Set(_end);
        const double weight = static_cast<double>(time - startTime) / static_cast<double>(endTime - startTime);
        this->Set(_interpolator(_start, _end, static_cast<float>(weight)));
    }

private:
    Interpolator _interpolator;
    T _start{};
    T _end{};
};

} // namespace ember::inline reactive
