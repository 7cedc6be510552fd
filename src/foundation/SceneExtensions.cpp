/*
 * Walks the scene tree to collect, find, destroy or re-sort objects. The walks first gather
 * handles into a vector and then act on that copy, so changing the tree does not disturb the loop.
 * A missing child is an error in GetTransform, but an empty handle in the search by dotted path.
 */
#include "foundation/SceneExtensions.h"

#include "engine/render/Renderer.h"
#include "foundation/StringUtils.h"

#include <algorithm>

namespace ember::inline foundation {
namespace {

void GetChildRecursive(std::vector<Handle<SceneObject>>& children, const SceneObject& object) {
    for (const auto& child : object.Children()) {
        // The parent goes in before its subtree, which gives depth-first order: A, A's children,
        // then A's sibling B.
        children.emplace_back(child.get());
        GetChildRecursive(children, *child);
    }
}

// Returns the first match in scene order, then in tree order. Inactive objects are passed over,
// and a scene's root is never a match, because GetAllChildren leaves out the object it starts
// from.
Handle<SceneObject> FindActive(std::string_view name) {
    for (const auto& scene : Scenes().All())
        for (const Handle<SceneObject>& object : TransformExtensions::GetAllChildren(scene->Root()))
            if (object->IsActiveInHierarchy() && object->Name() == name)
                return object;
    return nullptr;
}

} // namespace

namespace TransformExtensions {

SceneObject& GetTransform(const SceneObject& object, std::string_view relativePath) {
    if (relativePath.empty())
        throw ArgumentError("GetTransform has empty path.");
    if (const Handle<SceneObject> found = object.Find(relativePath))
        return *found;
    throw MissingObjectError(R"(Wrong hierarchy of Transform "{0}". Can't get child: "{1}")", object.Name(),
                             relativePath);
}

std::vector<Handle<SceneObject>> GetChildrenFirstLevel(const SceneObject& object) {
    std::vector<Handle<SceneObject>> children;
    for (const auto& child : object.Children())
        children.emplace_back(child.get());
    return children;
}

std::vector<Handle<SceneObject>> GetAllChildren(const SceneObject& object) {
    std::vector<Handle<SceneObject>> children;
    GetChildRecursive(children, object);
    return children;
}

void DestroyChildren(const SceneObject& holder, std::span<const Handle<SceneObject>> excludeList) {
    for (const Handle<SceneObject>& child : GetChildrenFirstLevel(holder))
        if (std::ranges::find(excludeList, child) == excludeList.end())
            child->Destroy();
}

} // namespace TransformExtensions

void GameObjectExtensions::SetSortOrderRecursively(const SceneObject& object, int order) {
    // Renderers on inactive objects are included, so they already have the right order when they
    // are switched on.
    for (const Handle<Renderer>& renderer : object.GetComponentsInChildren<Renderer>(Inactive::Include))
        renderer->SetSortingOrder(order);
}

Handle<SceneObject> GameObjectUtils::Find(std::string_view path) {
    const std::vector<std::string> names = StringUtils::Split(path, ".");
    Handle<SceneObject> found = FindActive(names.front());
    // Only the first active object with the first name is followed: if it lacks the next name,
    // another object of the same name is not tried. An empty name, as in "A..B", ends the search.
    for (size_t i = 1; found && i < names.size(); ++i)
        found = names[i].empty() ? nullptr : found->Find(names[i]);
    return found;
}

} // namespace ember::inline foundation
