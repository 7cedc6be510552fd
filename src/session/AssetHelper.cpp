/*
 * Loads assets, templates and scenes as tasks. Loads by reference meet in one table of tasks,
 * keyed by asset: the first caller starts the load and later ones wait for the same task or take
 * its result. Template copies are built on top of that.
 */
#include "session/AssetHelper.h"

#include "engine/Engine.h"
#include "engine/Waits.h"
#include "engine/scene/SceneManager.h"

#include <unordered_map>

namespace ember::session::AssetHelper {
namespace {

struct SharedLoads {
    // Ended tasks stay here, which is how a later caller gets the same asset or the same failure.
    std::unordered_map<std::string, Task<Asset*>> byKey;
};

} // namespace

Task<> InitializeAsync() {
    Assets().LoadTheme();
    co_return;
}

Task<Asset*> LoadShared(AssetKey reference, CancellationToken token) {
    auto& loads = Engine::Service<SharedLoads>().byKey;
    const bool shared = loads.contains(reference.Key());
    // Started without the caller's token, since others may come to wait for the same load.
    if (!shared)
        loads.emplace(reference.Key(), Assets().LoadAsync(reference.Key()));
    const Task<Asset*> load = loads.at(reference.Key());
    // One that has ended answers at once: there is no wait for the token to end.
    if (shared && !load.IsPending())
        co_return load.Result();
    co_return co_await WithCancellation(load, token);
}

Task<Template*> LoadTemplate(const AssetRef<Template>& reference, const CancellationToken& token) {
    return LoadAssetAsyncByRef(reference, token);
}

Task<Handle<SceneObject>> InstantiateTemplateAsync(AssetRef<Template> reference, Handle<SceneObject> parent,
                                                   CancellationToken token) {
    // Noted before the wait: a parent that was empty from the start is allowed, one that vanishes
    // during the load is not.
    const bool hadParent = static_cast<bool>(parent);
    const Template* source = co_await LoadTemplate(reference, token);
    if (hadParent && !parent)
        throw CancelledError();
    co_return source->Instantiate(parent);
}

Task<Handle<Scene>> LoadSceneAsync(std::string key, LoadMode mode, CancellationToken token) {
    co_await NextFrame(token);
    co_return Scenes().Load(Assets().Load<Template>(key), mode);
}

} // namespace ember::session::AssetHelper
