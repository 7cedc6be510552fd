#pragma once

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Template.h"

namespace ember::inline engine {
class Scene;
enum class LoadMode;
} // namespace ember::inline engine

// The game's way to fetch content without stalling a frame. An asset that is loaded already arrives inside the call.
// Failures reach the caller unlogged, and a token ends only its own caller's wait. Results are never null.
namespace ember::session::AssetHelper {

// Reads what all content shares, so that a mistake in it stops the start-up and not the first screen.
Task<> InitializeAsync();

template <class T>
Task<T*> LoadAssetAsync(std::string key, CancellationToken token = {}) {
    return Assets().LoadAsync<T>(std::move(key), std::move(token));
}

// All who ask for one reference share one load, and its failure too: it is not tried again.
Task<Asset*> LoadShared(AssetKey reference, CancellationToken token = {});

template <class T>
Task<T*> LoadAssetAsyncByRef(AssetRef<T> reference, CancellationToken token = {}) {
    co_return &CheckedCast<T>(*co_await LoadShared(reference, token));
}

Task<Template*> LoadTemplate(const AssetRef<Template>& reference, const CancellationToken& token = {});

// The copy keeps the template's placement, relative to `parent`. If the parent is destroyed while the template loads,
// the task ends cancelled and nothing is made.
Task<Handle<SceneObject>> InstantiateTemplateAsync(AssetRef<Template> reference, Handle<SceneObject> parent,
                                                   CancellationToken token = {});

// Both give the copy's `T`, which is empty when its root has none.
template <class T>
Task<Handle<T>> InstantiateAsync(AssetRef<Template> reference, Handle<SceneObject> parent,
                                 CancellationToken token = {}) {
    const Handle<SceneObject> copy = co_await InstantiateTemplateAsync(reference, parent, token);
    co_return copy->GetComponent<T>();
}

template <class T>
Task<Handle<T>> InstantiateAsync(std::string key, CancellationToken token = {}) {
    const Template* source = co_await LoadAssetAsync<Template>(key, token);
    co_return source->Instantiate<T>();
}

// Always takes a frame, so that no scene is unloaded under the code that asks for the next.
Task<Handle<Scene>> LoadSceneAsync(std::string key, LoadMode mode, CancellationToken token = {});

} // namespace ember::session::AssetHelper
