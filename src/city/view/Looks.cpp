/*
 * Builds the visible part of a city object from a model or a template, adds fittings to its nodes
 * by name, and measures it. Nodes gives the walk that both the layers and the fittings rely on.
 */
#include "city/view/Looks.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/model/Model.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"

namespace ember::city::Looks {
namespace {

constexpr char FittingsFolder[] = "City/Fittings/";

// Like a model's nodes, what names no layer of its own takes its parent's.
Handle<SceneObject> InstantiateInLayer(const Template& source, const Handle<SceneObject>& parent) {
    const Handle<SceneObject> copy = source.Instantiate(parent);
    // Parents come before their children in this list, so a layer passes down a whole chain of
    // default nodes in one go. The copy's root takes the layer of the parent given.
    for (const Handle<SceneObject>& node : Nodes(*copy)) {
        if (node->GetLayer() == Layer::Default)
            node->SetLayer(node->Parent()->GetLayer());
    }
    return copy;
}

void AddMeshBounds(const SceneObject& object, const Mat4& worldToRoot, std::optional<Bounds>& total) {
    if (const auto renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->GetMesh()) {
        const Bounds bounds = renderer->GetMesh()->GetBounds().Transformed(worldToRoot * object.LocalToWorld());
        // The first mesh starts the total with its own box, so the root's origin is not drawn in
        // needlessly.
        total.emplace(total.value_or(bounds)).Encapsulate(bounds);
    }
    for (const auto& child : object.Children()) {
        // An inactive child is left out with all that is under it; the root's own state is not
        // asked.
        if (child->IsActiveSelf())
            AddMeshBounds(*child, worldToRoot, total);
    }
}

} // namespace

Handle<SceneObject> Instantiate(const Asset& look, const Handle<SceneObject>& parent) {
    if (const auto* model = dynamic_cast<const Model*>(&look)) {
        const Handle<SceneObject> object = SceneObject::Create(look.Name(), parent);
        model->BuildOn(*object);
        return object;
    }
    const auto* source = dynamic_cast<const Template*>(&look);
    if (!source)
        throw ContentError("{}: a look must be a model or a template", look.Key());
    const Handle<SceneObject> object = InstantiateInLayer(*source, parent);
    object->SetLocalPosition(Vec3(0));
    object->SetLocalRotation(Quat(1, 0, 0, 0));
    object->SetLocalScale(Vec3(1));
    return object;
}

void AddFittings(SceneObject& look) {
    // The list is complete before anything is added, so fittings don't get fittings of their own.
    for (const Handle<SceneObject>& node : Nodes(look)) {
        const std::string key = FittingsFolder + std::string(KindOf(node->Name()));
        if (node != &look && Assets().Contains(key))
            InstantiateInLayer(Assets().Load<Template>(key), node);
    }
}

std::vector<Handle<SceneObject>> Nodes(SceneObject& root) {
    std::vector<Handle<SceneObject>> nodes{&root};
    // Goes by index because the list grows as it is walked, which would invalidate iterators.
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& child : nodes[i]->Children())
            nodes.emplace_back(child.get());
    }
    return nodes;
}

std::string_view KindOf(std::string_view name) {
    // "Lamp12" gives "Lamp". For a name of digits alone the search finds nothing, and adding 1
    // wraps to 0, giving an empty kind.
    return name.substr(0, name.find_last_not_of("0123456789") + 1);
}

Bounds LocalBounds(const SceneObject& root) {
    std::optional<Bounds> total;
    AddMeshBounds(root, root.WorldToLocal(), total);
    // Without a mesh the result is an empty box at the root's origin.
    return total.value_or(Bounds{Vec3(0), Vec3(0)});
}

} // namespace ember::city::Looks
