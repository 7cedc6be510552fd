#pragma once

#include "engine/render/Frustum.h"
#include "engine/render/RenderPass.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {

enum class CameraClear { Color, Depth, Nothing };
DESCRIBE_ENUM(CameraClear, Color, Depth, Nothing);

// Looks along its object's z axis, and ignores its scale. Cameras draw in rising order; one that lies over another has
// a higher order and clears only depth.
// Viewport points run from (0, 0) at the bottom left to (1, 1). Screen points are the window's pixels, whatever the
// target. In both, z is the distance in front of the camera.
class Camera : public Component {
public:
    // The enabled camera that was last marked as main; null when there is none.
    static Camera* Main();
    void SetMain(bool main) { _main = main; }

    bool IsOrthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the height of the view.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }
    void SetClipRange(float nearClip, float farClip);
    float Aspect() const;

    int DrawOrder() const { return _drawOrder; }
    void SetDrawOrder(int order) { _drawOrder = order; }
    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }
    CameraClear Clear() const { return _clear; }
    void SetClear(CameraClear clear) { _clear = clear; }
    Color Background() const { return _background; }
    void SetBackground(Color color) { _background = color; }
    // What the stencil is cleared to, along with the depth.
    void SetStencilClear(uint8_t value) { _stencilClear = value; }
    ClearValues GetClearValues() const;
    bool AllowsMultisampling() const { return _allowMultisampling; }
    void SetAllowMultisampling(bool allow) { _allowMultisampling = allow; }
    // Null for the screen.
    const std::shared_ptr<RenderTexture>& Target() const { return _target; }
    void SetTarget(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }

    void AddFeature(std::shared_ptr<RendererFeature> feature) { _features.push_back(std::move(feature)); }
    // Asks each feature, creating it first if it is new.
    void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData& data);

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Frustum GetFrustum() const { return Frustum::Of(ProjectionMatrix() * ViewMatrix()); }

    Vec3 WorldToViewportPoint(Vec3 point) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    Vec3 WorldToScreenPoint(Vec3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    Vec3 ScreenToWorldPoint(Vec3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    Vec3 ScreenToViewportPoint(Vec3 point) const;
    Vec3 ViewportToScreenPoint(Vec3 point) const;
    // The rays start on the near plane.
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const { return ViewportPointToRay(Vec2(ScreenToViewportPoint({point, 0}))); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Half the width and height of the view at that distance.
    Vec2 HalfExtent(float depth) const;

    bool _main = false;
    bool _orthographic = false;
    float _orthographicSize = 5;
    float _fieldOfView = 60;
    float _nearClip = 0.3f;
    float _farClip = 1000;
    int _drawOrder = 0;
    LayerMask _cullingMask = LayerMask::Everything();
    CameraClear _clear = CameraClear::Color;
    Color _background{0, 0, 0, 1};
    uint8_t _stencilClear = 0;
    bool _allowMultisampling = true;
    std::vector<std::shared_ptr<RendererFeature>> _features;
    DESCRIBE(Camera, Component, _main, _orthographic, _orthographicSize, _fieldOfView, _nearClip, _farClip, _drawOrder,
             _cullingMask, _clear, _background, _stencilClear, _allowMultisampling, _features);

    size_t _createdFeatures = 0;
    std::shared_ptr<RenderTexture> _target;
};

} // namespace ember::inline engine
