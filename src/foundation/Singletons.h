#pragma once

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"

// Components of which an engine has one, on an object that survives scene loads. T is the derived class.
namespace ember::inline foundation {

template <class T>
struct SingletonSlot {
    Handle<T> instance;
};

// Made on first use, and again after it has been destroyed.
template <class T>
class AutoSingletonComponent : public Component {
public:
    static T& Instance() {
        Handle<T>& instance = Engine::Service<SingletonSlot<T>>().instance;
        if (!instance) {
            // Inactive at first, so that its own hooks can already ask for the instance.
            const Handle<SceneObject> object = SceneObject::Create(DiagnosticName(typeid(T)));
            object->SetActive(false);
            Scenes().KeepAcrossLoads(*object);
            instance = object->AddComponent<T>();
            object->SetActive(true);
        }
        return *instance;
    }

    // Throws when there is no instance.
    static void Destroy() { std::exchange(Engine::Service<SingletonSlot<T>>().instance, {})->Owner().Destroy(); }
};

// Authored in a scene. The first to be created stays, and any later one destroys its whole object.
template <class T>
class SceneSingletonComponent : public Component {
public:
    // Empty until one has been created.
    static Handle<T> Instance() {
        const auto* slot = Engine::FindService<SingletonSlot<T>>();
        return slot ? slot->instance : nullptr;
    }

private:
    // Only the one that stays is initialised.
    virtual void Initialize() {}

    void OnCreated() final {
        if (Instance())
            return Owner().Destroy();
        Engine::Service<SingletonSlot<T>>().instance = static_cast<T*>(this);
        Scenes().KeepAcrossLoads(Owner());
        Initialize();
    }
};

} // namespace ember::inline foundation
