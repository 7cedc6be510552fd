/*
 * Evaluates smooth curves through timed keys, for positions and for rotations. The constructors
 * fill keys and times side by side, with times either given or spread by distance or angle. Get
 * asks SpanAt for the four keys around a time, wrapped or clamped, and blends them in the static
 * Get. The times must rise, as the keys are found by binary search.
 */
#include "city/view/splines/CatmullRomSpline.h"

#include "base/Error.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <numeric>

namespace ember::city {
namespace {

// Not clamped, as the blend extends segments past their ends: time 2.5 on a segment from 0 to 1
// gives 2.5. Times that coincide give 1, the later key, instead of a division by zero.
float Fraction(float time, float from, float to) {
    return std::abs(from - to) <= FloatEpsilon ? 1 : (time - from) / (to - from);
}

Quat Unit(Quat rotation) {
    const float length = glm::length(rotation);
    return length < FloatEpsilon ? Quat() : rotation / length;
}

Quat Nlerp(Quat from, Quat to, float t) {
    return Unit(from * (1 - t) + to * t);
}

Vec3 Flattened(Vec3 vector, bool is2d) {
    return {vector.x, vector.y, is2d ? 0 : vector.z};
}

// In degrees. The clamp keeps rounding from pushing the cosine beyond 1, where acos gives NaN. A
// vector of almost no length, such as a flattened one that pointed along z, gives 0.
float AngleBetween(Vec3 a, Vec3 b) {
    const float lengths = std::sqrt(SquaredLength(a) * SquaredLength(b));
    return lengths < 1e-15f ? 0 : std::acos(Clamp(glm::dot(a, b) / lengths, -1.f, 1.f)) * RadiansToDegrees;
}

// Fills `kept` with the points that differ from the one before, and gives the steps between those.
template <class Value, class Measure>
std::vector<float> KeepDistinct(std::span<const Value> points, std::vector<Value>& kept, Measure measure) {
    std::vector<float> steps;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0 && Approximately(measure(points[i - 1], points[i]), 0))
            continue;
        // Each kept point has one step, the first being 0, so that steps and keys pair up: x of 0,
        // 3, 3, 5 keeps 0, 3, 5 with steps 0, 3, 2.
        steps.push_back(i > 0 ? measure(kept.back(), points[i]) : 0);
        kept.push_back(points[i]);
    }
    return steps;
}

} // namespace

void SplineTimeline::AddTime(float time) {
    _times.push_back(time);
    _from = _times.front();
    _to = time;
}

void SplineTimeline::SpreadTimes(const std::vector<float>& steps, float duration, float start) {
    if (!(duration > 0))
        throw ArgumentError("duration must be greater than zero");
    // Steps 0, 3, 2 over a duration of 10 from time 1 make the speed 0.5 and the times 1, 7, 11. A
    // single point has speed 0, and its step is added undivided.
    const float speed = std::accumulate(steps.begin(), steps.end(), 0.f) / duration;
    for (const float step : steps)
        AddTime(start += speed == 0 ? step : step / speed);
}

SplineTimeline::Span SplineTimeline::SpanAt(float time) const {
    const int last = Keyframes() - 1;
    // A duration above zero implies at least two keys, so neither fmod nor the division by `last`
    // meets a zero. The caller ensures that there is a key at all.
    const bool loops = _loop && Duration() > 0;
    // With keys from 0 to 10, a loop takes 23 to 3 and -3 to 7; otherwise they are clamped to 10
    // and 0.
    if (!loops)
        time = Clamp(time, _from, _to);
    else
        time = time >= _from ? _from + std::fmod(time - _from, Duration()) : _to - std::fmod(_from - time, Duration());

    const int after = static_cast<int>(std::ranges::upper_bound(_times, time) - _times.begin());
    const int current = after > 0 ? after - 1 : last;
    Span span{.time = time};
    for (int i = 0; i < 4; ++i) {
        const int key = current - 1 + i;
        // As the last key repeats the first, a lap is `last` keys long. With four keys, key -1 is
        // key 2 a lap earlier and key 4 is key 1 a lap later. Without a loop the end keys are
        // repeated, times included.
        const int laps = !loops ? 0 : key < 0 ? -1 : (key - 1) / last * (key > last);
        span.keys[i] = Clamp(key - laps * last, 0, last);
        span.times[i] = _times[span.keys[i]] + static_cast<float>(laps) * Duration();
    }
    return span;
}

