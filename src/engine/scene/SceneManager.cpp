/*
 * Holds the loaded scenes, calls the per-frame hooks and carries out destruction. An enabled
 * component waits in _scheduled until the next Run, which starts it and puts it on the lists of
 * the hooks it uses. Destruction is requested with DestroyLater and done in DestroyPending, which
 * goes on until nothing more is due. What has died is held in _remains until that pass ends, so
 * code still running on it keeps valid memory. Loading leaves the first scene alone, as it holds
 * what is kept across loads.
 */
#include "engine/scene/SceneManager.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/FrameTime.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace ember::inline engine {
namespace {

// The per-frame hooks that each concrete class leaves to the base, as its first instance to run them found: a new
// component is kept off those lists, instead of joining them only to be dropped after one call. No override of a hook
// calls the base's, so what one instance leaves, all of its class leave.
std::unordered_map<const std::type_info*, uint8_t>& UnusedHooksOfClass() {
    static std::unordered_map<const std::type_info*, uint8_t> unused;
    return unused;
}

} // namespace

Scene::Scene(std::string name) : _root(std::make_shared<SceneObject>(std::move(name))) {
    _root->_scene = this;
    // The root has no parent to take its activity from, so it is marked active by hand.
    _root->_activeInHierarchy = true;
}

SceneManager& Scenes() {
    return Engine::Service<SceneManager>();
}

SceneManager::SceneManager() : _scenes{std::make_shared<Scene>("Kept")} {}

Handle<Scene> SceneManager::Load(const Template& source, LoadMode mode) {
    // Copied before the old scenes are unloaded, so a copy that throws leaves them in place.
    const std::shared_ptr<SceneObject> copy = source.Root().CopyTree();
    while (mode == LoadMode::Single && _scenes.size() > 1)
        Unload(_scenes.back().get());

    const std::shared_ptr<Scene> scene = _scenes.emplace_back(std::make_shared<Scene>(source.Name()));
    if (mode == LoadMode::Single)
        _active = scene.get();

    // The whole scene is in place before its first hook runs.
    SceneObject& root = scene->Root();
    root._children = std::exchange(copy->_children, {});
    for (const std::shared_ptr<SceneObject>& object : root._children)
        object->_parent = &root;
    SceneObject::HierarchyChanged();
    SceneObject::ComponentList components;
    for (const std::shared_ptr<SceneObject>& object : root._children)
        object->SpreadActive(components);
    SceneObject::RunActivationHooks(components);
    return scene.get();
}

void SceneManager::Unload(const Handle<Scene>& scene) {
    if (!scene)
        return;
    const std::shared_ptr<Scene> unloaded = SharedFrom(scene.Get());
    // Off the list before its objects' hooks run, so that searches made by them no longer find
    // this scene.
    std::erase(_scenes, unloaded);
    if (_active == scene)
        _active = nullptr;
    // Repeats because a destroy hook may add objects, and passes a copy of the list because
    // detaching changes the original.
    while (!unloaded->Root()._children.empty())
        DestroyNow(SceneObject::ObjectList(unloaded->Root()._children));
}

Scene& SceneManager::ActiveScene() {
    if (!FindActiveScene())
        _scenes.push_back(std::make_shared<Scene>("Untitled"));
    _active = FindActiveScene();
    return *_active;
}

Handle<Scene> SceneManager::FindActiveScene() const {
    if (_active)
        return _active;
    // The first scene holds the kept objects and does not count; of the others, the last one added
    // is taken.
    return _scenes.size() > 1 ? _scenes.back().get() : nullptr;
}

Handle<Scene> SceneManager::FindScene(std::string_view name) const {
    const auto scene = std::ranges::find(_scenes, name, &Scene::Name);
    return scene == _scenes.end() ? nullptr : scene->get();
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
    object.SetParent(&_scenes.front()->Root(), Keep::World);
}

Handle<SceneObject> SceneManager::FindObject(std::string_view path) const {
    for (const std::shared_ptr<Scene>& scene : _scenes) {
        if (Handle<SceneObject> found = scene->Root().FindBelow(path))
            return found;
    }
    return nullptr;
}

void SceneManager::Schedule(Component& component) {
    _scheduled.emplace_back(&component);
}

void SceneManager::StartScheduled() {
    // Goes by index, because OnStart may enable further components, which grows the vector; they
    // are then started in this same pass.
    for (size_t i = 0; i < _scheduled.size(); ++i) {
        Component* component = _scheduled[i].Get();
        if (!component || !component->_running)
            continue;
        if (!std::exchange(component->_started, true))
            Log::Guarded([&] { component->OnStart(); });
        if (const auto unused = UnusedHooksOfClass().find(&typeid(*component)); unused != UnusedHooksOfClass().end())
            component->_unusedHooks |= unused->second;
        for (HookList* list : {&_fixedStep, &_update, &_lateUpdate}) {
            // Already listed, as after a quick disable and enable, or known not to override this
            // hook.
            if ((component->_listedHooks | component->_unusedHooks) & list->bit)
                continue;
            component->_listedHooks |= list->bit;
            // Walks back past later orders and stops behind an equal one: a new Default goes after
            // the other Defaults and before a Saver. Dead handles are stepped over.
            auto place = list->components.end();
            while (place != list->components.begin() && (!place[-1] || place[-1]->Order() > component->Order()))
                --place;
            list->components.emplace(place, component);
        }
    }
    _scheduled.clear();
}

