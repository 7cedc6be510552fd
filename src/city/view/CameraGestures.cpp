#include "city/view/CameraController.h"
#include "engine/FrameTime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"

#include <algorithm>
#include <cmath>

// The player's hand on the camera: drag, pinch and wheel, and the coasting after them.
namespace ember::city {

namespace {

constexpr float GroundRange = 300;
constexpr float LeastPinchPixels = 10;
// The shares of the gap that are closed in a second.
constexpr float EaseBackRate = 10;
constexpr float WheelRate = 14;

} // namespace

void CameraController::ReadGestures() {
    const Input& input = GetInput();
    const std::span<const Touch> touches = input.Touches();

    // A mouse is over the interface whenever it crosses a widget, so only a press there ends a gesture, and only a
    // press or the wheel asks where it is.
    const bool isPressed = std::ranges::find(touches, TouchPhase::Began, &Touch::phase) != touches.end();
    const bool isOverInterface =
        (isPressed || input.Wheel() != 0) && session::GameSession::GetUiManager().IsInputBlockedByUi();
    if ((isOverInterface && isPressed) || touches.empty()) {
        EndDrag();
        _pinch.reset();
    }
    if (IsFocusing() || !_isInputEnabled)
        return;

    if (!(isOverInterface && isPressed)) {
        if (touches.size() == 1)
            HandleDrag(touches[0]);
        else if (touches.size() > 1)
            HandlePinch(touches[0], touches[1]);
    }
    HandleWheel(isOverInterface ? 0 : input.Wheel());
    if (!_touchStart && !_pinch)
        Coast();
}

std::optional<Vec3> CameraController::GroundUnder(Vec2 screenPoint) const {
    return SurfaceUnder(*_camera, screenPoint, GroundRange);
}

void CameraController::HandleDrag(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        _touchStart = GroundUnder(touch.position);
        StopCoasting();
    } else if (touch.IsLifted()) {
        EndDrag();
    } else if (touch.phase == TouchPhase::Stationary) {
        // A finger at rest holds the view where it is. Past the soft edge, resisting it again every frame would slide
        // the view under a held tap, which then lands beside what was pressed, and the lift would be taken for a flick.
        if (_touchStart)
            _inertia.AddLastPosition(Owner().Position());
    } else if (const auto ground = GroundUnder(touch.position); ground && _touchStart) {
        SetPosition(Owner().Position() + *_touchStart - *ground, Limits::Soft);
    }
}

void CameraController::EndDrag() {
    if (std::exchange(_touchStart, std::nullopt))
        _inertia.Release(Owner().Position(), _inertiaDurationCurve);
}

void CameraController::HandlePinch(const Touch& a, const Touch& b) {
    if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
        _touchStart.reset();
        _wheelSize.reset();
        _pinch.reset();
        if (const auto groundA = GroundUnder(a.position), groundB = GroundUnder(b.position); groundA && groundB)
            _pinch = {*groundA, *groundB, Owner().Position(), Size()};
    } else if (_pinch && (a.IsLifted() || b.IsLifted())) {
        _pinch.reset();
        if (const Touch& held = a.IsLifted() ? b : a; !held.IsLifted()) {
            _touchStart = GroundUnder(held.position);
            StopCoasting();
        }
    } else if (_pinch && (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved)) {
        MovePinch(a.position, b.position);
    }
}

void CameraController::MovePinch(Vec2 a, Vec2 b) {
    if (glm::distance(a, b) < LeastPinchPixels)
        return;

    // The fingers are measured against the view in which the pinch began.
    const Pinch start = *_pinch;
    const Vec3 position = Owner().Position();
    const float size = Size();
    Owner().SetPosition(start.position);
    PlaceCamera(start.size);
    const std::optional<Vec3> groundA = GroundUnder(a);
    const std::optional<Vec3> groundB = GroundUnder(b);
    Owner().SetPosition(position);
    PlaceCamera(size);
    if (!groundA || !groundB)
        return;

    const float ratio = glm::distance(start.groundA, start.groundB) / glm::distance(*groundA, *groundB);
    SetSize(ClampSize(start.size * ratio, Limits::Soft));

    const float zoomedIn = (start.size - Size()) / (_maxZoom - _minZoom);
    const float speed = Lerp(1.f, zoomedIn > 0 ? _maxSpeedDown : _maxSpeedUp, std::abs(zoomedIn));
    const Vec3 pan = (start.groundA + start.groundB - *groundA - *groundB) / 2.f;
    SetPosition(start.position + pan * speed, Limits::Soft);
}

// The ground under the pointer stays there.
void CameraController::HandleWheel(float notches) {
    if (notches != 0 && !_pinch) {
        const float wanted = _wheelSize.value_or(Size()) / std::pow(_wheelStep, notches);
        _wheelSize = Clamp(wanted, MinZoomWithPadding(), MaxZoomWithPadding());
    }
    if (!_wheelSize)
        return;

    float size = Lerp(Size(), *_wheelSize, WheelRate * Time().UnscaledDeltaTime());
    if (std::abs(size - *_wheelSize) < 0.01f)
        size = *std::exchange(_wheelSize, std::nullopt);

    const Vec2 pointer = GetInput().PointerPosition();
    const std::optional<Vec3> before = GroundUnder(pointer);
    SetSize(size);
    if (const std::optional<Vec3> after = GroundUnder(pointer); before && after)
        SetPosition(Owner().Position() + *before - *after, Limits::Soft);
}

void CameraController::Coast() {
    if (const std::optional<Vec3> step = _inertia.Step(_inertiaVelocityCurve); step && *step != Vec3(0))
        SetPosition(Owner().Position() + *step, Limits::Soft);
    if (const float allowed = ClampSize(Size(), Limits::Hard); allowed != Size())
        PlaceCamera(Lerp(Size(), allowed, EaseBackRate * Time().DeltaTime()));
}

} // namespace ember::city
