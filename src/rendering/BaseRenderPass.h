#pragma once

#include "engine/render/RenderPass.h"

namespace ember::rendering {

class BaseRendererFeature : public RendererFeature {
public:
    // Whether there is such a shader and the device can run it. Logs an error if not.
    static bool ValidateShader(std::string_view shaderName);

    DESCRIBE(BaseRendererFeature, RendererFeature);
};

// A pass that records commands, which run when it returns. What it draws through the context is drawn before them.
class BaseRenderPass : public RenderPass {
public:
    using RenderPass::RenderPass;

    void Execute(RenderContext& context, const RenderingData& data) final;
    // A pass that runs again makes anew what it has released.
    virtual void Dispose() {}

protected:
    // False skips the pass for this camera.
    virtual bool StartExecution(const RenderingData&) { return true; }
    virtual void Execute(RenderContext& context, const RenderingData& data, CommandBuffer& cmd) = 0;

private:
    CommandBuffer _commands;
};

// A pass that draws one shader over the whole target. It is skipped, with an error, if the shader cannot be used.
class FullscreenRenderPass : public BaseRenderPass {
public:
    FullscreenRenderPass(RenderPassEvent event, std::string shaderName);

    void Dispose() override;

protected:
    bool StartExecution(const RenderingData& data) override;
    // Leaves the camera's matrices set.
    void DrawFullscreen(CommandBuffer& cmd, const RenderingData& data, int pass = 0) const;

    std::shared_ptr<Material> _material;
    // One triangle that covers clip space, with texture coordinates from 0 to 1 across it.
    std::shared_ptr<const Mesh> _fullscreenMesh;

private:
    void InitializeMaterial();
    void InitializeFullscreenMesh();

    std::string _shaderName;
};

} // namespace ember::rendering
