/*
 * Moves the city's camera: the rig's place over the ground, the distance that serves as zoom, the
 * field of view and the shake. A focus runs tweens for position and size and drops the gesture in
 * hand, while OnUpdate refreshes the field of view, advances the shake and then reads gestures.
 * Positions and sizes pass through clamps that either stop at the padded limits or yield past them
 * with growing resistance. Initialize must run before a shake can show, because it finds the pivot
 * that is shaken.
 */
#include "city/view/CameraController.h"

#include "city/view/BuildingView.h"
#include "city/view/CitizenView.h"
#include "engine/FrameTime.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "foundation/GlobalEventManager.h"
#include "session/GameSession.h"

#include <cmath>

namespace ember::city {

namespace {

constexpr float OpeningSeconds = 2;

// A value beyond the soft bound comes ever closer to the hard one: halfway, when it is as far beyond as they are apart.
float Resist(float value, float soft, float hard) {
    // Equal bounds leave no room to give, and would make the division below one by zero.
    if (Approximately(soft, hard))
        return soft;
    // The differences are signed, so one formula serves both ends. With soft 6 and hard 5, a value
    // of 5 gives t = 1 and a result of 5.5, and a value of 3 gives t = 3 and 5.25.
    const float t = (value - soft) / (hard - soft);
    return t > 0 && std::isfinite(t) ? soft + (hard - soft) * t / (t + 1) : value;
}

float SoftClamp(float value, float minSoft, float minHard, float maxSoft, float maxHard) {
    if (value < minSoft)
        return Resist(value, minSoft, minHard);
    return value > maxSoft ? Resist(value, maxSoft, maxHard) : value;
}

} // namespace

void CameraController::Initialize(Vec3 startPos) {
    _isInputEnabled = true;
    // SetSize touches the roofs only when the near state changes, so the first state has to be set
    // and applied here.
    _isNearZoom = Size() < _roofZoomBorder;
    _freeZoomCounter = 0;
    UpdateRoofs();

    SetSize(ClampSize(_maxZoom, Limits::Soft));
    SetPosition(startPos, Limits::Soft);
    // With the default fields the size starts at 49.5, since the soft clamp gives way by half the
    // padding, and glides to 27.5. That crosses the roof border at 30, so the roofs come off on
    // the way.
    Focus(startPos, AvgZoom(), OpeningSeconds);

    _shakePivot = _camera->Owner().Parent();
    _shakePosition = _cameraStartPosition = _shakePivot->LocalPosition();
}

void CameraController::OnUpdate() {
    if (!session::GameSession::Started())
        return;
    // The window may have another shape by now.
    _camera->SetFieldOfView(GetFOV(Size()));
    UpdateShake();
    ReadGestures();
}

void CameraController::SetPosition(Vec3 position, Limits limits) {
    _inertia.AddLastPosition(Owner().Position());
    Owner().SetPosition(ClampPosition(position, limits));
}

// Hard stops at the padded border, not at the outer one. For a range of -10 to 10 with a padding
// of 2, a position of 10 becomes 8 when hard and 9 when soft. Height passes unchanged.
Vec3 CameraController::ClampPosition(Vec3 position, Limits limits) const {
    const auto clamp = [&](float value, float min, float max) {
        const float innerMin = min + _restrictSoftPadding;
        const float innerMax = max - _restrictSoftPadding;
        return limits == Limits::Soft ? SoftClamp(value, innerMin, min, innerMax, max)
                                      : Clamp(value, innerMin, innerMax);
    };
    return {clamp(position.x, _restrictMin.x, _restrictMax.x), position.y,
            clamp(position.z, _restrictMin.y, _restrictMax.y)};
}

float CameraController::Size() const {
    return -_camera->Owner().LocalPosition().z;
}

void CameraController::SetSize(float size) {
    // The event goes out once for each crossing, after the roofs have switched but before the
    // camera moves, so a subscriber that asks for Size still gets the old value.
    if (const bool isNear = size <= _roofZoomBorder; isNear != _isNearZoom) {
        _isNearZoom = isNear;
        UpdateRoofs();
        GlobalEventManager::Publish(CameraNearZoomChangedEvent{isNear});
    }
    PlaceCamera(size);
}

void CameraController::PlaceCamera(float size) {
    SceneObject& camera = _camera->Owner();
    camera.SetLocalPosition({Vec2(camera.LocalPosition()), -size});
    _camera->SetFieldOfView(GetFOV(size));
}

float CameraController::ClampSize(float size, Limits limits) const {
    if (IsFreeZoom())
        return size;
    return limits == Limits::Soft ? SoftClamp(size, MinZoomWithPadding(), _minZoom, MaxZoomWithPadding(), _maxZoom)
                                  : Clamp(size, MinZoomWithPadding(), MaxZoomWithPadding());
}

// Not clamped: a size outside the range gives less than 0 or more than 1. The two zooms must
// differ, or this divides by zero.
float CameraController::ZoomPercent(float size) const {
    return (size - _minZoom) / std::abs(_maxZoom - _minZoom);
}

// The view narrows with distance. With the defaults, a size of 27.5 is halfway and gives 35
// degrees before the factor for the aspect.
float CameraController::GetFOV(float size) const {
    const float factor = _fovByAspect.IsEmpty() ? 1 : _fovByAspect.Evaluate(_camera->Aspect());
    return Lerp(_downFOV, _upFOV, ZoomPercent(size)) * factor;
}

// What stands under the roofs is not drawn while they are on.
void CameraController::UpdateRoofs() {
    const LayerMask hidden = _isNearZoom ? Layer::Roof : Layer::IndoorObjects;
    // Both layers are switched on before one is taken out, which leaves the rest of the mask as it
    // was.
    _camera->SetCullingMask((_camera->CullingMask() | LayerMask{Layer::Roof, Layer::IndoorObjects}) & ~hidden);
}

void CameraController::Focus(Vec3 focusPosition, float zoom, float duration, Ease ease) {
    FocusNoSize(focusPosition, duration, ease);
    FocusSize(zoom, duration, ease);
}

void CameraController::FocusNoSize(Vec3 focusPosition, float duration, Ease ease) {
    _tweenPosition.Kill();
    _touchStart.reset();
    _tweenPosition =
        TweenValue(this, Owner().Position(), {focusPosition.x, 0, focusPosition.z}, duration, [this](Vec3 position) {
            // The position is set directly, because the other SetPosition would record the glide
            // in the inertia as it does a player's move. Clamping each step holds the rig at the
            // border when the target lies beyond it.
            Owner().SetPosition(ClampPosition(position, Limits::Hard));
            StopCoasting();
        }).SetEase(ease);
}

void CameraController::FocusSize(float targetSize, float duration, Ease ease) {
    // Must be asked before the Kill, or a chain would forget where it began: from 40, a focus to
    // 20 cut short by one to 10 still remembers 40. Unfocus comes through here too, so from a
    // settled size it stores that size in turn. Its goal survives because targetSize is a copy.
    if (!_tweenSize.IsActive())
        _beforeFocusSize = Size();
    _tweenSize.Kill();
    _pinch.reset();
    _wheelSize.reset();
    _tweenSize =
        TweenValue(this, Size(), ClampSize(targetSize, Limits::Hard), duration, Bind<&CameraController::SetSize>(this))
            .SetEase(ease);
}

void CameraController::FocusBuilding(const BuildingView& buildingView, bool withUI, bool withPropsOffset, float zoom,
                                     float duration, Ease ease) {
    if (zoom <= FloatEpsilon)
        zoom = buildingView.ZoomOnCameraFocus();
    Vec3 target = buildingView.WorldPosition();
    // Room is worked out for the clamped size, since that is where the size tween will end.
    target += withUI ? buildingView.CameraOffsetOnFocusZoom() + RoomForScreen(ClampSize(zoom, Limits::Hard))
                     : buildingView.CameraOffsetOnFocusWithoutZoom();
    if (withPropsOffset)
        target += buildingView.UpgradingPropsCameraOffset();
    Focus(target, zoom, duration, ease);
}

// How far short of a point the camera must aim, at that size, to show it at `_focusHeightWithUI`.
Vec3 CameraController::RoomForScreen(float size) const {
    // The slope is how far the wanted line of sight leaves the centre of the view per unit of
    // distance, and the division follows that line to the ground. A height of 0.5 gives no shift.
    // At 0.75, with size 20, a tangent of 0.5 and a forward of (0, -0.8, 0.6), the slope is 0.25
    // and the shift 0.25 * 20 / -0.65, about 7.7 back towards the camera. The camera must look
    // down at a slant, as a vertical view has no level direction to normalize.
    const Vec3 forward = _camera->Owner().Forward();
    const Vec3 level(forward.x, 0, forward.z);
    const float slope = (2 * _focusHeightWithUI - 1) * std::tan(GetFOV(size) / 2 * DegreesToRadians);
    return Normalized(level) * (slope * size / (forward.y + slope * glm::length(level)));
}

void CameraController::FocusCitizen(const CitizenView& citizenView, float zoom, float duration, Ease ease) {
    Focus(citizenView.WorldPosition(), Lerp(_minZoom, _maxZoom, zoom), duration, ease);
}

void CameraController::Unfocus(const BuildingView& buildingView, float duration, Ease ease) {
    Unfocus(buildingView.WorldPosition() + buildingView.CameraOffsetOnFocusWithoutZoom(), duration, ease);
}

void CameraController::Unfocus(Vec3 position, float duration, Ease ease) {
    Focus(position, _beforeFocusSize, duration, ease);
}

void CameraController::Unfocus(float duration, Ease ease) {
    FocusSize(_beforeFocusSize, duration, ease);
}

// Ends the shake and resets its goal, but does not move the pivot. UpdateShake then eases it back
// without a jump.
void CameraController::StopShaking() {
    Shake(0);
    _shakePosition = _cameraStartPosition;
}

void CameraController::UpdateShake() {
    if (!_shakePivot)
        return;
    const float seconds = Time().DeltaTime();
    // Stands before the check on the time left, so that the pivot still settles after a shake has
    // ended.
    if (const Vec3 position = _shakePivot->LocalPosition(); SquaredLength(position - _shakePosition) >= 1e-10f)
        _shakePivot->SetLocalPosition(Lerp(position, _shakePosition, _shakeSmooth * seconds));

    if (_shakeTime <= 0)
        return;
    _shakeTime -= seconds;
    const Vec3 noise(PerlinNoise(std::cos(_shakeTime) * _shakeSpeed) - 0.5f,
                     PerlinNoise(std::sin(_shakeTime) * _shakeSpeed) - 0.5f, 0);
    // The shake fades with the time left: 0.25 of 1 second at an amplitude of 2 scales the noise
    // by 0.5. Once the time drops below zero the clamp gives 0, which makes the rest position the
    // last goal.
    _shakePosition = _cameraStartPosition + noise * (Clamp01(_shakeTime / _shakeDuration) * _shakeAmplitude);
}

} // namespace ember::city
