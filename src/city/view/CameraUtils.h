#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace ember::city {

class CameraController;

// Conversions and tests through the city's camera. In screen and viewport points, z is the depth.
namespace CameraUtils {

Vec3 GetScreenPosition(const CameraController& controller, Vec3 worldPosition);
Vec3 GetViewportPosition(const CameraController& controller, Vec3 worldPosition);
// At depth 0.
Vec3 GetWorldPosition(const CameraController& controller, Vec2 screenPosition);
Vec3 ScreenToViewportPoint(const CameraController& controller, Vec3 screenPosition);

// Where the line of sight meets the ground; zero when it does not.
Vec3 ScreenToWorldPlane(const CameraController& controller, Vec2 screenPosition);
Vec3 ScreenCenterToWorldPlane(const CameraController& controller);

// Both err towards true. The padding widens the view, in degrees.
bool IsVisible(const CameraController& controller, const Bounds& bounds, std::optional<Vec2> padding = {});
bool IsVisible(const CameraController& controller, Vec3 center, float radius, std::optional<Vec2> padding = {});

} // namespace CameraUtils

// Makes the target repeat, in its own starting frame, how the source has moved and turned since both were created.
class SyncCameraTransforms final : public Component {
private:
    void OnCreated() override;
    void OnLateUpdate() override;

    Handle<SceneObject> _source;
    Handle<SceneObject> _target;
    float _positionMultiplier = 1;
    DESCRIBE(SyncCameraTransforms, Component, _source, _target, _positionMultiplier);

    Vec3 _sourcePosition;
    Quat _sourceInvRotation;
    Vec3 _targetPosition;
    Quat _targetRotation;
};

} // namespace ember::city
