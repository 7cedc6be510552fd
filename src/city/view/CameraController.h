#pragma once

#include "city/view/CameraInertia.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <optional>
#include <span>
#include <vector>

namespace ember::inline engine {
class Camera;
struct Touch;
} // namespace ember::inline engine

namespace ember::city {

class BuildingView;
class CitizenView;

struct CameraNearZoomChangedEvent {
    bool IsNearZoom;
};

// The city's camera. Its own object is a rig that slides over the ground; the camera hangs below a tilted pivot, and
// its distance from the pivot is the zoom, here called the size. Nothing turns it.
class CameraController final : public Component {
public:
    // Glides in on that point from as far away as it can be.
    void Initialize(Vec3 startPos);

    Camera& GetCamera() const { return *_camera; }
    bool IsInputEnabled() const { return _isInputEnabled; }
    void SetInputEnabled(bool enabled) { _isInputEnabled = enabled; }

    float Size() const;
    // 0 at the nearest and 1 at the farthest.
    float NormalizedSize() const { return ZoomPercent(Size()); }
    // While it is near, the roofs are off.
    bool IsNearZoom() const { return _isNearZoom; }
    float MinZoom() const { return _minZoom; }
    float MaxZoom() const { return _maxZoom; }
    float MinZoomWithPadding() const { return _minZoom + _zoomMinPadding; }
    float MaxZoomWithPadding() const { return _maxZoom - _zoomMaxPadding; }
    float AvgZoom() const { return (_minZoom + _maxZoom) / 2; }

    // While any request is outstanding the size has no limits. Callers pair them.
    bool IsFreeZoom() const { return _freeZoomCounter > 0; }
    void IncrementFreeZoom() { ++_freeZoomCounter; }
    void DecrementFreeZoom() { --_freeZoomCounter; }

    // The player has no say until a focus has ended.
    void Focus(Vec3 focusPosition, float zoom, float duration, Ease ease = Ease::Unset);
    void FocusNoSize(Vec3 focusPosition, float duration, Ease ease = Ease::Unset);
    // A zoom of 0 is the building's own. `withUI` leaves room below it for its screen.
    void FocusBuilding(const BuildingView& buildingView, bool withUI, bool withPropsOffset, float zoom, float duration,
                       Ease ease = Ease::Unset);
    // This zoom runs from 0, the nearest, to 1.
    void FocusCitizen(const CitizenView& citizenView, float zoom, float duration, Ease ease = Ease::Unset);
    // Back to the size that it had before the last unbroken run of focuses.
    void Unfocus(const BuildingView& buildingView, float duration, Ease ease = Ease::Unset);
    void Unfocus(Vec3 position, float duration, Ease ease = Ease::Unset);
    void Unfocus(float duration, Ease ease = Ease::Unset);

    void Shake(float durationSeconds) { _shakeTime = _shakeDuration = durationSeconds; }
    void StopShaking();

    // Where the screen's own controls stand over the picture, in pixels: what is pinned to the world keeps clear of
    // them. The main screen's widgets of the city give them each frame while it is shown, and nothing while it is not.
    std::span<const Rect> CoveredScreenAreas() const { return _coveredScreenAreas; }
    void SetCoveredScreenAreas(std::span<const Rect> areas) { _coveredScreenAreas.assign(areas.begin(), areas.end()); }

private:
    // Whether a value may give a little beyond its limits.
    enum class Limits { Soft, Hard };

    struct Pinch {
        Vec3 groundA;
        Vec3 groundB;
        Vec3 position;
        float size;
    };

    void OnUpdate() override;
    void UpdateShake();

    void SetPosition(Vec3 position, Limits limits);
    Vec3 ClampPosition(Vec3 position, Limits limits) const;
    void StopCoasting() { _inertia.Stop(Owner().Position()); }

    // Takes the roofs off or puts them on, as `PlaceCamera` does not.
    void SetSize(float size);
    void PlaceCamera(float size);
    float ClampSize(float size, Limits limits) const;
    float ZoomPercent(float size) const;
    float GetFOV(float size) const;
    void UpdateRoofs();

    bool IsFocusing() const { return _tweenPosition.IsActive() || _tweenSize.IsActive(); }
    void FocusSize(float targetSize, float duration, Ease ease);
    Vec3 RoomForScreen(float size) const;

    // These are in CameraGestures.cpp.
    void ReadGestures();
    std::optional<Vec3> GroundUnder(Vec2 screenPoint) const;
    void HandleDrag(const Touch& touch);
    void EndDrag();
    void HandlePinch(const Touch& a, const Touch& b);
    void MovePinch(Vec2 a, Vec2 b);
    void HandleWheel(float notches);
    void Coast();

    Handle<Camera> _camera;
    // The corners of the ground that the rig stays over, as x and z.
    Vec2 _restrictMin;
    Vec2 _restrictMax;
    float _restrictSoftPadding = 2;
    AnimationCurve _inertiaVelocityCurve;
    AnimationCurve _inertiaDurationCurve;
    float _shakeAmplitude = 2;
    float _shakeSpeed = 1;
    float _shakeSmooth = 10;
    float _roofZoomBorder = 30;
    float _zoomMinPadding = 1;
    float _zoomMaxPadding = 1;
    float _minZoom = 5;
    float _downFOV = 45;
    float _maxZoom = 50;
    float _upFOV = 25;
    // How much faster a pinch pans once it has zoomed out, or in, by the whole range.
    float _maxSpeedUp = 3.5f;
    float _maxSpeedDown = 0;
    // The size is divided by this for each notch.
    float _wheelStep = 1.15f;
    // A factor on the field of view, by the window's width over its height. Empty for none.
    AnimationCurve _fovByAspect;
    // How far up the view a building stands while its screen is open.
    float _focusHeightWithUI = 0.5f;
    DESCRIBE(CameraController, Component, _camera, _restrictMin, _restrictMax, _restrictSoftPadding,
             _inertiaVelocityCurve, _inertiaDurationCurve, _shakeAmplitude, _shakeSpeed, _shakeSmooth, _roofZoomBorder,
             _zoomMinPadding, _zoomMaxPadding, _minZoom, _downFOV, _maxZoom, _upFOV, _maxSpeedUp, _maxSpeedDown,
             _wheelStep, _fovByAspect, _focusHeightWithUI);

    bool _isInputEnabled = false;
    bool _isNearZoom = false;
    int _freeZoomCounter = 0;

    // The point of the ground that the running drag holds.
    std::optional<Vec3> _touchStart;
    std::optional<Pinch> _pinch;
    // The size that the wheel has asked for and not reached yet.
    std::optional<float> _wheelSize;
    CameraInertia _inertia;

    Tween _tweenPosition;
    Tween _tweenSize;
    float _beforeFocusSize = 0;

    Handle<SceneObject> _shakePivot;
    Vec3 _cameraStartPosition;
    Vec3 _shakePosition;
    float _shakeTime = 0;
    float _shakeDuration = 0;
    std::vector<Rect> _coveredScreenAreas;
};

} // namespace ember::city
