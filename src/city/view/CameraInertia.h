#pragma once

#include "engine/Math.h"

#include <array>
#include <optional>

namespace ember::inline engine {
class AnimationCurve;
class Camera;
} // namespace ember::inline engine

// What the city's camera and the map's have in common: both are dragged by the ground, and coast when let go.
namespace ember::city {

// The point of the layer `Surface` that is seen there, unless it is further away than `range`.
std::optional<Vec3> SurfaceUnder(const Camera& camera, Vec2 screenPoint, float range);

// The speed of a rig's last moves, kept up for a while after them. Speeds are in units a frame.
class CameraInertia {
public:
    // Comes to rest there, and forgets the moves before.
    void Stop(Vec3 position);
    // Call before each move with where the rig stands.
    void AddLastPosition(Vec3 position);
    // The curve gives the seconds of coasting by the speed. A frame that took no time starts none.
    void Release(Vec3 position, const AnimationCurve& durationCurve);
    // This frame's move, while it coasts. The curve gives the share of the speed lost by the share of the time gone.
    std::optional<Vec3> Step(const AnimationCurve& velocityCurve) const;

private:
    // Oldest first.
    std::array<Vec3, 4> _lastPos{};
    Vec3 _velocity{0};
    double _startTime = 0;
    float _duration = 0;
};

} // namespace ember::city
