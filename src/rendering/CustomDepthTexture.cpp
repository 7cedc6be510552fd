#include "rendering/CustomDepthTexture.h"

#include "base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace ember::rendering {
namespace {

constexpr ShaderId CameraDepthTextureId = CustomDepthTextureRenderFeature::CameraDepthTextureName;

constexpr TextureFormat FallBackFormat = TextureFormat::R32Float;
// A reversed depth has tried it first.
constexpr TextureFormat ForwardDepthFallBackFormat = TextureFormat::R16Float;

// By the number of samples that the copy reads.
constexpr std::pair<int, ShaderId> MultisampleKeywords[] = {
    {2, "_DEPTH_MSAA_2"},
    {4, "_DEPTH_MSAA_4"},
    {8, "_DEPTH_MSAA_8"},
};

// Half floats are precise near 0, where a reversed depth puts what is far away.
TextureFormat TargetFormat(const GraphicsDevice& device) {
    return device.ReversedDepth() ? TextureFormat::R16Float : TextureFormat::R16;
}

} // namespace

CustomDepthTextureRenderPass::CustomDepthTextureRenderPass()
    : FullscreenRenderPass(RenderPassEvent::AfterSky, "Hidden/Kzo/CopyCameraDepth") {}

std::optional<TextureFormat> CustomDepthTextureRenderPass::SelectTextureFormat() {
    const GraphicsDevice& device = Rendering().Device();
    for (const TextureFormat format : {TargetFormat(device), FallBackFormat}) {
        if (device.SupportsTarget(format))
            return format;
    }
    if (!device.ReversedDepth() && device.SupportsTarget(ForwardDepthFallBackFormat))
        return ForwardDepthFallBackFormat;
    Log::Error("No suitable texture format found for depth texture! API: {}; GPU: {}", device.Version(), device.Name());
    return std::nullopt;
}

// A camera with a picture of its own, on a device that can sample a target's depth while it draws into the target, is
// given the depth itself, which spares a pass over the whole picture: the shaders that read it come after the opaques
// and before anything writes depth again. Otherwise the depth is copied (a screen may be drawn in the window, whose
// buffers leave it only when sampled), and a device that cannot read samples one by one resolves a multisampled depth
// before the copy samples it.
void CustomDepthTextureRenderPass::Execute(RenderContext&, const RenderingData& data, CommandBuffer& cmd) {
    const GraphicsDevice& device = Rendering().Device();
    if (device.SamplesDepthOfTarget() && data.currentCamera.Target() && data.target->Depth() &&
        data.target->Description().samples <= 1) {
        cmd.SetGlobal(CameraDepthTextureId, data.target->Depth());
        return;
    }
    const int samples = device.SamplesMultisampledTargets() ? data.target->Description().samples : 1;
    for (const auto& [count, keyword] : MultisampleKeywords)
        cmd.SetKeyword(keyword, samples == count);
    cmd.GetTemporaryTarget(CameraDepthTextureId, {.width = data.target->Width(),
                                                  .height = data.target->Height(),
                                                  .format = _format.value(),
                                                  .filter = TextureFilter::Point,
                                                  .samples = samples});
    cmd.SetRenderTarget(CameraDepthTextureId);
    DrawFullscreen(cmd, data);
    cmd.SetRenderTarget(data.target);
}

void ReleaseCustomDepthTextureRenderPass::Execute(RenderContext&, const RenderingData&, CommandBuffer& cmd) {
    cmd.SetGlobal(CameraDepthTextureId, std::shared_ptr<const Texture>());
    cmd.ReleaseTemporaryTarget(CameraDepthTextureId);
}

void CustomDepthTextureRenderFeature::AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData&) {
    if (_copyPass && _copyPass->IsValid())
        passes.insert(passes.end(), {&*_copyPass, &_releasePass});
}

} // namespace ember::rendering
