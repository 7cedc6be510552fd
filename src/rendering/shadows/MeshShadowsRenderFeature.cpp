/*
 * Draws the shadow meshes and turns stencil counts into shading. Create builds the passes,
 * AddRenderPasses picks those that suit the camera and the mode, and Dispose drops them. The
 * indoor pass runs after the opaques and marks the stencil in volume mode; the plane or volume
 * pass follows before the transparents, and the debug pass after them. In volume mode the volumes
 * are first counted in the stencil, and a full-screen draw in the shadow colour then covers the
 * area round them.
 */
#include "rendering/shadows/MeshShadowsRenderFeature.h"

#include "base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "rendering/shadows/MeshShadowsManager.h"
#include "rendering/shadows/MeshShadowsMaterials.h"
#include "rendering/shadows/VolumeCountKeeper.h"

namespace ember::rendering {
namespace {

constexpr ShaderId ShadowColorId = "_MeshShadowColor";
constexpr char VolumeShadowsShader[] = "Hidden/Kzo/VolumeShadows";

class MeshShadowsIndoorRenderPass final : public BaseRenderPass {
public:
    MeshShadowsIndoorRenderPass() : BaseRenderPass(RenderPassEvent::AfterOpaques) {}

private:
    // The low bits restore 63, the count from which volumes start, so a marked pixel starts level
    // with the others. With 128 alone its count would start at 0.
    static constexpr StencilState MarkIndoor{.enabled = true,
                                             .reference = 128 | 63,
                                             .front = {.pass = StencilOperation::Replace},
                                             .back = {.pass = StencilOperation::Replace}};

    void Execute(RenderContext& context, const RenderingData&, CommandBuffer&) override {
        DrawSettings settings{.layerMask = MeshShadowsMaterials::IndoorLayerMask};
        // The layers are drawn in whatever mode, but marked only when volumes will test bit 128.
        if (MeshShadowsManager::Mode() == MeshShadowsMode::VolumeShadows)
            settings.stencil = MarkIndoor;
        context.DrawRenderers(settings);
    }
};

class MeshShadowsPlaneRenderPass final : public BaseRenderPass {
public:
    MeshShadowsPlaneRenderPass() : BaseRenderPass(RenderPassEvent::BeforeTransparents) {}

private:
    // The colour is set before the shadows are drawn, so that they show this frame's and not what drew before.
    void Execute(RenderContext& context, const RenderingData&, CommandBuffer& cmd) override {
        cmd.SetGlobalColor(ShadowColorId, MeshShadowsManager::ShadowColor());
        // DrawRenderers goes to the context and not through the buffer, so the colour has to be
        // executed first. Clearing the buffer then keeps the command from running again with it.
        context.Execute(cmd);
        cmd.Clear();
        context.DrawRenderers({.passTag = "PlaneShadows"});
    }
};

// The pixels of the camera's target round all that this frame's volumes can have counted in, or none.
std::optional<Rect> CountedArea(const RenderingData& data) {
    const Mat4 toClip = data.projection * data.view;
    const Vec2 size(data.target->Width(), data.target->Height());
    std::optional<Rect> area;
    for (const FrameVolume& volume : MeshShadowsManager::Volumes()) {
        // A box that covers no pixels adds nothing. The first that does sets the area and later
        // ones widen it: (10, 10) to (20, 20) and (50, 5) to (60, 15) give (10, 5) to (60, 20),
        // which also holds pixels that neither box covers.
        if (const std::optional<Rect> covered = PixelsCovered(volume.bounds, toClip, size))
            area = area
                       ? Rect::FromCorners(glm::min(area->Min(), covered->Min()), glm::max(area->Max(), covered->Max()))
                       : *covered;
    }
    return area;
}

// Counts in one of two ways. Without kept counts all volumes are drawn at once, on a stencil that
// was cleared for this frame. With them, only the boxes that the keeper names are cleared and
// counted again, and the stencil elsewhere keeps what it had.
class MeshShadowsVolumeRenderPass final : public FullscreenRenderPass {
public:
    MeshShadowsVolumeRenderPass() : FullscreenRenderPass(RenderPassEvent::BeforeTransparents, VolumeShadowsShader) {}

    // The indoor pass marks the stencil before the volumes count, all over, so with it the counts are cleared by the
    // camera and counted again each frame.
    void SetKeepingCounts(bool keep) { _keepCounts = keep; }
    bool KeepsStencil() const override { return _keepCounts; }

private:
    static constexpr ShaderId VolumesTag = "VolumeShadows";

