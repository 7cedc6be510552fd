#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <memory>

namespace ember::inline engine {

// A part of a model that becomes a scene object. Its scale is always one.
struct ModelNode {
    std::string name;
    int parent = -1;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    bool active = true;
    std::optional<Layer> layer;
    std::string material;             // Empty for its parent's.
    std::shared_ptr<const Mesh> mesh; // Null when nothing hangs on it, and for a bone.
};

struct ModelData {
    // The root first, and every parent before its children.
    std::vector<ModelNode> nodes;
    // The nodes that move the root's mesh, the root first; empty unless the model is a figure.
    std::vector<int> bones;
};

// Gives the text of the model with a key, or throws.
using ModelSource = std::function<std::string(const std::string& key)>;

// The model whose "colors" every other model can use.
inline constexpr const char* PaletteKey = "Models/Palette";

// Builds a model from the format of docs/models.md. Throws `InvalidDataError` with file, field and reason.
ModelData ReadModel(const std::string& key, const ModelSource& source);

} // namespace ember::inline engine
