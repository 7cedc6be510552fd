#pragma once

#include "adventure/ecs/runtime/ComponentType.h"
#include "base/Error.h"
#include "base/Object.h"
#include "base/OrderedMap.h"

#include <memory>

namespace ember::adventure {

class World;

// One component of each class, in the order they came.
using ComponentMap = OrderedMap<ComponentType, std::shared_ptr<IComponent>>;

// An entity of the adventure's ECS world: an id and at most one component of each type. The world owns it.
//
// Routines and callbacks that outlive a frame hold a `Handle<Entity>`, which goes false when the entity is deleted:
// an id can be given to a new entity later, and a handle never leads to it. A deleted entity keeps its components,
// but changing them tells no filter any more, so it can never come back into a system.
class Entity final : public Object {
public:
    Entity(World& world, int id) : _world(&world), _id(id) {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    int Id() const { return _id; }
    // False once the world has deleted it or has itself been disposed.
    bool IsInWorld() const { return _world != nullptr; }
    const ComponentMap& Components() const { return _components; }

    // Replaces a component of that type; a replacement marks the entity dirty again wherever it matches.
    IComponent& Add(ComponentType type, std::shared_ptr<IComponent> component);
    template <class T>
    T& Add() {
        return Add(std::make_shared<T>());
    }
    template <class T>
    T& Add(T component) {
        return Add(std::make_shared<T>(std::move(component)));
    }
    // Configured components are shared this way by every entity of one configuration.
    template <class T>
    T& Add(std::shared_ptr<T> component) {
        T& added = *component;
        Add(ComponentTypeOf<T>(), std::move(component));
        return added;
    }

    // Tells the filters only when there was one to remove.
    bool Remove(ComponentType type);
    template <class T>
    bool Remove() {
        return Remove(ComponentTypeOf<T>());
    }

    bool Has(ComponentType type) const { return _components.contains(type); }
    template <class T>
    bool Has() const {
        return Has(ComponentTypeOf<T>());
    }

    // Throws when the entity has none.
    template <class T>
    T& Get() const {
        T* component = TryGet<T>();
        if (!component)
            ThrowMissing(typeid(T));
        return *component;
    }
    // Null when the entity has none.
    template <class T>
    T* TryGet() const {
        const auto found = _components.find(ComponentTypeOf<T>());
        return found == _components.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    // The component itself, for a routine that keeps it past a wait.
    template <class T>
    std::shared_ptr<T> TryGetShared() const {
        const auto found = _components.find(ComponentTypeOf<T>());
        return found == _components.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }

private:
    friend class World;

    [[noreturn]] void ThrowMissing(const std::type_info& type) const;
    // The world has let it go: from now on it tells nobody of its changes.
    void Detach();

    World* _world;
    ComponentMap _components;
    int _id;
};

// No entity has that id, or an entity lacks a component.
struct KeyNotFoundError : Error {
    using Error::Error;
};

} // namespace ember::adventure
