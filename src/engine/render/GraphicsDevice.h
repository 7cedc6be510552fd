#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Picture.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderState.h"
#include "engine/render/Texture.h"

#include <optional>
#include <span>
#include <string>

namespace ember::inline engine {

class Shader;

// What to clear a target to. A value left out stays as it is.
struct ClearValues {
    std::optional<Color> background;
    std::optional<float> depth;
    std::optional<std::uint8_t> stencil;
    std::optional<Rect> within; // Only these pixels; the rest of the target keeps what it holds.
};

// One draw with everything looked up. It borrows all that it names.
struct DrawCall {
    const std::shared_ptr<const Mesh>& geometry;
    IndexRange range; // Lies within the mesh.
    const std::shared_ptr<const Shader>& program;
    int pass;
    std::uint32_t keywords; // Bit N stands for the shader's keyword N.
    RenderState state;
    std::optional<Rect> scissor;
    const Mat4& objectToWorld;
    std::span<const Mat4> bones;                // From the mesh's space to the world, in place of ObjectToWorld.
    std::array<const PropertyBlock*, 4> values; // The first that has a uniform gives it. May hold nulls.

    const ShaderValue* Find(ShaderId id) const;
};

// What the render system draws with: GL ES on a desktop, a notebook in tests. A device keeps its own copy of each
// mesh, texture and shader that it has used, and drops it some time after the original has gone.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual std::string Name() const = 0;
    virtual std::string Version() const = 0;
    // Whether the format can be drawn into and then sampled.
    virtual bool SupportsTarget(TextureFormat format) const = 0;
    // Whether depth runs from 1 at the near plane to 0 at the far one.
    virtual bool ReversedDepth() const { return false; }
    // Whether a shader can read the samples of a multisampled target one by one. GL ES 3.0 cannot.
    virtual bool SamplesMultisampledTargets() const { return false; }
    // Whether a draw into a target that is not multisampled can sample that target's own depth, as long as it neither
    // tests nor writes depth or stencil.
    virtual bool SamplesDepthOfTarget() const { return false; }
    // Whether every pass compiles with no keyword on. The compiler's complaints are logged.
    virtual bool Supports(const std::shared_ptr<const Shader>& shader) = 0;
    // Makes the target now instead of at its first use, to learn whether it can be made.
    virtual bool Create(const std::shared_ptr<RenderTexture>& target) = 0;

    virtual void SetTarget(const std::shared_ptr<RenderTexture>& target) = 0;
    virtual void Clear(const ClearValues& values) = 0;
    virtual void Draw(const DrawCall& call) = 0;

    // These three leave no target set.
    virtual void Copy(const std::shared_ptr<RenderTexture>& from, const std::shared_ptr<RenderTexture>& to) = 0;
    virtual Picture ReadPixels(const std::shared_ptr<RenderTexture>& target) = 0;
    // Ends a frame with its picture in the window's back buffer: copied there, or drawn there already by a device
    // that draws a screen of the window's size straight into the window.
    virtual void Present(const std::shared_ptr<RenderTexture>& screen) = 0;
};

inline const ShaderValue* DrawCall::Find(ShaderId id) const {
    for (const PropertyBlock* block : values) {
        if (const ShaderValue* value = block ? block->Find(id) : nullptr)
            return value;
    }
    return nullptr;
}

} // namespace ember::inline engine
