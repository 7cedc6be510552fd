/*
 * Evaluates a piecewise cubic through keys ordered by time, each with a value and a slope on
 * either side. The constructor settles what evaluation relies on: times that strictly rise, and
 * slopes that are all filled in. The factories and the JSON reader build their curves through it,
 * so the same holds for theirs.
 */
#include "engine/animation/AnimationCurve.h"

#include "base/JsonValue.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

float Slope(const Keyframe& from, const Keyframe& to) {
    return (to.value - from.value) / (to.time - from.time);
}

// The harmonic mean of the slopes on both sides, with which the curve never overshoots a key.
float SmoothTangent(const std::vector<Keyframe>& keys, size_t i) {
    // An end key has a neighbour on one side only and is made level; EaseInOut gets its shape from
    // this, as both its keys are ends.
    if (i == 0 || i + 1 == keys.size())
        return 0;
    const float before = Slope(keys[i - 1], keys[i]), after = Slope(keys[i], keys[i + 1]);
    // Slopes 1 and 3 give 2 * 3 / 4 = 1.5, nearer the gentler one. Opposite signs or a flat side
    // give 0, so the sum below the line is never 0.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

Keyframe ReadKey(const JsonValue::Elements& numbers) {
    if (numbers.size() == 2)
        return {numbers[0].AsFloat(), numbers[1].AsFloat()};
    if (numbers.size() == 4)
        return {numbers[0].AsFloat(), numbers[1].AsFloat(), numbers[2].AsFloat(), numbers[3].AsFloat()};
    throw InvalidDataError("a key is [time, value] or [time, value, in slope, out slope]");
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Equal times are refused too, since Slope and Evaluate divide by the gap between two keys.
    if (std::ranges::adjacent_find(_keys, std::greater_equal(), &Keyframe::time) != _keys.end())
        throw InvalidDataError("the times of a curve's keys must rise");
    for (size_t i = 0; i < _keys.size(); ++i) {
        _keys[i].inTangent = _keys[i].inTangent.value_or(SmoothTangent(_keys, i));
        _keys[i].outTangent = _keys[i].outTangent.value_or(SmoothTangent(_keys, i));
    }
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Slope({startTime, startValue}, {endTime, endValue});
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0;
    // Finds the first key later than `time`, so a time exactly on a key starts the segment there,
    // with t = 0.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Keyframe::time);
    if (next == _keys.begin())
        return next->value;
    const Keyframe& from = next[-1];
    if (next == _keys.end())
        return from.value;

    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    // What the slopes add to a level ease; it vanishes at both keys. On the line from (0, 0) to
    // (1, 1) at 0.25, the ease gives 0.15625 and this 0.09375, together 0.25.
    const float bend = t * (1 - t) * span * ((1 - t) * *from.outTangent - t * *next->inTangent);
    return from.value + (next->value - from.value) * t * t * (3 - 2 * t) + bend;
}

bool AnimationCurve::ReadContent(const JsonValue& json) {
    if (json.IsNumber()) {
        *this = AnimationCurve({{0, json.AsFloat()}});
    } else if (json.IsString() && json.AsString() == "Linear") {
        *this = Linear(0, 0, 1, 1);
    } else {
        // All keys are read before the assignment, so one that is malformed throws and leaves the
        // old curve as it was.
        std::vector<Keyframe> keys;
        for (const JsonValue& key : json.AsArray())
            keys.push_back(ReadKey(key.AsArray()));
        *this = AnimationCurve(std::move(keys));
    }
    return true;
}

} // namespace ember::inline engine
