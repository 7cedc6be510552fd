/*
 * Turns a list of points into a smooth curve that can be followed by point index, by distance or
 * by fraction of its length. The constructor walks the curve in short straight steps and stores
 * the running length. IndexAtDistance searches that table to turn a distance back into the index
 * that PointAt and DirectionAt take, and WaypointPath moves the result from its object's space
 * into the world.
 */
#include "engine/animation/WaypointPath.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

constexpr int SamplesPerSegment = 10;

} // namespace

SmoothPath::SmoothPath(std::vector<Vec3> points) : _points(std::move(points)), _distances{0} {
    // Three points give 20 steps and 21 distances, counting the leading 0. With one point or none
    // the loop does not run and the length is 0.
    const int samples = (static_cast<int>(_points.size()) - 1) * SamplesPerSegment;
    const auto sample = [this](int i) { return PointAt(static_cast<float>(i) / SamplesPerSegment); };
    for (int i = 0; i < samples; ++i)
        _distances.push_back(_distances.back() + glm::distance(sample(i), sample(i + 1)));
}

float SmoothPath::IndexAtDistance(float distance) const {
    const auto next = std::ranges::upper_bound(_distances, distance);
    if (next == _distances.begin())
        return 0;
    // The entry before `next` is at most `distance` and `next` is greater, so the two differ. At
    // or past the full length there is no `next`, and the result is the last point's index. With
    // `next` at entry 13 and `within` 0.5, the index is 12.5 / 10 = 1.25.
    const float within = next == _distances.end() ? 0 : InverseLerp(next[-1], *next, distance);
    return (static_cast<float>(next - _distances.begin() - 1) + within) / SamplesPerSegment;
}

Vec3 SmoothPath::PointAt(float index) const {
    const int last = static_cast<int>(_points.size()) - 1;
    if (last < 1)
        return last < 0 ? Vec3() : _points[0];
    // The last point belongs to the segment before it, with t = 1, so `segment + 1` stays in
    // range.
    const int segment = Clamp(SaturatingCast(index), 0, last - 1);
    const float t = Clamp01(index - static_cast<float>(segment));
    const Vec3 from = _points[segment], to = _points[segment + 1];
    const Vec3 leaving = segment > 0 ? (to - _points[segment - 1]) / 2.f : to - from;
    const Vec3 arriving = segment + 1 < last ? (_points[segment + 2] - from) / 2.f : to - from;
    // A cubic Hermite curve: t = 0 gives `from`, t = 1 gives `to`, and neighbouring segments share
    // the tangent at their common point.
    return from + (to - from) * (t * t * (3 - 2 * t)) + (leaving * (1 - t) - arriving * t) * (t * (1 - t));
}

Vec3 SmoothPath::DirectionAt(float index) const {
    constexpr float Reach = 0.01f;
    // Without this, an index well past an end would give the same point twice and so no direction.
    index = Clamp(index, 0.f, static_cast<float>(_points.size()) - 1);
    return Normalized(PointAt(index + Reach) - PointAt(index - Reach));
}

Vec3 WaypointPath::PositionAt(float along, PathUnits units) const {
    return Owner().TransformPoint(_path.PointAt(ToIndex(along, units)));
}

Quat WaypointPath::OrientationAt(float along, PathUnits units) const {
    return Owner().Rotation() * LookRotation(_path.DirectionAt(ToIndex(along, units)));
}

float WaypointPath::ToIndex(float along, PathUnits units) const {
    if (units == PathUnits::Waypoints)
        return along;
    return _path.IndexAtDistance(units == PathUnits::Normalized ? along * _path.Length() : along);
}

} // namespace ember::inline engine
