/*
 * Each frame turns a one-finger drag, or the inertia left after it, into a new place for the rig,
 * while Follow places it from outside. These routes meet in SetPosition, which feeds the inertia's
 * history and clamps to the map. A set _touchStart means that a drag is running, and it holds the
 * inertia back.
 */
#include "globalmap/GlobalMapCameraController.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace ember::globalmap {
namespace {

constexpr float GroundRange = 1000;

} // namespace

void GlobalMapCameraController::Follow(const SceneObject& target) {
    SetPosition(target.Position() + _followTargetOffset);
}

void GlobalMapCameraController::OnUpdate() {
    if (!_isInputEnabled)
        return;
    if (const std::span<const Touch> touches = GetInput().Touches(); touches.size() == 1)
        HandleTouch(touches[0]);
    if (!_touchStart)
        SetPosition(Owner().Position() + _inertia.Step(_inertiaVelocityCurve).value_or(Vec3(0)));
}

void GlobalMapCameraController::HandleTouch(const Touch& touch) {
    const std::optional<Vec3> ground = city::SurfaceUnder(*_camera, touch.position, GroundRange);
    if (touch.phase == TouchPhase::Began) {
        _touchStart = ground;
    } else if (_touchStart && touch.phase == TouchPhase::Ended) {
        _touchStart.reset();
        _inertia.Release(Owner().Position(), _inertiaDurationCurve);
    } else if (_touchStart && ground) {
        // Moving by the held point minus the seen one brings the held ground back under the
        // finger: grabbed at x = 10 and now seen at x = 7, the rig moves by +3.
        SetPosition(Owner().Position() + *_touchStart - *ground);
    }
}

void GlobalMapCameraController::SetPosition(Vec3 position) {
    _inertia.AddLastPosition(Owner().Position());
    Owner().SetPosition(ClampPosition(position));
}

Vec3 GlobalMapCameraController::ClampPosition(Vec3 position) const {
    // The padding narrows the rectangle on both sides: corners 0 and 100 with a padding of 2 leave
    // 2 to 98. A corner's y is the world's z.
    const Vec2 min = _restrictMin + _restrictSoftPadding;
    const Vec2 max = _restrictMax - _restrictSoftPadding;
    return {Clamp(position.x, min.x, max.x), position.y, Clamp(position.z, min.y, max.y)};
}

} // namespace ember::globalmap
