#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {

// A Catmull-Rom curve through points. A place on it is an index: 1.5 is halfway from the second point to the third.
class SmoothPath {
public:
    SmoothPath() = default;
    explicit SmoothPath(std::vector<Vec3> points);

    float Length() const { return _distances.empty() ? 0 : _distances.back(); }
    float IndexAtDistance(float distance) const;
    // Both stop at the ends.
    Vec3 PointAt(float index) const;
    Vec3 DirectionAt(float index) const;

private:
    std::vector<Vec3> _points;
    // From the start to each of the evenly indexed samples.
    std::vector<float> _distances;
};

enum class PathUnits { Waypoints, Distance, Normalized };
DESCRIBE_ENUM(PathUnits, Waypoints, Distance, Normalized);

// A smooth path through points in its object's space, for something to ride along.
class WaypointPath : public Component {
public:
    float Length() const { return _path.Length(); }
    // In the world.
    Vec3 PositionAt(float along, PathUnits units) const;
    Quat OrientationAt(float along, PathUnits units) const;

private:
    void OnCreated() override { _path = SmoothPath(_waypoints); }
    float ToIndex(float along, PathUnits units) const;

    std::vector<Vec3> _waypoints;
    DESCRIBE(WaypointPath, Component, _waypoints);

    SmoothPath _path;
};

} // namespace ember::inline engine
