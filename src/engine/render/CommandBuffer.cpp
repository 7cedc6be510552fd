/*
 * Records each call as one value at the end of a list, in call order, and draws nothing itself.
 * Order matters when the list is run, since settings and targets are commands of their own beside
 * the draws.
 */
#include "engine/render/CommandBuffer.h"

namespace ember::inline engine {

void CommandBuffer::SetGlobal(ShaderId id, ShaderValue value) {
    // The value is kept in the list, so a later call with the same id adds a second command and
    // leaves this one as it was.
    _commands.push_back(RenderCommand::SetGlobal{id, std::move(value)});
}

void CommandBuffer::SetKeyword(ShaderId keyword, bool enabled) {
    _commands.push_back(RenderCommand::SetKeyword{keyword, enabled});
}

void CommandBuffer::SetViewProjection(const Mat4& view, const Mat4& projection) {
    _commands.push_back(RenderCommand::SetViewProjection{view, projection});
}

void CommandBuffer::SetRenderTarget(RenderTargetId target) {
    _commands.push_back(RenderCommand::SetTarget{std::move(target)});
}

void CommandBuffer::SetScissor(std::optional<Rect> pixels) {
    // An empty rectangle option is recorded too, as the command that lifts the limit.
    _commands.push_back(RenderCommand::SetScissor{pixels});
}

void CommandBuffer::ClearRenderTarget(const ClearValues& values) {
    _commands.push_back(RenderCommand::Clear{values});
}

void CommandBuffer::GetTemporaryTarget(ShaderId id, const TextureDescription& description) {
    _commands.push_back(RenderCommand::GetTemporary{id, description});
}

void CommandBuffer::ReleaseTemporaryTarget(ShaderId id) {
    _commands.push_back(RenderCommand::ReleaseTemporary{id});
}

void CommandBuffer::CopyTexture(RenderTargetId from, RenderTargetId to) {
    _commands.push_back(RenderCommand::Copy{std::move(from), std::move(to)});
}

void CommandBuffer::DrawMesh(std::shared_ptr<const Mesh> mesh, const Mat4& objectToWorld,
                             std::shared_ptr<const Material> material, int pass, PropertyBlock properties,
                             IndexRange range) {
    // The shared pointers keep the mesh and material alive until the list is cleared or destroyed.
    _commands.push_back(RenderCommand::DrawMesh{std::move(mesh), objectToWorld, std::move(material), pass,
                                                std::move(properties), range});
}

} // namespace ember::inline engine
