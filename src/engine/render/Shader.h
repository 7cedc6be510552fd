#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderState.h"

#include <string>

namespace ember::inline engine {

enum class ShaderStage { Vertex, Fragment };

struct ShaderPass {
    // A number of the stencil state that each draw takes from a property.
    struct StencilBinding {
        enum Field { Compare, Reference, ReadMask, WriteMask };

        Field field;
        ShaderId property;
    };

    ShaderId tag;
    RenderState state;
    std::vector<StencilBinding> stencilBindings;
    std::string code;
};

// A ".glsl" file: passes of GLSL ES 3.00 with their render state, as docs/rendering.md describes. The device compiles
// one variant for each set of keywords that it meets; a keyword is any name that the code tests with #ifdef or defined.
class Shader final : public Asset {
public:
    // The shader with the key "Shaders/" + name; null when there is none.
    static std::shared_ptr<const Shader> Find(std::string_view name);

    int Queue() const { return _queue; }
    const PropertyBlock& Defaults() const { return _defaults; }
    const std::vector<ShaderId>& Keywords() const { return _keywords; }
    int PassCount() const { return static_cast<int>(_passes.size()); }
    // Throws when there is no such pass.
    const ShaderPass& Pass(int index) const;

    // Bit N of `keywords` stands for Keywords()[N].
    std::string Source(int pass, ShaderStage stage, uint32_t keywords, bool skinned) const;

private:
    class Parser;

    void Import(std::string_view bytes, std::string_view extension) override;
    DESCRIBE(Shader, Asset);

    int _queue = RenderQueue::Opaque;
    PropertyBlock _defaults;
    std::vector<ShaderId> _keywords;
    std::vector<std::string> _keywordNames;
    ShaderPass _shared; // What stands before the first pass.
    std::vector<ShaderPass> _passes;
};

} // namespace ember::inline engine
