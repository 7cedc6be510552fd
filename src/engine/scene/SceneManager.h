#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {

class Template;

// Objects that are loaded and unloaded together. The scene manager owns it.
class Scene final : public Object {
public:
    explicit Scene(std::string name);

    const std::string& Name() const { return _root->Name(); }
    // The hidden object above the top-level ones: search from it, but never move it.
    SceneObject& Root() const { return *_root; }

private:
    std::shared_ptr<SceneObject> _root;
};

enum class LoadMode { Single, Additive };

// The engine's scenes. It calls their components' per-frame hooks, and destroys their objects.
class SceneManager {
public:
    SceneManager();

    // The template's children become the scene's top-level objects. `Single` first unloads every other scene, and
    // makes this one the active scene.
    Handle<Scene> Load(const Template& source, LoadMode mode = LoadMode::Single);
    // Its objects are destroyed inside the call.
    void Unload(const Handle<Scene>& scene);

    // Where objects without a parent are made. Makes an empty one when no scene but the kept one is loaded.
    Scene& ActiveScene();
    // The same scene, but null instead of a new one.
    Handle<Scene> FindActiveScene() const;
    void SetActiveScene(const Handle<Scene>& scene) { _active = &*scene; }
    Handle<Scene> FindScene(std::string_view name) const;
    // The first holds what is kept across loads.
    const std::vector<std::shared_ptr<Scene>>& All() const { return _scenes; }
    // Moves the object to the top of a scene that is never unloaded.
    void KeepAcrossLoads(SceneObject& object);

    // Searches through every scene. They walk all objects, so they are not for every frame.
    Handle<SceneObject> FindObject(std::string_view path) const;
    template <class T>
    std::vector<Handle<T>> FindComponents(Inactive inactive = Inactive::Skip) const {
        std::vector<Handle<T>> all;
        for (const std::shared_ptr<Scene>& scene : _scenes) {
            for (const Handle<T>& component : scene->Root().GetComponentsInChildren<T>(inactive))
                all.push_back(component);
        }
        return all;
    }
    template <class T>
    Handle<T> FindComponent(Inactive inactive = Inactive::Skip) const {
        for (const std::shared_ptr<Scene>& scene : _scenes) {
            if (Handle<T> component = scene->Root().GetComponentInChildren<T>(inactive))
                return component;
        }
        return nullptr;
    }

private:
    friend class Component;
    friend class Engine;
    friend class SceneObject;

    // The components that use one per-frame hook, in execution order.
    struct HookList {
        Component::FrameHook bit;
        void (Component::*hook)();
        std::vector<Handle<Component>> components;
    };

    struct Doomed {
        Handle<SceneObject> object;
        double time;
    };

    void FixedStep() { Run(_fixedStep); }
    void Update() { Run(_update); }
    void LateUpdate() { Run(_lateUpdate); }
    void NotifyPause(bool paused);
    void NotifyQuit();
    void DestroyPending();
    void DestroyEverything();

    void Schedule(Component& component);
    void StartScheduled();
    void Run(HookList& list);
    // Takes a component that leaves a hook's list off it, learning its class's unused hook.
    static void Unlist(Component* left, Component::FrameHook bit);
    SceneObject::ComponentList ListenersInOrder() const;

    void DestroyLater(SceneObject& object, float delay);
    void DestroyLater(Component& component);
    void DestroyNow(const SceneObject::ObjectList& objects);
    void DestroyNow(Component& component);

    std::vector<std::shared_ptr<Scene>> _scenes;
    Handle<Scene> _active;

    std::vector<Handle<Component>> _scheduled;
    HookList _fixedStep{Component::FixedStepHook, &Component::OnFixedStep};
    HookList _update{Component::UpdateHook, &Component::OnUpdate};
    HookList _lateUpdate{Component::LateUpdateHook, &Component::OnLateUpdate};

    std::vector<Doomed> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
    // Keeps what was destroyed in memory until the frame's end, since its code may still be on the stack.
    std::vector<std::shared_ptr<Object>> _remains;
};

SceneManager& Scenes();

} // namespace ember::inline engine
