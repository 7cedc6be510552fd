#include "rendering/shadows/MeshShadowsRenderFeature.h"

#include "base/Log.h"
#include "rendering/shadows/MeshShadowsManager.h"
#include "rendering/shadows/MeshShadowsMaterials.h"

namespace ember::rendering {
namespace {

constexpr ShaderId ShadowColorId = "_MeshShadowColor";
constexpr char VolumeShadowsShader[] = "Hidden/Kzo/VolumeShadows";

class MeshShadowsIndoorRenderPass final : public BaseRenderPass {
public:
    MeshShadowsIndoorRenderPass() : BaseRenderPass(RenderPassEvent::AfterOpaques) {}

private:
    static constexpr StencilState MarkIndoor{.enabled = true,
                                             .reference = 128 | 63,
                                             .front = {.pass = StencilOperation::Replace},
                                             .back = {.pass = StencilOperation::Replace}};

    void Execute(RenderContext& context, const RenderingData&, CommandBuffer&) override {
        DrawSettings settings{.layerMask = MeshShadowsMaterials::IndoorLayerMask};
        if (MeshShadowsManager::Mode() == MeshShadowsMode::VolumeShadows)
            settings.stencil = MarkIndoor;
        context.DrawRenderers(settings);
    }
};

class MeshShadowsPlaneRenderPass final : public BaseRenderPass {
public:
    MeshShadowsPlaneRenderPass() : BaseRenderPass(RenderPassEvent::BeforeTransparents) {}

private:
    void Execute(RenderContext& context, const RenderingData&, CommandBuffer& cmd) override {
        cmd.SetGlobalColor(ShadowColorId, MeshShadowsManager::ShadowColor());
        context.Execute(cmd);
        cmd.Clear();
        context.DrawRenderers({.passTag = "PlaneShadows"});
    }
};

// Where a box lies on the screen, from -1 to 1 either way, or nothing for one wholly behind the eye. All of the screen
// for one that reaches behind it.
std::optional<std::pair<Vec2, Vec2>> OnScreen(const Bounds& box, const Mat4& toClip) {
    Vec2 low(Unlimited);
    Vec2 high(-Unlimited);
    int behind = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point = glm::mix(box.Min(), box.Max(), Vec3(corner & 1, corner >> 1 & 1, corner >> 2));
        const Vec4 clip = toClip * Vec4(point, 1);
        if (!(clip.w > 1e-4f)) {
            ++behind;
            continue;
        }
        low = glm::min(low, Vec2(clip) / clip.w);
        high = glm::max(high, Vec2(clip) / clip.w);
    }
    if (behind == 8)
        return std::nullopt;
    return behind > 0 ? std::pair(Vec2(-1), Vec2(1)) : std::pair(low, high);
}

// The pixels of the camera's target round all that this frame's volumes can have counted in, or none.
std::optional<Rect> CountedArea(const RenderingData& data) {
    const Mat4 toClip = data.projection * data.view;
    Vec2 low(1);
    Vec2 high(-1);
    for (const Bounds& volume : MeshShadowsManager::VolumesBounds()) {
        if (const auto area = OnScreen(volume, toClip)) {
            low = glm::min(low, area->first);
            high = glm::max(high, area->second);
        }
    }
    const Vec2 size(data.target->Width(), data.target->Height());
    const auto pixels = [&](Vec2 ndc) { return glm::clamp((ndc * 0.5f + 0.5f) * size, Vec2(0), size); };
    const Vec2 from = glm::floor(pixels(low));
    const Vec2 to = glm::ceil(pixels(high));
    if (!(from.x < to.x && from.y < to.y))
        return std::nullopt;
    return Rect::FromCorners(from, to);
}

class MeshShadowsVolumeRenderPass final : public FullscreenRenderPass {
public:
    MeshShadowsVolumeRenderPass() : FullscreenRenderPass(RenderPassEvent::BeforeTransparents, VolumeShadowsShader) {}

private:
    // Software GL tests the stencil of every pixel that a draw covers, so the shading covers only where volumes are.
    void Execute(RenderContext& context, const RenderingData& data, CommandBuffer& cmd) override {
        context.DrawRenderers({.passTag = "VolumeShadows"});
        cmd.SetGlobalColor(ShadowColorId, MeshShadowsManager::ShadowColor());
        const std::optional<Rect> counted = CountedArea(data);
        if (!counted)
            return;
        cmd.SetScissor(counted);
        DrawFullscreen(cmd, data);
        cmd.SetScissor({});
    }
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
    if (!ValidateShader("Hidden/Kzo/PlaneShadowCaster") || !ValidateShader("Hidden/Kzo/VolumeShadowCaster") ||
        !ValidateShader(VolumeShadowsShader))
        return;
    _indoorPass = std::make_unique<MeshShadowsIndoorRenderPass>();
    _planePass = std::make_unique<MeshShadowsPlaneRenderPass>();
    _volumePass = std::make_unique<MeshShadowsVolumeRenderPass>();
    _debugPass = std::make_unique<MeshShadowsDebugRenderPass>();
}

void MeshShadowsRenderFeature::AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData& data) {
    if (!_indoorPass)
        return;
    if (_renderIndoor)
        passes.push_back(_indoorPass.get());

    const MeshShadowsMode mode = MeshShadowsManager::Mode();
    if (mode < MeshShadowsMode::PlaneShadows || !data.target->Description().depthStencil)
        return;
    passes.push_back(mode == MeshShadowsMode::VolumeShadows ? _volumePass.get() : _planePass.get());
    if (MeshShadowsManager::DebugDrawing())
        passes.push_back(_debugPass.get());
}

void MeshShadowsRenderFeature::Dispose() {
    _indoorPass = nullptr;
    _planePass = nullptr;
    _volumePass = nullptr;
    _debugPass = nullptr;
}

} // namespace ember::rendering
