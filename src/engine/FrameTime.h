#pragma once

#include <cstdint>

namespace ember::inline engine {

// The frame's time, in seconds. Scaled figures follow the time scale and count a very long frame as a short one.
class FrameTime {
public:
    static constexpr float MaxDeltaTime = 1.f / 3;

    // Inside a fixed step, the length of that step.
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Since the engine started, as of this frame's beginning.
    double Now() const { return _now; }
    double UnscaledNow() const { return _unscaledNow; }
    int64_t FrameCount() const { return _frameCount; }

    // A change holds from the next frame.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);

private:
    friend class Engine;

    void BeginFrame(float seconds);
    bool TakeFixedStep();

    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _fixedDeltaTime = 0.02f;
    float _timeScale = 1;
    double _now = 0;
    double _unscaledNow = 0;
    double _fixedNow = 0;
    int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

FrameTime& Time();

} // namespace ember::inline engine
