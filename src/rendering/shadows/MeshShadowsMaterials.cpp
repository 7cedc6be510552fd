/*
 * Makes the materials for plane and volume shadows on first request and keeps them in one
 * Materials service. A slot that holds null has been tried and had no usable shader, so the lookup
 * is not repeated on later calls. The volume materials share one shader and differ only in stencil
 * read mask, comparison and queue.
 */
#include "rendering/shadows/MeshShadowsMaterials.h"

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "rendering/BaseRenderPass.h"

namespace ember::rendering::MeshShadowsMaterials {
namespace {

struct VolumeSettings {
    float ReadMask;
    CompareFunction Compare;
    int Queue;
};

// By ShadowCasterType. The stencil's top bit marks indoor pixels, and the volumes count in the others.
constexpr VolumeSettings Volumes[] = {
    {128, CompareFunction::Equal, 2001},
    {128, CompareFunction::NotEqual, 2002},
    {255, CompareFunction::Always, 2003},
};
// Leaves bit 128 out of what the volumes write, so counting cannot change the indoor mark.
constexpr float CountMask = 127;

// Empty until it has been tried.
using Slot = std::optional<std::shared_ptr<const Material>>;

struct Materials {
    Slot Plane;
    std::array<Slot, std::size(Volumes)> Volume;
};

std::shared_ptr<Material> CreateMaterial(std::string_view name) {
    const std::string shaderName = "Hidden/Kzo/" + std::string(name);
    return BaseRendererFeature::ValidateShader(shaderName) ? std::make_shared<Material>(Shader::Find(shaderName))
                                                           : nullptr;
}

std::shared_ptr<Material> CreateVolumeMaterial(const VolumeSettings& settings) {
    std::shared_ptr<Material> material = CreateMaterial("VolumeShadowCaster");
    if (material) {
        // With reference 0 and read mask 128, Equal passes where the top bit is clear and NotEqual
        // where it is set.
        material->SetFloat("_StencilRef", 0);
        material->SetFloat("_StencilReadMask", settings.ReadMask);
        material->SetFloat("_StencilWriteMask", CountMask);
        material->SetFloat("_StencilComp", static_cast<float>(settings.Compare));
        material->SetQueue(settings.Queue);
    }
    return material;
}

} // namespace

const std::shared_ptr<const Material>& GetPlaneShadowMaterial() {
    Slot& slot = Engine::Service<Materials>().Plane;
    if (!slot)
        slot = CreateMaterial("PlaneShadowCaster");
    return *slot;
}

const std::shared_ptr<const Material>& GetVolumeShadowMaterial(ShadowCasterType type, Layer layer) {
    // Auto has the value 3, one past the last of the three slots, so it must become Outdoor or
    // Indoor before it serves as an index.
    if (type == ShadowCasterType::Auto)
        type = IndoorLayerMask.Contains(layer) ? ShadowCasterType::Indoor : ShadowCasterType::Outdoor;
    const auto index = static_cast<size_t>(type);
    // The checked access also guards the plain read of Volumes below, as both arrays have the same
    // size.
    Slot& slot = Engine::Service<Materials>().Volume.at(index);
    if (!slot)
        slot = CreateVolumeMaterial(Volumes[index]);
    return *slot;
}

} // namespace ember::rendering::MeshShadowsMaterials
