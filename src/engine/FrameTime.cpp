/*
 * Keeps the frame clocks: BeginFrame advances them, then TakeFixedStep lets fixed time catch up
 * with scaled time.
 */
#include "engine/FrameTime.h"

#include "base/Error.h"
#include "engine/Engine.h"

#include <algorithm>

namespace ember::inline engine {

FrameTime& Time() {
    return Engine::Service<FrameTime>();
}

void FrameTime::SetTimeScale(float scale) {
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(scale >= 0 && scale <= 100))
        throw OutOfRangeError("A time scale of {} is outside 0 to 100.", scale);
    _timeScale = scale;
}

void FrameTime::SetFixedDeltaTime(float seconds) {
    if (!(seconds >= 0.001f))
        throw OutOfRangeError("A fixed step of {} s is too short.", seconds);
    _fixedDeltaTime = seconds;
}

void FrameTime::BeginFrame(float seconds) {
    ++_frameCount;
    _unscaledDeltaTime = seconds;
    _deltaTime = std::min(seconds, MaxDeltaTime) * _timeScale;
    _unscaledNow += _unscaledDeltaTime;
    _now += _deltaTime;
}

// With steps of 0.02, a first frame of 0.05 yields two steps and carries 0.01 over. The closing
// false restores DeltaTime to the frame's figure.
bool FrameTime::TakeFixedStep() {
    _inFixedStep = _fixedNow + _fixedDeltaTime <= _now;
    if (_inFixedStep)
        _fixedNow += _fixedDeltaTime;
    return _inFixedStep;
}

} // namespace ember::inline engine
