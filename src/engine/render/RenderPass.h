#pragma once

#include "base/Describe.h"
#include "base/Object.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Layer.h"

#include <span>

namespace ember::inline engine {

class Camera;
class Material;
class Renderer;

// The points in a camera's frame. Passes at one point run in the order they were enqueued.
enum class RenderPassEvent {
    BeforePrePasses = 150, // The target has just been cleared.
    AfterOpaques = 300,
    AfterSky = 400,
    BeforeTransparents = 450,
    AfterTransparents = 500,
    AfterRendering = 1000,
};

// The camera being drawn, and where to.
struct RenderingData {
    Camera& currentCamera;
    std::shared_ptr<RenderTexture> target; // The camera's own, or the screen.
    Mat4 view;
    Mat4 projection;
};

// Which of the things in the camera's view to draw, and how.
struct DrawSettings {
    ShaderId passTag = "Forward";        // Shaders with no pass of this tag are left out.
    bool transparent = false;            // The transparent queues instead of the opaque ones.
    std::optional<LayerMask> layerMask;  // In place of the camera's.
    std::optional<StencilState> stencil; // In place of the shaders'.
    std::optional<Rect> within;          // Only what may reach these pixels of the target, by its bounds.
};

// Something in the camera's view, as its culling found it.
struct CulledItem {
    Geometry geometry;
    const Material* material = nullptr;
    const PropertyBlock* properties = nullptr;
    int order = 0;
    float depth = 0; // Along the camera's axis, of its bounds' centre.
    Bounds worldBounds;
    const Renderer* renderer = nullptr; // Null for a mesh submitted for the frame.
};

// What a pass draws through. Both calls take effect at once.
// A draw into the camera's target that wrote depth or stencil: where it lies in the world, and a sign of all that
// places its pixels there but the camera (its mesh's shape, the part of it, its bones and transform, its shader's
// pass and variant, and its material's and renderer's values). The globals are taken to move nothing but by the
// camera's matrices.
struct DepthDraw {
    Bounds worldBounds;
    std::uint64_t sign = 0;
};

class RenderContext {
public:
    virtual void Execute(const CommandBuffer& commands) = 0;
    virtual void DrawRenderers(const DrawSettings& settings) = 0;
    // The opaque renderers and meshes that the camera drew with its own settings, once it has: what the passes before
    // the transparent ones read the depth of. Valid while the camera is drawn.
    virtual std::span<const CulledItem> CulledOpaques() const = 0;
    // Every draw so far into the camera's target that wrote depth or stencil, in order, with its bounds in the world:
    // what decides the depth and stencil of each pixel. Kept only for a camera with a pass that `KeepsStencil`, and
    // valid while the camera is drawn.
    virtual std::span<const DepthDraw> DepthDraws() const = 0;

protected:
    ~RenderContext() = default;
};

// A custom step in a camera's frame, owned by its feature. It must leave the camera's target and matrices set.
class RenderPass {
public:
    explicit RenderPass(RenderPassEvent event) : _event(event) {}
    virtual ~RenderPass() = default;

    RenderPassEvent PassEvent() const { return _event; }
    virtual void Execute(RenderContext& context, const RenderingData& data) = 0;
    // Whether it sets every pixel of the camera's target whatever was there, so that a colour cleared before it would
    // never be seen.
    virtual bool CoversTarget() const { return false; }
    // Whether it clears the stencil itself where it must, keeping the rest from the camera's last frame, so that the
    // camera's clear leaves the stencil as it is.
    virtual bool KeepsStencil() const { return false; }

private:
    RenderPassEvent _event;
};

// An entry of a camera's "features" list. The camera creates it before first drawing and disposes of it when destroyed.
class RendererFeature : public Object {
public:
    virtual void Create() = 0;
    // Appends the passes that are to run for this camera in this frame.
    virtual void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData& data) = 0;
    virtual void Dispose() {}

    DESCRIBE(RendererFeature, void);
};

} // namespace ember::inline engine
