/*
 * Records a pass's drawing into a command buffer and hands it to the context within one call, and
 * builds what a fullscreen draw needs. StartExecution comes first and can skip the pass. For a
 * fullscreen pass it makes the material and the mesh at the first run and again after Dispose, so
 * DrawFullscreen can count on both.
 */
#include "rendering/BaseRenderPass.h"

#include "base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace ember::rendering {

bool BaseRendererFeature::ValidateShader(std::string_view shaderName) {
    const std::shared_ptr<const Shader> shader = Shader::Find(shaderName);
    if (shader && Rendering().Device().Supports(shader))
        return true;
    Log::Error("Shader \"{}\" {}", shaderName, shader ? "not supported." : "not found.");
    return false;
}

void BaseRenderPass::Execute(RenderContext& context, const RenderingData& data) {
    if (!StartExecution(data))
        return;
    _commands.Clear();
    Execute(context, data, _commands);
    context.Execute(_commands);
    _commands.Clear(); // They would keep their targets alive.
}

FullscreenRenderPass::FullscreenRenderPass(RenderPassEvent event, std::string shaderName)
    : BaseRenderPass(event), _shaderName(std::move(shaderName)) {}

void FullscreenRenderPass::Dispose() {
    _material.reset();
    _fullscreenMesh.reset();
}

bool FullscreenRenderPass::StartExecution(const RenderingData&) {
    if (!_material)
        InitializeMaterial();
    if (!_fullscreenMesh)
        InitializeFullscreenMesh();
    // Only the material can be missing here. As nothing is kept after a failure, the next run
    // looks for the shader again and logs again.
    return _material != nullptr;
}

void FullscreenRenderPass::DrawFullscreen(CommandBuffer& cmd, const RenderingData& data, int pass) const {
    // The mesh's corners are already in clip space, so both matrices must be identity while it is
    // drawn.
    cmd.SetViewProjection(Mat4(1), Mat4(1));
    cmd.DrawMesh(_fullscreenMesh, Mat4(1), _material, pass);
    cmd.SetViewProjection(data.view, data.projection);
}

void FullscreenRenderPass::InitializeMaterial() {
    const std::shared_ptr<const Shader> shader = Shader::Find(_shaderName);
    if (!shader)
        Log::Error("Failed to find shader: {}", _shaderName);
    else if (!Rendering().Device().Supports(shader))
        Log::Error("Shader not supported: {}", _shaderName);
    else
        _material = std::make_shared<Material>(shader);
}

void FullscreenRenderPass::InitializeFullscreenMesh() {
    MeshData data;
    // Clip space ends at 1, halfway along an edge from -1 to 3, where the coordinate running from
    // 0 to 2 is 1.
    data.positions = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}};
    data.uvs[0] = {{0, 0, 0, 0}, {0, 2, 0, 0}, {2, 0, 0, 0}};
    data.indices = {0, 1, 2};
    _fullscreenMesh = std::make_shared<Mesh>("Fullscreen Triangle", std::move(data));
}

} // namespace ember::rendering
