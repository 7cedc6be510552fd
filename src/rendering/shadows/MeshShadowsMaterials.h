#pragma once

#include "engine/scene/Layer.h"

#include <memory>

namespace ember::inline engine {
class Material;
}

// What shadow meshes are drawn with. Each material is made once; one whose shader is unusable stays null.
namespace ember::rendering::MeshShadowsMaterials {

// Which pixels a volume may shade. Auto chooses between the first two by the caster's layer.
enum class ShadowCasterType { Outdoor, Indoor, Mixed, Auto };

constexpr LayerMask IndoorLayerMask{Layer::IndoorObjects};

const std::shared_ptr<const Material>& GetPlaneShadowMaterial();
const std::shared_ptr<const Material>& GetVolumeShadowMaterial(ShadowCasterType type, Layer layer = Layer::Default);

} // namespace ember::rendering::MeshShadowsMaterials