    // Software GL tests the stencil of every pixel that a draw covers, so the shading covers only where volumes are.
    void Execute(RenderContext& context, const RenderingData& data, CommandBuffer& cmd) override {
        if (_keepCounts) {
            // A box must go back to the value that the camera itself clears to, or its counts
            // would start from another level than those around it.
            const std::uint8_t clear = data.currentCamera.GetClearValues().stencil.value_or(0);
            for (const Rect& box : _keeper.Decide(data, clear, context.DepthDraws(), MeshShadowsManager::Volumes())) {
                cmd.SetScissor(box);
                // The clear is executed before the draw, or the volumes would count on top of the
                // box's old counts. The draw is held to the same box, so that pixels outside it
                // are not counted twice.
                cmd.ClearRenderTarget({.stencil = clear, .within = box});
                context.Execute(cmd);
                cmd.Clear();
                context.DrawRenderers({.passTag = VolumesTag, .within = box});
            }
            _keeper.Counted(*data.target);
        } else {
            context.DrawRenderers({.passTag = VolumesTag});
        }
        // No separate execute is needed here, unlike in the plane pass: the full-screen draw is
        // recorded in the same buffer, after the colour.
        cmd.SetGlobalColor(ShadowColorId, MeshShadowsManager::ShadowColor());
        const std::optional<Rect> counted = CountedArea(data);
        if (!counted)
            return;
        cmd.SetScissor(counted);
        DrawFullscreen(cmd, data);
        cmd.SetScissor({});
    }

    bool _keepCounts = false;
    VolumeCountKeeper _keeper;
};

// Paints the stencil over the picture.
class MeshShadowsDebugRenderPass final : public FullscreenRenderPass {
public:
    MeshShadowsDebugRenderPass()
        : FullscreenRenderPass(RenderPassEvent::AfterTransparents, "Hidden/Kzo/MeshShadowsMaskDebug") {}

private:
    void Execute(RenderContext&, const RenderingData& data, CommandBuffer& cmd) override {
        const auto draw = [&](std::initializer_list<int> passes) {
            for (const int pass : passes)
                DrawFullscreen(cmd, data, pass);
        };
        // AddRenderPasses adds this pass only for plane and volume shadows, so the first two cases
        // matter only if the mode changes before the draw.
        switch (const MeshShadowsMode mode = MeshShadowsManager::Mode()) {
        case MeshShadowsMode::Disabled: return;
        case MeshShadowsMode::EngineShadows: return Log::Error("{0} is not supported.", EnumName(mode));
        case MeshShadowsMode::PlaneShadows: return draw({0, 1, 2});
        case MeshShadowsMode::VolumeShadows: return draw({3, 4});
        }
    }
};

} // namespace

void MeshShadowsRenderFeature::Create() {
    // Either all four passes are made or none, so AddRenderPasses need only look at the indoor
    // one.
    if (!ValidateShader("Hidden/Kzo/PlaneShadowCaster") || !ValidateShader("Hidden/Kzo/VolumeShadowCaster") ||
        !ValidateShader(VolumeShadowsShader))
        return;
    _indoorPass = std::make_unique<MeshShadowsIndoorRenderPass>();
    _planePass = std::make_unique<MeshShadowsPlaneRenderPass>();
    // AddRenderPasses casts this pass back to its own type, so nothing else may be stored here.
    _volumePass = std::make_unique<MeshShadowsVolumeRenderPass>();
    _debugPass = std::make_unique<MeshShadowsDebugRenderPass>();
}

void MeshShadowsRenderFeature::AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData& data) {
    if (!_indoorPass)
        return;
    // Comes before the check of the mode, because the indoor objects must be drawn even when
    // shadows are off.
    if (_renderIndoor)
        passes.push_back(_indoorPass.get());

    const MeshShadowsMode mode = MeshShadowsManager::Mode();
    // Relies on the order of the enum: Disabled and EngineShadows come before PlaneShadows.
    // Without a stencil in the target there is nowhere to count.
    if (mode < MeshShadowsMode::PlaneShadows || !data.target->Description().depthStencil)
        return;
    // The screen may be drawn in the window, whose stencil need not outlast the frame.
    static_cast<MeshShadowsVolumeRenderPass&>(*_volumePass)
        .SetKeepingCounts(!_renderIndoor && data.currentCamera.Target() != nullptr);
    passes.push_back(mode == MeshShadowsMode::VolumeShadows ? _volumePass.get() : _planePass.get());
    if (MeshShadowsManager::DebugDrawing())
        passes.push_back(_debugPass.get());
}

void MeshShadowsRenderFeature::Dispose() {
    // With this one null, AddRenderPasses adds nothing until Create has run again.
    _indoorPass = nullptr;
    _planePass = nullptr;
    _volumePass = nullptr;
    _debugPass = nullptr;
}

} // namespace ember::rendering
