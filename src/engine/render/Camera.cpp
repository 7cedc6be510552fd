/*
 * Turns a camera's settings and its object's pose into matrices, clear values, rays and point
 * conversions. HalfExtent carries the shape of the view, and the conversions both ways rest on it.
 * Enabled cameras register with the render system, where Main looks for them.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ember::inline engine {

Camera* Camera::Main() {
    const std::vector<Camera*>& cameras = Rendering()._cameras;
    // Searched from the back, so of several main cameras the one enabled last wins.
    for (size_t i = cameras.size(); i-- > 0;) {
        if (cameras[i]->_main)
            return cameras[i];
    }
    return nullptr;
}

void Camera::OnEnable() {
    Rendering()._cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Rendering()._cameras, this);
}

void Camera::OnDestroy() {
    // Only features that were created are disposed of, the newest first.
    while (_createdFeatures > 0) {
        if (const auto& feature = _features[--_createdFeatures])
            feature->Dispose();
    }
}

void Camera::SetClipRange(float nearClip, float farClip) {
    _nearClip = nearClip;
    _farClip = farClip;
}

float Camera::Aspect() const {
    // Converted to floats before the division: 540 by 810 gives about 0.667.
    const Vec2 size = _target ? Vec2(_target->Width(), _target->Height()) : GetScreen().Size();
    return size.x / size.y;
}

ClearValues Camera::GetClearValues() const {
    if (_clear == CameraClear::Nothing)
        return {};
    return {_clear == CameraClear::Color ? std::optional(_background) : std::nullopt, 1.f, _stencilClear};
}

void Camera::AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData& data) {
    for (size_t i = 0; i < _features.size(); ++i) {
        // The count marks how many leading slots have been handled. An empty slot counts too, or
        // the features after it would never be created.
        const bool isNew = i == _createdFeatures;
        _createdFeatures += isNew;
        if (!_features[i])
            continue;
        if (isNew)
            _features[i]->Create();
        _features[i]->AddRenderPasses(passes, data);
    }
}

Mat4 Camera::ViewMatrix() const {
    const SceneObject& object = Owner();
    // The inverse of the object's pose: a point is first moved by the negated position, then
    // turned back.
    return glm::translate(glm::mat4_cast(Inverse(object.Rotation())), -object.Position());
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 half = HalfExtent(_nearClip);
    return _orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, _nearClip, _farClip)
                         : glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _nearClip, _farClip);
}

Vec2 Camera::HalfExtent(float depth) const {
    // At 60 degrees and a depth of 10, half the height is 10 * tan(30°), about 5.77; an
    // orthographic view ignores the depth.
    return Vec2(Aspect(), 1) * (_orthographic ? _orthographicSize : depth * std::tan(glm::radians(_fieldOfView) / 2));
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
    const Vec3 seen(ViewMatrix() * Vec4(point, 1));
    const Vec2 half = HalfExtent(seen.z);
    // At depth 0 a perspective view has no extent, so the centre is given instead of a division by
    // zero.
    return {half.y != 0 ? Vec2(seen) / (2.f * half) + 0.5f : Vec2(0.5f), seen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
    const SceneObject& object = Owner();
    return object.Position() + object.Rotation() * Vec3((2.f * Vec2(point) - 1.f) * HalfExtent(point.z), point.z);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 point) const {
    return point / Vec3(GetScreen().Size(), 1);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 point) const {
    return point * Vec3(GetScreen().Size(), 1);
}

Ray Camera::ViewportPointToRay(Vec2 point) const {
    // The sideways offset per unit of depth; zero keeps orthographic rays parallel.
    const Vec2 slope = _orthographic ? Vec2(0) : (2.f * point - 1.f) * HalfExtent(1);
    return {ViewportToWorldPoint({point, _nearClip}), Owner().Rotation() * glm::normalize(Vec3(slope, 1))};
}

} // namespace ember::inline engine
