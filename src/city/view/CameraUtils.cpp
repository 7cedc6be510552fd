/*
 * Converts points through the controller's camera, tests bounds against its view, and ties one
 * object's motion to another's. The visibility test by radius goes through the one by box, which
 * asks the frustum first and the rougher ball test second. The tie stores both starting poses on
 * creation and works out every later pose from those, so errors do not add up from frame to frame.
 */
#include "city/view/CameraUtils.h"

#include "base/Log.h"
#include "city/view/CameraController.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "foundation/GeometryUtils.h"

#include <algorithm>

namespace ember::city {

namespace {

// The first plane that the box's ball touches, or lies behind, decides.
bool IsBoundsVisible(const Frustum& frustum, const Bounds& bounds) {
    const Vec3 extents = bounds.Extents();
    const float radius = std::max({extents.x, extents.y, extents.z});
    // With a radius of 2, a distance of 5 passes on to the next plane, 1 returns true and -3
    // returns false.
    for (const Plane& plane : frustum.planes)
        if (const float distance = plane.SignedDistance(bounds.center); distance < radius)
            return distance >= -radius;
    return false;
}

} // namespace

Vec3 CameraUtils::GetScreenPosition(const CameraController& controller, Vec3 worldPosition) {
    return controller.GetCamera().WorldToScreenPoint(worldPosition);
}

Vec3 CameraUtils::GetViewportPosition(const CameraController& controller, Vec3 worldPosition) {
    return controller.GetCamera().WorldToViewportPoint(worldPosition);
}

Vec3 CameraUtils::GetWorldPosition(const CameraController& controller, Vec2 screenPosition) {
    return controller.GetCamera().ScreenToWorldPoint({screenPosition, 0});
}

Vec3 CameraUtils::ScreenToViewportPoint(const CameraController& controller, Vec3 screenPosition) {
    return controller.GetCamera().ScreenToViewportPoint(screenPosition);
}

Vec3 CameraUtils::ScreenToWorldPlane(const CameraController& controller, Vec2 screenPosition) {
    const Ray ray = controller.GetCamera().ScreenPointToRay(screenPosition);
    const std::optional<float> distance = Plane{Axis::Up}.Raycast(ray);
    // A caller cannot tell a miss from a hit at the origin.
    return distance ? ray.PointAt(*distance) : Vec3(0);
}

Vec3 CameraUtils::ScreenCenterToWorldPlane(const CameraController& controller) {
    return ScreenToWorldPlane(controller, GetScreen().Size() / 2.f);
}

bool CameraUtils::IsVisible(const CameraController& controller, const Bounds& bounds, std::optional<Vec2> padding) {
    // The padding changes this local frustum, not the camera.
    Frustum frustum = controller.GetCamera().GetFrustum();
    if (padding)
        BoundsUtils::AddPaddingToFrustum(frustum.planes, *padding);
    return frustum.Intersects(bounds) || IsBoundsVisible(frustum, bounds);
}

bool CameraUtils::IsVisible(const CameraController& controller, Vec3 center, float radius,
                            std::optional<Vec2> padding) {
    // A radius of 3 becomes a box of size 6.
    return IsVisible(controller, Bounds{center, Vec3(2 * radius)}, padding);
}

void SyncCameraTransforms::OnCreated() {
    if (!_source || !_target) {
        SetEnabled(false);
        Log::Error("SyncCameraTransforms on {} has null source or target.", Owner().Name());
        return;
    }
    _sourcePosition = _source->Position();
    // Inverted once here, because the late update needs it twice a frame to undo the source's
    // starting turn.
    _sourceInvRotation = Inverse(_source->Rotation());
    _targetPosition = _target->Position();
    _targetRotation = _target->Rotation();
}

void SyncCameraTransforms::OnLateUpdate() {
    if (!_source || !_target) {
        SetEnabled(false);
        return;
    }
    const Vec3 moved = _sourceInvRotation * (_source->Position() - _sourcePosition);
    // The multiplier scales the path but not the turn: at 0.5, a source that moved 4 along its own
    // starting forward moves the target 2 along the target's.
    _target->SetPosition(_targetPosition + _targetRotation * (moved * _positionMultiplier));
    _target->SetRotation(_targetRotation * (_sourceInvRotation * _source->Rotation()));
}

} // namespace ember::city
