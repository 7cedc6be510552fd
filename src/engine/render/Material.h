#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/PropertyBlock.h"

#include <optional>

namespace ember::inline engine {

class Shader;

// A shader with values for it. Content's materials are shared by all who name them, so to change one for a single
// object use the renderer's property block, or `make_shared<Material>(original)`.
class Material final : public Asset, public ShaderInputs {
public:
    Material() = default;
    // Throws when there is no shader.
    explicit Material(std::shared_ptr<const Shader> shader);

    static std::shared_ptr<Material> Load(std::string_view key);

    const std::shared_ptr<const Shader>& GetShader() const { return _shader; }
    // The shader's, unless it has been set.
    int Queue() const;
    void SetQueue(int queue) { _queue = queue; }

private:
    void Read(ContentReader& reader, const JsonValue& json) override;
    void ReadMember(std::string_view name, const JsonValue& json);
    DESCRIBE(Material, Asset);

    std::shared_ptr<const Shader> _shader;
    std::optional<int> _queue;
};

} // namespace ember::inline engine
