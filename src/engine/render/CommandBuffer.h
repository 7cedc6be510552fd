#pragma once

#include "engine/render/GraphicsDevice.h"

#include <variant>

namespace ember::inline engine {

class Material;

// A render texture itself, or the name of a temporary one.
using RenderTargetId = std::variant<std::shared_ptr<RenderTexture>, ShaderId>;

namespace RenderCommand {
struct SetGlobal {
    ShaderId id;
    ShaderValue value;
};
struct SetKeyword {
    ShaderId keyword;
    bool enabled;
};
struct SetViewProjection {
    Mat4 view;
    Mat4 projection;
};
struct SetTarget {
    RenderTargetId target;
};
struct SetScissor {
    std::optional<Rect> pixels;
};
struct Clear {
    ClearValues values;
};
struct GetTemporary {
    ShaderId id;
    TextureDescription description;
};
struct ReleaseTemporary {
    ShaderId id;
};
struct Copy {
    RenderTargetId from;
    RenderTargetId to;
};
struct DrawMesh {
    std::shared_ptr<const Mesh> geometry;
    Mat4 objectToWorld;
    std::shared_ptr<const Material> surface;
    int pass;
    PropertyBlock properties;
    IndexRange range;
};

using Any = std::variant<SetGlobal, SetKeyword, SetViewProjection, SetTarget, SetScissor, Clear, GetTemporary,
                         ReleaseTemporary, Copy, DrawMesh>;
} // namespace RenderCommand

// A list of things to draw and set, run later by RenderContext::Execute. Tests read it instead.
// Meshes and materials are read when the list runs, not when it is recorded.
class CommandBuffer {
public:
    void SetGlobal(ShaderId id, ShaderValue value);
    void SetGlobalColor(ShaderId id, Color value) { SetGlobal(id, value.ToVec4()); }
    void SetKeyword(ShaderId keyword, bool enabled);
    void SetViewProjection(const Mat4& view, const Mat4& projection);

    // Also lifts the scissor.
    void SetRenderTarget(RenderTargetId target);
    // Limits draws to a rectangle of the target's pixels, y up. Nothing lifts the limit.
    void SetScissor(std::optional<Rect> pixels);
    void ClearRenderTarget(const ClearValues& values);
    // Borrows a target and binds it as the global texture of that name, until released or the frame ends.
    void GetTemporaryTarget(ShaderId id, const TextureDescription& description);
    // Harmless when there is none of that name.
    void ReleaseTemporaryTarget(ShaderId id);
    void CopyTexture(RenderTargetId from, RenderTargetId to);

    void DrawMesh(std::shared_ptr<const Mesh> mesh, const Mat4& objectToWorld, std::shared_ptr<const Material> material,
                  int pass = 0, PropertyBlock properties = {}, IndexRange range = {});

    const std::vector<RenderCommand::Any>& Commands() const { return _commands; }
    void Clear() { _commands.clear(); }

private:
    std::vector<RenderCommand::Any> _commands;
};

} // namespace ember::inline engine
