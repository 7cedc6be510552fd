#pragma once

#include "engine/assets/Asset.h"
#include "engine/model/ModelReader.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {

class Material;

// A ".model" file, built into meshes that all its instances share. docs/models.md gives the format.
class Model final : public Asset {
public:
    const std::vector<ModelNode>& Nodes() const { return _data.nodes; }

    // Gives `object` a renderer for the main mesh, and the nodes and bones as children. The material is the lit one
    // unless another is given.
    void BuildOn(SceneObject& object, const Material* material = nullptr) const;

private:
    void Import(std::string_view bytes, std::string_view extension) override;
    DESCRIBE(Model, Asset);

    ModelData _data;
};

// Builds a model on its object while the template is read. A template that includes this one may name another model,
// and handles to the old model's nodes then point at the new nodes of the same paths.
class ModelInstance : public Component {
public:
    const Model* GetModel() const { return _model; }
    void OnAuthored() override;

private:
    const Model* _model = nullptr;
    const Material* _material = nullptr;
    std::vector<Handle<SceneObject>> _builtNodes;
    DESCRIBE(ModelInstance, Component, _model, _material, _builtNodes);
};

} // namespace ember::inline engine
