/*
 * Finds the surface point under a screen point, and turns a rig's last positions into coasting.
 * Release averages the recorded moves and starts the clock, and Step then hands out what its curve
 * leaves of that speed until the time is over. Stop ends it by setting the duration to zero.
 */
#include "city/view/CameraInertia.h"

#include "engine/FrameTime.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace ember::city {

std::optional<Vec3> SurfaceUnder(const Camera& camera, Vec2 screenPoint, float range) {
    const auto hit = Physics::Raycast(camera.ScreenPointToRay(screenPoint), range, Layer::Surface);
    return hit ? std::optional(hit->point) : std::nullopt;
}

void CameraInertia::Stop(Vec3 position) {
    _lastPos.fill(position);
    _duration = 0;
}

void CameraInertia::AddLastPosition(Vec3 position) {
    std::shift_left(_lastPos.begin(), _lastPos.end(), 1);
    _lastPos.back() = position;
}

void CameraInertia::Release(Vec3 position, const AnimationCurve& durationCurve) {
    if (Time().DeltaTime() <= FloatEpsilon)
        return;
    // Four remembered positions span four moves: from x = 0 to x = 8 the speed is 2 a frame.
    _velocity = (position - _lastPos.front()) / static_cast<float>(_lastPos.size());
    _startTime = Time().Now();
    _duration = durationCurve.Evaluate(glm::length(_velocity));
}

std::optional<Vec3> CameraInertia::Step(const AnimationCurve& velocityCurve) const {
    const auto elapsed = static_cast<float>(Time().Now() - _startTime);
    // A duration of zero also ends here, before the division below.
    if (elapsed >= _duration)
        return std::nullopt;
    return _velocity * (1 - Clamp01(velocityCurve.Evaluate(elapsed / _duration)));
}

} // namespace ember::city