CatmullRomSpline::CatmullRomSpline(std::span<const Point> points, bool loop, bool linearZ)
    : SplineTimeline(loop), _linearZ(linearZ) {
    for (const Point& point : points) {
        _positions.push_back(point.Position);
        AddTime(point.Time);
    }
}

CatmullRomSpline::CatmullRomSpline(std::span<const Vec3> points, bool loop, float duration, float start, bool is2d,
                                   bool linearZ)
    : SplineTimeline(loop), _linearZ(linearZ) {
    const auto distance = [is2d](Vec3 a, Vec3 b) { return glm::length(Flattened(b - a, is2d)); };
    SpreadTimes(KeepDistinct(points, _positions, distance), duration, start);
}

void CatmullRomSpline::SetPosition(int keyframe, Vec3 position) {
    if (Has(keyframe))
        _positions[keyframe] = position;
}

void CatmullRomSpline::SetTime(int keyframe, float time) {
    // The key must stay between its neighbours in time, or the search in SpanAt goes astray.
    if (Has(keyframe))
        _times[keyframe] = time;
}

void CatmullRomSpline::SetKeyframe(int keyframe, Vec3 position, float time) {
    SetPosition(keyframe, position);
    SetTime(keyframe, time);
}

Vec3 CatmullRomSpline::Get(float time) const {
    if (_positions.empty())
        return {};
    const Span span = SpanAt(time);
    const auto point = [&](int i) { return Point{_positions[span.keys[i]], span.times[i]}; };
    Vec3 position = Get(point(0), point(1), point(2), point(3), span.time);
    // The curve can overshoot between keys, so z is taken afresh from the segment's two ends.
    if (_linearZ)
        position.z =
            LerpUnclamped(point(1).Position.z, point(2).Position.z, Fraction(span.time, span.times[1], span.times[2]));
    return position;
}

// Blends in three rounds: lines through neighbouring keys, then pairs of those across two
// segments, then both results from B to C. At B's time it gives B, and at C's time C. For x of 0,
// 0, 1, 2 at times 0 to 3, time 1.5 gives 0.375 and 0.5 in the second round and 0.4375 at last.
Vec3 CatmullRomSpline::Get(const Point& a, const Point& b, const Point& c, const Point& d, float time) {
    const auto mix = [time](Vec3 from, Vec3 to, const Point& start, const Point& end) {
        return LerpUnclamped(from, to, Fraction(time, start.Time, end.Time));
    };
    const Vec3 middle = mix(b.Position, c.Position, b, c);
    return mix(mix(mix(a.Position, b.Position, a, b), middle, a, c),
               mix(middle, mix(c.Position, d.Position, c, d), b, d), b, c);
}

CatmullRomSplineQ::CatmullRomSplineQ(std::span<const Point> points, bool loop) : SplineTimeline(loop) {
    for (const Point& point : points) {
        _rotations.push_back(Unit(point.Rotation));
        AddTime(point.Time);
    }
}

CatmullRomSplineQ::CatmullRomSplineQ(std::span<const Quat> points, bool loop, float duration, float start, bool is2d)
    : SplineTimeline(loop) {
    const auto angle = [is2d](Quat a, Quat b) {
        return AngleBetween(Flattened(a * Axis::Up, is2d), Flattened(b * Axis::Up, is2d));
    };
    SpreadTimes(KeepDistinct(points, _rotations, angle), duration, start);
    std::ranges::transform(_rotations, _rotations.begin(), Unit);
}

Quat CatmullRomSplineQ::Get(float time) const {
    if (_rotations.empty())
        return {0, 0, 0, 0};
    const Span span = SpanAt(time);
    const auto point = [&](int i) { return Point{_rotations[span.keys[i]], span.times[i]}; };
    return Get(point(0), point(1), point(2), point(3), span.time);
}

Quat CatmullRomSplineQ::Get(const Point& a, const Point& b, const Point& c, const Point& d, float time) {
    // A rotation and its negation are the same turn, but Nlerp between opposite signs would go the
    // long way round. Each key is therefore flipped to B's side first.
    const auto near = [&b](const Point& point) {
        return Unit(glm::dot(point.Rotation, b.Rotation) < 0 ? -point.Rotation : point.Rotation);
    };
    const auto mix = [time](Quat from, Quat to, const Point& start, const Point& end) {
        return Nlerp(from, to, Fraction(time, start.Time, end.Time));
    };
    const Quat middle = Unit(glm::slerp(near(b), near(c), Fraction(time, b.Time, c.Time)));
    return mix(mix(mix(near(a), near(b), a, b), middle, a, c), mix(middle, mix(near(c), near(d), c, d), b, d), b, c);
}

} // namespace ember::city
