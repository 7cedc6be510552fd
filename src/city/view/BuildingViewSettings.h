#pragma once

#include "engine/Math.h"
#include "engine/animation/AnimationCurve.h"

namespace ember::inline engine {
class Material;
}

namespace ember::city {

// How the camera frames a building in one of its stages. The offsets are x and z.
class CameraFocusConfig {
public:
    Vec2 CameraOffsetOnFocusZoom() const { return _cameraOffsetOnFocusV2; }
    Vec2 CameraOffsetOnFocusNoZoom() const { return _cameraOffsetOnFocusNoZoom; }
    float ZoomOnCameraFocus() const { return _zoomOnCameraFocus; }

private:
    Vec2 _cameraOffsetOnFocusV2{0};
    Vec2 _cameraOffsetOnFocusNoZoom{0};
    float _zoomOnCameraFocus = 20;
    DESCRIBE(CameraFocusConfig, void, _cameraOffsetOnFocusV2, _cameraOffsetOnFocusNoZoom, _zoomOnCameraFocus);
};

// How an object flashes when it is upgraded. One serves a whole city.
class BuildingViewHighlightSettings {
public:
    // Its "_Alpha" fades from 1 to 0.
    const Material* HighlightMaterial() const { return _highlightMaterial; }
    // In whole flashes a second.
    float Speed() const { return _speed; }
    // How far the flash has faded, by the share of its time that has passed.
    const AnimationCurve& Curve() const { return _curve; }

private:
    const Material* _highlightMaterial = nullptr;
    float _speed = 1;
    AnimationCurve _curve;
    DESCRIBE(BuildingViewHighlightSettings, void, _highlightMaterial, _speed, _curve);
};

} // namespace ember::city
