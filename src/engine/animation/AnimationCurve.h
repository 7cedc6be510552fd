#pragma once

#include <optional>
#include <vector>

namespace ember::inline base {
class JsonValue;
}

namespace ember::inline engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes. One that is not given is level at the ends and at peaks, and otherwise follows the neighbours.
    std::optional<float> inTangent;
    std::optional<float> outTangent;
};

// A smooth function through keys, constant beyond the first and the last. Content writes a list of
// [time, value] or [time, value, in slope, out slope]; one number for a constant; or "Linear" for 0 to 1.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Throws unless the times rise.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    // 0 for an empty curve.
    float Evaluate(float time) const;
    bool IsEmpty() const { return _keys.empty(); }
    const std::vector<Keyframe>& Keys() const { return _keys; }

    bool ReadContent(const JsonValue& json);

private:
    std::vector<Keyframe> _keys;
};

} // namespace ember::inline engine
