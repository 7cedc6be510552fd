#pragma once

#include "engine/scene/SceneManager.h"

#include <span>

// Searches that name what is missing, for places where that means a broken template, and walks over whole trees.
namespace ember::inline foundation {

// Marks an object that its author keeps on a grid. It does nothing in the game.
class ObjectSnapping final : public Component {
    DESCRIBE(ObjectSnapping, Component);
};

namespace TransformExtensions {

// The object at a path of names below `object`. Throws when there is none.
SceneObject& GetTransform(const SceneObject& object, std::string_view relativePath);

template <class T>
Handle<T> GetComponentSafe(const SceneObject& object) {
    if (Handle<T> component = object.GetComponent<T>())
        return component;
    throw MissingObjectError(" Can't get component: {} on GameObject: {}", DiagnosticName(typeid(T)), object.Name());
}

template <class T>
Handle<T> GetComponentSafe(const Component& neighbour) {
    if (Handle<T> component = neighbour.GetComponent<T>())
        return component;
    throw MissingObjectError(" Can't get component: {} on Transform: {}", DiagnosticName(typeid(T)),
                             neighbour.Owner().Name());
}

template <class T>
Handle<T> GetComponentInChild(const SceneObject& object, std::string_view relativePath) {
    if (Handle<T> component = GetTransform(object, relativePath).GetComponent<T>())
        return component;
    throw MissingObjectError(R"(Child "{0}" of transform "{1}" has no component of {2}.)", relativePath, object.Name(),
                             DiagnosticName(typeid(T)));
}

// Copies, so that a loop over them may add or move children. In the second, each child is followed by its own.
std::vector<Handle<SceneObject>> GetChildrenFirstLevel(const SceneObject& object);
std::vector<Handle<SceneObject>> GetAllChildren(const SceneObject& object);

// At the end of the frame.
void DestroyChildren(const SceneObject& holder, std::span<const Handle<SceneObject>> excludeList = {});

} // namespace TransformExtensions

namespace GameObjectExtensions {

// A copy beside the original, or at the top of the active scene.
inline Handle<SceneObject> Clone(const SceneObject& object, bool clonePlaceInHiarachy = true) {
    return object.Clone(clonePlaceInHiarachy ? object.Parent() : nullptr);
}

template <std::derived_from<Component> T>
Handle<T> Clone(const T& component, bool clonePlaceInHiarachy = true) {
    return Clone(component.Owner(), clonePlaceInHiarachy)->template GetComponent<T>();
}

template <class T>
Handle<T> GetOrAddComponent(SceneObject& object) {
    const Handle<T> component = object.GetComponent<T>();
    return component ? component : object.AddComponent<T>();
}

// Of every renderer on or below the object.
void SetSortOrderRecursively(const SceneObject& object, int order);

// Keeps the component's object across scene loads.
template <class T>
Handle<T> DontDestroyLobbyCoreOnLoad(Handle<T> component) {
    Scenes().KeepAcrossLoads(component->Owner());
    return component;
}

} // namespace GameObjectExtensions

namespace GameObjectUtils {

// By names joined with dots: an active object anywhere, then a child of it, and so on. Empty when one is missing.
Handle<SceneObject> Find(std::string_view path);

} // namespace GameObjectUtils

namespace SceneExtensions {

// The first among the scene's active objects, or an empty handle.
template <class T>
Handle<T> TryFindComponent(const Scene& scene) {
    return scene.Root().GetComponentInChildren<T>();
}

// The first in any loaded scene. Throws when there is none.
template <class T>
Handle<T> RequireInScene() {
    if (Handle<T> component = Scenes().FindComponent<T>())
        return component;
    throw InvalidDataError("The scene \"{}\" has no {}", Scenes().ActiveScene().Name(), DiagnosticName(typeid(T)));
}

} // namespace SceneExtensions

} // namespace ember::inline foundation
