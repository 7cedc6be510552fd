/*
 * Reads a model into nodes and builds them as scene objects. BuildOn walks the nodes in their
 * stored order, node 0 being the object it is given, and then attaches bones and renderers.
 * ModelInstance runs it on its owner after destroying the nodes of its earlier build.
 */
#include "engine/model/Model.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/model/NodeLinks.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace ember::inline engine {
namespace {

template <class T>
T& RendererOf(SceneObject& object) {
    if (const Handle<T> renderer = object.GetComponent<T>())
        return *renderer;
    if (object.GetComponent<MeshRenderer>())
        throw InvalidDataError("a model with bones cannot replace one without");
    return *object.AddComponent<T>();
}

} // namespace

void Model::Import(std::string_view, std::string_view) {
    try {
        _data = ReadModel(Key(), [](const std::string& key) {
            // A palette that is not in the catalogue reads as an empty object, so a model can do
            // without one.
            return key == PaletteKey && !Assets().Contains(key) ? "{}" : Assets().ReadBytes(key);
        });
    } catch (const InvalidDataError& error) {
        throw ContentError(error.what());
    }
    // Checked at import, a wrong material is reported with the name of its node, before BuildOn
    // tries to load it.
    for (const ModelNode& node : _data.nodes) {
        if (!node.material.empty() && !Assets().Contains(node.material))
            throw InvalidDataError("{}: material: there is no asset \"{}\"", node.name, node.material);
    }
}

void Model::BuildOn(SceneObject& object, const Material* material) const {
    std::vector<Handle<SceneObject>> objects{&object};
    std::vector<std::shared_ptr<const Material>> materials{material ? SharedFrom(material)
                                                                    : Material::Load("Materials/Lit")};
    // A parent must come before its children, because both lists are read at node.parent while
    // they grow. Entry i in each belongs to node i.
    for (const ModelNode& node : std::span(_data.nodes).subspan(1)) {
        const Handle<SceneObject> child = SceneObject::Create(node.name, objects[node.parent]);
        child->SetLocalPosition(node.position);
        child->SetLocalRotation(node.rotation);
        child->SetLayer(node.layer.value_or(objects[node.parent]->GetLayer()));
        child->SetActive(node.active);
        objects.push_back(child);
        materials.push_back(node.material.empty() ? materials[node.parent] : Material::Load(node.material));
    }

    // Bones come before meshes: had the loop below already added a plain MeshRenderer, RendererOf
    // would refuse to add the skinned one.
    if (!_data.bones.empty()) {
        std::vector<Handle<SceneObject>> bones;
        for (const int node : _data.bones)
            bones.push_back(objects[node]);
        RendererOf<SkinnedMeshRenderer>(object).SetBones(std::move(bones));
    }
    // A node is drawn in its model's turn, so that a ring of a blot laid on the ground still comes after the ground.
    for (size_t i = 0; i < objects.size(); ++i) {
        // An object that already has a renderer is given this node's mesh even if that is null, so
        // the mesh of an earlier model does not linger.
        if (_data.nodes[i].mesh || objects[i]->GetComponent<MeshRenderer>()) {
            MeshRenderer& renderer = RendererOf<MeshRenderer>(*objects[i]);
            renderer.SetMesh(_data.nodes[i].mesh);
            renderer.SetMaterial(materials[i]);
            if (i > 0)
                renderer.TakeOrderOf(&object);
        }
    }
}

void ModelInstance::OnAuthored() {
    const std::vector<Handle<SceneObject>> oldNodes = std::exchange(_builtNodes, {});
    std::optional<NodeLinks> links;
    // The links are made while the old nodes still exist, and restored once the new ones are
    // built.
    if (!oldNodes.empty())
        links.emplace(Owner());
    for (const Handle<SceneObject>& node : oldNodes) {
        if (node)
            node->DestroyNow();
    }
    if (!_model)
        return;
    // Only children past this count come from the build. The owner's other children stay out of
    // _builtNodes, and so are not destroyed by the next one.
    const int before = Owner().ChildCount();
    _model->BuildOn(Owner(), _material);
    for (int i = before; i < Owner().ChildCount(); ++i)
        _builtNodes.push_back(Owner().Child(i));
    if (links)
        links->Restore();
}

} // namespace ember::inline engine
