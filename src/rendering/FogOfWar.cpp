#include "rendering/FogOfWar.h"

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace ember::rendering {
namespace {

constexpr int ApplyPass = 2;
constexpr ShaderId FogNoiseId = "_FogNoise";

struct FogSources {
    std::vector<Handle<IFogOfWarRenderer>> Renderers;
    bool ForceDisableAnimation = false;
};

FogSources& Sources() {
    return Engine::Service<FogSources>();
}

} // namespace

std::shared_ptr<const Texture> FogOfWarSettings::NoiseTexture() const {
    return _noiseTexture ? _noiseTexture->GetTexture() : nullptr;
}

std::shared_ptr<const Texture> FogOfWarSettings::RgbNoiseTexture() const {
    return _rgbNoiseTexture ? _rgbNoiseTexture->GetTexture() : nullptr;
}

FogOfWarRenderPass::FogOfWarRenderPass()
    : FullscreenRenderPass(RenderPassEvent::BeforeTransparents, "Hidden/Kzo/FogOfWar") {}

void FogOfWarRenderPass::Register(const Handle<IFogOfWarRenderer>& renderer) {
    if (renderer)
        Sources().Renderers.push_back(renderer);
}

void FogOfWarRenderPass::Unregister(const Handle<IFogOfWarRenderer>& renderer) {
    std::erase(Sources().Renderers, renderer);
}

void FogOfWarRenderPass::SetForceDisableAnimation(bool disable) {
    Sources().ForceDisableAnimation = disable;
}

bool FogOfWarRenderPass::StartExecution(const RenderingData& data) {
    std::erase_if(Sources().Renderers, [](const auto& renderer) { return !renderer; });
    return !Sources().Renderers.empty() && FullscreenRenderPass::StartExecution(data);
}

void FogOfWarRenderPass::Execute(RenderContext&, const RenderingData& data, CommandBuffer& cmd) {
    UpdateFogMasks(data, cmd);
    ApplyFog(data, cmd);
}

void FogOfWarRenderPass::UpdateFogMasks(const RenderingData& data, CommandBuffer& cmd) {
    bool anyDrawn = false;
    // A copy, since a source may leave from inside the call.
    for (const Handle<IFogOfWarRenderer>& renderer : std::vector(Sources().Renderers)) {
        if (!renderer || !renderer->Settings())
            continue;
        _lowFogStrength.Set(cmd, renderer->Settings()->LowFogStrength());
        anyDrawn |= renderer->UpdateGlobalMask(cmd, {_material, _fullscreenMesh});
    }
    if (anyDrawn) {
        cmd.SetGlobal(FogMaskTools::LocalMaskId, Texture::White());
        cmd.SetRenderTarget(data.target);
        cmd.SetViewProjection(data.view, data.projection);
    }
}

void FogOfWarRenderPass::ApplyFog(const RenderingData& data, CommandBuffer& cmd) {
    cmd.SetViewProjection(Mat4(1), Mat4(1));
    for (const Handle<IFogOfWarRenderer>& renderer : Sources().Renderers) {
        if (!renderer || !renderer->GlobalFogMask() || !renderer->Settings())
            continue;
        // The material is read only when the commands run, so each source's noise goes with its own draw.
        PropertyBlock properties;
        if (const std::shared_ptr<const Texture> noise = renderer->Settings()->NoiseTexture())
            properties.SetTexture(FogNoiseId, noise);
        SendFog(cmd, *renderer);
        cmd.DrawMesh(_fullscreenMesh, Mat4(1), _material, ApplyPass, std::move(properties));
    }
    _globalMap.Set(cmd, Texture::Black());
    cmd.SetViewProjection(data.view, data.projection);
}

void FogOfWarRenderPass::SendFog(CommandBuffer& cmd, const IFogOfWarRenderer& renderer) {
    const FogOfWarSettings& fog = *renderer.Settings();
    _color.Set(cmd, fog.FogColor());
    _globalMap.Set(cmd, renderer.GlobalFogMask());
    _bounds.Set(cmd, renderer.GlobalFogMaskBounds());
    _heightBounds.Set(cmd, Vec4(renderer.GlobalFogHeightBounds(), 0, 0));
    _directLightStrength.Set(cmd, fog.DirectLightStrength());
    _rgbNoise.Set(cmd, fog.RgbNoiseTexture());
    _glitterOffsetSpeed.Set(cmd, fog.GlitterOffsetSpeed());
    _heights.Set(cmd, {fog.MinFogMinHeight(), fog.MinFogMaxHeight(), fog.HighFogMinHeight(), fog.HighFogMaxHeight()});
    _params.Set(cmd, {fog.DownFalloffMinHeight(), fog.DownFalloffMaxHeight(), 0, fog.ShadowPower()});
    _animParams.Set(cmd, Vec4(fog.NoiseScale(), fog.NoiseSpeed(), fog.HeightsAnimationWeight()));
    _useCellHeights.Set(cmd, fog.UseCellHeights());
    _useDownFalloff.Set(cmd, fog.UseDownFalloff());
    _useAnimation.Set(cmd, fog.UseAnimation() && !Sources().ForceDisableAnimation);
}

void FogOfWarRenderFeature::AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData&) {
    if (_renderPass)
        passes.push_back(&*_renderPass);
}

} // namespace ember::rendering
