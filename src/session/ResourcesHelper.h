#pragma once

#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/Template.h"

// Content that is needed inside the call, by its path in the content folder.
namespace ember::session::ResourcesHelper {

void ReportMissingAsset(std::string_view path);

// Null when there is no such asset, or it is not a `T`. A mistake inside it still throws.
template <class T>
T* LoadAssetSafe(std::string_view path) {
    return Assets().Contains(path) ? dynamic_cast<T*>(&Assets().Load(path)) : nullptr;
}

// The same, with an error in the log.
template <class T>
T* LoadAsset(std::string_view path) {
    T* asset = LoadAssetSafe<T>(path);
    if (!asset)
        ReportMissingAsset(path);
    return asset;
}

// Every `T` in a folder and below it, in the order of their keys.
template <class T = Asset>
std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> assets;
    for (const std::string& key : Assets().Keys(folder + "/")) {
        if (T* asset = LoadAssetSafe<T>(key))
            assets.push_back(asset);
    }
    return assets;
}

// Throws for an empty path and for one with no template.
Handle<SceneObject> InstantiatePrefab(std::string_view path, const Handle<SceneObject>& parent = {});

template <class T>
Handle<T> InstantiatePrefab(std::string_view path, const Handle<SceneObject>& parent = {}) {
    return InstantiatePrefab(path, parent)->GetComponent<T>();
}

// From "Prefabs/UI".
Handle<SceneObject> InstantiateUIPrefab(const std::string& name, const Handle<SceneObject>& parent = {});

// Copies of a live object or of a template's root. The copy's hooks run before it is moved to its place in the world.
Handle<SceneObject> Instantiate(const SceneObject& source, const Handle<SceneObject>& parent = {},
                                Keep keep = Keep::Local);
Handle<SceneObject> Instantiate(const SceneObject& source, Vec3 position, Quat rotation,
                                const Handle<SceneObject>& parent = {});

// Copies the component's object, and gives the copy's `T`.
template <std::derived_from<Component> T>
Handle<T> Instantiate(const T& source, const Handle<SceneObject>& parent = {}, Keep keep = Keep::Local) {
    return Instantiate(source.Owner(), parent, keep)->template GetComponent<T>();
}

} // namespace ember::session::ResourcesHelper
