#pragma once

#include "city/view/CameraInertia.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
struct Touch;
}

namespace ember::globalmap {

// The map's camera. Its own object is a rig that one finger drags over the ground; it neither zooms nor turns.
class GlobalMapCameraController final : public Component {
public:
    bool IsInputEnabled() const { return _isInputEnabled; }
    void SetInputEnabled(bool enabled) { _isInputEnabled = enabled; }

    // Moves there once, whether or not the player has a say.
    void Follow(const SceneObject& target);

private:
    void OnUpdate() override;
    void HandleTouch(const Touch& touch);
    void SetPosition(Vec3 position);
    Vec3 ClampPosition(Vec3 position) const;

    Handle<Camera> _camera;
    // The corners of the ground that the rig stays over, as x and z.
    Vec2 _restrictMin{0};
    Vec2 _restrictMax{0};
    float _restrictSoftPadding = 2;
    Vec3 _followTargetOffset{0};
    AnimationCurve _inertiaVelocityCurve;
    AnimationCurve _inertiaDurationCurve;
    DESCRIBE(GlobalMapCameraController, Component, _camera, _restrictMin, _restrictMax, _restrictSoftPadding,
             _followTargetOffset, _inertiaVelocityCurve, _inertiaDurationCurve);

    bool _isInputEnabled = false;
    // The point of the ground that the running drag holds.
    std::optional<Vec3> _touchStart;
    city::CameraInertia _inertia;
};

} // namespace ember::globalmap