void SceneManager::Run(HookList& list) {
    // Comes first, so that OnStart precedes the first per-frame hook. A hook that enables
    // components only adds to _scheduled, so the list holds still during the loop.
    StartScheduled();
    for (const Handle<Component>& handle : list.components) {
        if (Component* component = handle.Get(); component && component->_running)
            Log::Guarded([&] { (component->*list.hook)(); });
    }
    // Every listed component is asked each frame and almost all stay: the test is kept small enough to be inlined,
    // and the bookkeeping of one that leaves is out of its way.
    std::erase_if(list.components, [bit = list.bit](const Handle<Component>& component) {
        const Component* listed = component.Get();
        if (listed && listed->_running && !(listed->_unusedHooks & bit))
            return false;
        Unlist(component.Get(), bit);
        return true;
    });
}

void SceneManager::Unlist(Component* left, Component::FrameHook bit) {
    if (!left)
        return;
    if (left->_unusedHooks & bit)
        UnusedHooksOfClass()[&typeid(*left)] |= bit;
    // Without this, a component that is enabled again would be taken for listed and not get its
    // hook back.
    left->_listedHooks &= ~bit;
}

SceneObject::ComponentList SceneManager::ListenersInOrder() const {
    SceneObject::ComponentList components;
    for (const std::shared_ptr<Scene>& scene : _scenes)
        scene->Root().CollectComponents(components);
    // Stable, so equal orders stay as they were collected. The shared pointers keep the components
    // alive while the hooks run.
    std::stable_sort(components.begin(), components.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    return components;
}

void SceneManager::NotifyPause(bool paused) {
    for (const std::shared_ptr<Component>& component : ListenersInOrder()) {
        if (component->_running)
            Log::Guarded([&] { component->OnPause(paused); });
    }
}

void SceneManager::NotifyQuit() {
    for (const std::shared_ptr<Component>& component : ListenersInOrder()) {
        if (component->_running)
            Log::Guarded([&] { component->OnQuit(); });
    }
}

void SceneManager::DestroyLater(SceneObject& object, float delay) {
    _doomedObjects.push_back({&object, Time().Now() + delay});
}

void SceneManager::DestroyLater(Component& component) {
    _doomedComponents.emplace_back(&component);
}

void SceneManager::DestroyNow(const SceneObject::ObjectList& objects) {
    // All the hooks run before the first object is detached, so objects that go together can still
    // reach each other.
    for (const std::shared_ptr<SceneObject>& object : objects)
        object->RunDestroyHooks();
    for (const std::shared_ptr<SceneObject>& object : objects) {
        object->Detach();
        object->EndLives();
        _remains.push_back(object);
    }
}

void SceneManager::DestroyNow(Component& component) {
    // The owner's list may hold the last other reference, so this one keeps the component alive
    // through the erase.
    const std::shared_ptr<Component> doomed = SharedFrom(&component);
    doomed->RunDestroyHooks();
    if (doomed->_owner)
        std::erase(doomed->_owner->_components, doomed);
    SceneObject::HierarchyChanged();
    doomed->EndLife();
    _remains.push_back(doomed);
}

void SceneManager::DestroyPending() {
    // Destroy hooks may doom more.
    const double now = Time().Now();
    while (true) {
        SceneObject::ObjectList due;
        // Objects whose time has come move to the due list, those already gone are just dropped,
        // and the rest wait for a later pass.
        std::erase_if(_doomedObjects, [&](const Doomed& doomed) {
            if (doomed.object && doomed.time > now)
                return false;
            if (doomed.object)
                due.push_back(SharedFrom(doomed.object.Get()));
            return true;
        });
        if (due.empty() && _doomedComponents.empty())
            break;
        DestroyNow(due);
        // The list is taken out first, as hooks may add to it. A component may have died with its
        // object just above, hence the test.
        for (const Handle<Component>& component : std::exchange(_doomedComponents, {})) {
            if (component)
                DestroyNow(*component);
        }
    }
    // Emptied through a temporary, so that destructors run when _remains is already clear.
    std::exchange(_remains, {});
}

void SceneManager::DestroyEverything() {
    // What is kept across loads goes last: the other scenes' objects still talk to it as they die.
    while (_scenes.size() > 1 || _scenes.front()->Root().ChildCount() > 0) {
        if (_scenes.size() > 1)
            Unload(_scenes.back().get());
        else
            DestroyNow(SceneObject::ObjectList(_scenes.front()->Root()._children));
    }
    DestroyPending();
}

} // namespace ember::inline engine
