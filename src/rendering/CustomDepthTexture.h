#pragma once

#include "rendering/BaseRenderPass.h"

// Gives the shaders after the opaques the camera's depth as "_CameraDepthTexture": the depth itself on a device that
// can sample it while drawing into the target, else a copy.
namespace ember::rendering {

class CustomDepthTextureRenderPass final : public FullscreenRenderPass {
public:
    CustomDepthTextureRenderPass();

    // False when the device can draw into none of the formats that would hold depth.
    bool IsValid() const { return _format.has_value(); }

private:
    static std::optional<TextureFormat> SelectTextureFormat();
    void Execute(RenderContext& context, const RenderingData& data, CommandBuffer& cmd) override;

    std::optional<TextureFormat> _format = SelectTextureFormat();
};

class ReleaseCustomDepthTextureRenderPass final : public BaseRenderPass {
public:
    ReleaseCustomDepthTextureRenderPass() : BaseRenderPass(RenderPassEvent::AfterRendering) {}

private:
    void Execute(RenderContext& context, const RenderingData& data, CommandBuffer& cmd) override;
};

class CustomDepthTextureRenderFeature final : public BaseRendererFeature {
public:
    static constexpr ShaderId CameraDepthTextureName = "_CameraDepthTexture";

    void Create() override { _copyPass.emplace(); }
    void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData& data) override;
    void Dispose() override { _copyPass.reset(); }

private:
    DESCRIBE(CustomDepthTextureRenderFeature, BaseRendererFeature);

    std::optional<CustomDepthTextureRenderPass> _copyPass;
    ReleaseCustomDepthTextureRenderPass _releasePass;
};

} // namespace ember::rendering
