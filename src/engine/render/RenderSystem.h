#pragma once

#include "base/Event.h"
#include "base/Handle.h"
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <span>

namespace ember::inline engine {

class Atmosphere;
class Light;
class Renderer;
class SceneObject;

// A mesh to be drawn in this frame as if a renderer showed it.
struct SubmittedMesh {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    Mat4 objectToWorld{1};
    Layer layer = Layer::Default;
    std::optional<Bounds> worldBounds; // In place of the mesh's own.
};

struct RenderStatistics {
    int drawCalls = 0;
    int triangles = 0;
};

// Draws every enabled camera, in order, at the end of each frame. Owned by the engine. A camera without a target
// draws into an off-screen picture of the screen's size, which is then copied to the window. What a pass or a
// listener throws is logged, and the frame goes on with the next camera.
class RenderSystem {
public:
    // Starts with a headless device.
    RenderSystem();
    ~RenderSystem();

    GraphicsDevice& Device() const { return *_device; }
    // What cameras without a target of their own and the overlay draw into.
    const std::shared_ptr<RenderTexture>& ScreenTarget() const { return _screenTarget; }
    void SetDevice(std::unique_ptr<GraphicsDevice> device);
    // How many devices have been set: a new one holds nothing that the last drew.
    std::uint64_t DevicesSet() const { return _devicesSet; }

    // While off, a frame raises FrameBeginning and FrameEnded and does nothing else.
    bool IsDrawing() const { return _drawing; }
    void SetDrawing(bool drawing) { _drawing = drawing; }
    void RenderFrame();

    // The check of what is kept from frame to frame: every `frames`-th frame (0 for none) is drawn twice, first as
    // usual and then again with nothing kept from earlier frames, and a pixel of the two pictures that differs by more
    // than `KeptTolerance` in red, green or blue is a logged error. Starts as `EMBERLINE_CHECK_KEPT` says (a count of
    // frames; 1 checks every frame). Only a device that draws pixels is checked.
    void SetCheckingKept(int frames) { _checkKeptEvery = std::max(frames, 0); }
    int CheckingKept() const { return _checkKeptEvery; }
    // While true, the frame is drawn the second time for the check: whatever keeps a drawn result from frame to frame
    // works it out afresh, and keeps nothing of this drawing that would let a fault of its own go unseen next frame.
    bool DrawsAfresh() const { return _drawingAfresh; }
    // The most that a kept result may move a pixel: the interface laid from its picture blends its translucent layers
    // into the picture and then over the world rather than one over another on the world.
    static constexpr int KeptTolerance = 6;
    // An opaque picture over the whole window, such as the loading screen: while its object is active, cameras draw
    // only the interface in front of them (the cover's canvas among it), nothing into their own targets, and no world.
    void SetCover(Handle<SceneObject> cover) { _cover = std::move(cover); }
    bool IsCovered() const;
    // Draws one camera into its own target, at once.
    void RenderCamera(Camera& camera);

    // Of the last frame that was drawn. Capture throws when there has been none.
    Picture Capture() const;
    Picture CaptureWithAlpha() const;
    const RenderStatistics& Statistics() const { return _statistics; }

    // They last across cameras and frames.
    ShaderInputs& Globals() { return _globals; }
    void Submit(SubmittedMesh mesh) { _submitted.push_back(std::move(mesh)); }
    // What cameras draw: the enabled renderers, and the meshes submitted for this frame.
    std::span<Renderer* const> Renderers() const { return _renderers; }
    std::span<const SubmittedMesh> Submitted() const { return _submitted; }

    Color AmbientColor() const { return _ambientColor; }
    void SetAmbientColor(Color color) { _ambientColor = color; }
    // The directional light that was enabled last, if any.
    Light* Sun() const;

    // For the screen, when the main camera allows it, and for whoever makes a target. 0 and 1 both mean none.
    int MultisampleCount() const { return _multisampleCount; }
    void SetMultisampleCount(int samples) { _multisampleCount = samples; }

    Event<> FrameBeginning;
    // After a camera's transparent objects, with its target and matrices set.
    Event<const RenderingData&, CommandBuffer&> CameraDrawn;
    // After every camera, with the screen as the target and its pixels as the units, y up.
    Event<CommandBuffer&> DrawingOverlay;
    Event<> FrameEnded;

private:
    // Each of these lists itself while it is enabled.
    friend class Atmosphere;
    friend class Camera;
    friend class Light;
    friend class Renderer;
    friend class FrameRenderer;

    void FitScreenTarget();
    void CheckKept();

    std::unique_ptr<GraphicsDevice> _device;
    std::uint64_t _devicesSet = 0;
    std::shared_ptr<RenderTexture> _screenTarget;
    std::vector<std::shared_ptr<RenderTexture>> _spareTargets;
    bool _drawing = true;
    int _checkKeptEvery = 0;
    bool _drawingAfresh = false;
    std::uint64_t _framesDrawn = 0;
    Handle<SceneObject> _cover;
    int _multisampleCount = 0;
    Color _ambientColor{0.62f, 0.68f, 0.8f, 1};
    ShaderInputs _globals;
    RenderStatistics _statistics;

    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<Light*> _lights;
    std::vector<Atmosphere*> _atmospheres;
    std::vector<SubmittedMesh> _submitted;
};

RenderSystem& Rendering();

} // namespace ember::inline engine
