#include "rendering/CustomDepthTexture.h"

#include "base/Log.h"
#include "engine/render/RenderSystem.h"

namespace ember::rendering {
namespace {

constexpr ShaderId CameraDepthTextureId = CustomDepthTextureRenderFeature::CameraDepthTextureName;

constexpr TextureFormat TargetFormat = TextureFormat::R16;
constexpr TextureFormat FallBackFormat = TextureFormat::R32Float;
constexpr TextureFormat ForwardDepthFallBackFormat = TextureFormat::R16Float;

} // namespace

CustomDepthTextureRenderPass::CustomDepthTextureRenderPass()
    : FullscreenRenderPass(RenderPassEvent::AfterSky, "Hidden/Kzo/CopyCameraDepth") {}

std::optional<TextureFormat> CustomDepthTextureRenderPass::SelectTextureFormat() {
    const GraphicsDevice& device = Rendering().Device();
    for (const TextureFormat format : {TargetFormat, FallBackFormat, ForwardDepthFallBackFormat}) {
        if (device.SupportsTarget(format))
            return format;
    }
    Log::Error("No suitable texture format found for depth texture! API: {}; GPU: {}", device.Version(), device.Name());
    return std::nullopt;
}

// Multisampled depth is resolved before it is sampled, so the copy always has one sample.
void CustomDepthTextureRenderPass::Execute(RenderContext&, const RenderingData& data, CommandBuffer& cmd) {
    cmd.GetTemporaryTarget(CameraDepthTextureId, {.width = data.target->Width(),
                                                  .height = data.target->Height(),
                                                  .format = _format.value(),
                                                  .filter = TextureFilter::Point});
    cmd.SetRenderTarget(CameraDepthTextureId);
    DrawFullscreen(cmd, data);
    cmd.SetRenderTarget(data.target);
}

void ReleaseCustomDepthTextureRenderPass::Execute(RenderContext&, const RenderingData&, CommandBuffer& cmd) {
    cmd.ReleaseTemporaryTarget(CameraDepthTextureId);
}

void CustomDepthTextureRenderFeature::AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData&) {
    if (_copyPass && _copyPass->IsValid())
        passes.insert(passes.end(), {&*_copyPass, &_releasePass});
}

} // namespace ember::rendering
