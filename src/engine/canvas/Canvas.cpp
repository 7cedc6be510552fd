/*
 * Fits root canvases to the screen or a camera, and folds canvas, group and mask settings into the
 * state used for drawing and hit tests. The outermost canvas's reference size sets the scale,
 * which FitToScreen and CanvasToClip must share for the rectangle to cover the screen exactly.
 * Canvases are listed in the canvas system from OnEnable to OnDisable.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/CanvasMesh.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace ember::inline engine {

Rect CanvasState::BoundsOf(const Rect& local) const {
    // Starts inside out, so that the first corner replaces both limits.
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max = -min;
    for (const Vec2& corner : CornersOf(local)) {
        const Vec2 point(toCanvas * Vec4(corner, 0, 1));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromCorners(min, max);
}

CanvasSpace Canvas::SpaceAsRoot() const {
    return _space == CanvasSpace::Camera && !_camera ? CanvasSpace::Overlay : _space;
}

Camera* Canvas::CameraAsRoot() const {
    if (_space == CanvasSpace::Overlay)
        return nullptr;
    // Only a world canvas falls back to the main camera; a camera canvas without one returns null.
    return _camera || _space == CanvasSpace::Camera ? _camera.Get() : Camera::Main();
}

void Canvas::SetCameraSpace(Camera& camera, float planeDistance) {
    _space = CanvasSpace::Camera;
    _camera = &camera;
    _planeDistance = planeDistance;
    FitToScreen();
}

// The climb asks every object above for a canvas, and a frame asks for the root several times: it is kept while the
// hierarchy stays as it was.
Canvas& Canvas::Root() const {
    if (_rootVersion == SceneObject::HierarchyVersion())
        return *_root;
    auto* outermost = const_cast<Canvas*>(this);
    for (const SceneObject* above = Owner().Parent().Get(); above; above = above->Parent().Get()) {
        if (auto* canvas = above->GetComponent<Canvas>().Get())
            outermost = canvas;
    }
    _root = outermost;
    _rootVersion = SceneObject::HierarchyVersion();
    return *outermost;
}

float Canvas::ScaleFactor() const {
    const Vec2 reference = Root()._referenceSize;
    if (reference.x <= 0 || reference.y <= 0)
        return 1;
    // A 1920x1080 screen with a 1280x960 reference gives 1.5 and 1.125; the smaller keeps the
    // whole reference visible.
    const Vec2 scales = GetScreen().Size() / reference;
    return std::min(scales.x, scales.y);
}

void Canvas::FitToScreen() {
    RectTransform& rect = GetRectTransform();
    SceneObject& object = Owner();
    if (!IsRoot() || _space == CanvasSpace::World) {
        // Resets the transform once, when the canvas stops being driven; later calls leave it
        // alone.
        if (std::exchange(_drivesTransform, false)) {
            rect.FillParent();
            object.SetLocalPosition(Vec3(Vec2(object.LocalPosition()), 0));
            object.SetLocalRotation(Quat(1, 0, 0, 0));
            object.SetLocalScale(Vec3(1));
        }
        return;
    }

    // The positions set below are those of the screen's middle, so the pivot has to be central.
    if (!std::exchange(_drivesTransform, true))
        rect.SetPivot(Vec2(0.5f));
    const Vec2 screen = GetScreen().Size();
    const Vec2 size = screen / ScaleFactor();
    rect.DriveSize(Horizontal, size.x);
    rect.DriveSize(Vertical, size.y);

    if (const Camera* camera = CameraAsRoot()) {
        object.SetPosition(camera->Owner().Position() + camera->Owner().Forward() * _planeDistance);
        object.SetRotation(camera->Owner().Rotation());
        const Mat4 projection = camera->ProjectionMatrix();
        // The clip-space w is the distance in a perspective projection and 1 in an orthographic
        // one, so one formula gives the visible height for both. With w = 10 and a
        // projection[1][1] of 2, the view is 10 high.
        const float viewHeight = 2 * (projection * Vec4(0, 0, _planeDistance, 1)).w / projection[1][1];
        object.SetLocalScale(Vec3(viewHeight / size.y));
    } else {
        object.SetPosition(Vec3(screen * 0.5f, 0));
        object.SetLocalScale(Vec3(ScaleFactor()));
    }
}

Mat4 Canvas::CanvasToClip() {
    if (_space == CanvasSpace::World) {
        const Camera* camera = GetCamera();
        // Without a camera, the zero matrix collapses every vertex, so nothing is drawn.
        return camera ? camera->ProjectionMatrix() * camera->ViewMatrix() * Owner().LocalToWorld() : Mat4(0);
    }
    // Camera canvases also come through here, so their place in the world does not affect where
    // they are drawn. Clip space is 2 wide: at 1920 pixels and scale 1.125, the right edge at
    // 853.3 units lands on 1.
    const Vec2 scale = 2 * ScaleFactor() / GetScreen().Size();
    // On the near plane, so that nothing of the world hides it.
    return {Vec4(scale.x, 0, 0, 0), Vec4(0, scale.y, 0, 0), Vec4(0), Vec4(0, 0, -1, 1)};
}

void Canvas::Affect(CanvasState& state) {
    if (_overrideSorting) {
        state.sortingOrder = _sortingOrder;
        state.clip.reset();
    }
    state.hittable &= _receivesPointer;
}

void Canvas::OnEnable() {
    CanvasComponent::OnEnable();
    Canvases()._canvases.push_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    CanvasComponent::OnDisable();
    std::erase(Canvases()._canvases, this);
}

void Canvas::OnParentChanged() {
    // A new parent can turn a root into a nested canvas, or the reverse.
    FitToScreen();
}

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = Clamp01(alpha);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        const auto* group = at->GetComponent<CanvasGroup>().Get();
        // Tested before the check that ends the climb, so a group that ignores its parents still
        // obeys its own flag. Disabled groups count for neither.
        if (group && group->IsEnabled() && !group->_interactable)
            return false;
        if (group && group->IsEnabled() && group->_ignoreParentGroups)
            break;
    }
    return true;
}

void CanvasGroup::Affect(CanvasState& state) {
    state.alpha *= Clamp01(_alpha);
    state.hittable &= _blocksPointer;
}

void ClipMask::Affect(CanvasState& state) {
    const Rect own = state.BoundsOf(_margin.Inset(GetRect()));
    // Nested masks can only narrow the clip; the first one sets it.
    state.clip = state.clip ? state.clip->Intersection(own) : own;
}

} // namespace ember::inline engine
