#pragma once

#include "adventure/ecs/runtime/Entity.h"

#include <span>
#include <vector>

namespace ember::adventure {

using EntityList = std::vector<std::shared_ptr<Entity>>;

// An incremental query: the entities that hold every included type and no excluded one, kept current by the
// world's notifications, and a dirty set of those that entered or were changed since it was last taken.
// The world owns it; a system that made it disposes it. Both sets keep the order in which entities arrived.
class Filter {
public:
    explicit Filter(World& world) : _world(&world) {}
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    Filter& Include(ComponentType type);
    Filter& Exclude(ComponentType type);
    template <class T>
    Filter& Include() {
        return Include(ComponentTypeOf<T>());
    }
    template <class T>
    Filter& Exclude() {
        return Exclude(ComponentTypeOf<T>());
    }

    // Built from the world on the first call, which marks nobody dirty.
    std::span<const std::shared_ptr<Entity>> GetEntities();
    void GetEntities(EntityList& list);
    // Takes the dirty set: copies it into the list and clears it.
    void GetDirtyEntities(EntityList& list);
    bool Dirty() const { return !_dirtyEntities.empty(); }

    void Dispose();

private:
    friend class World;

    bool Validate(const Entity& entity) const;
    void HandleEntityUpdateComponent(const std::shared_ptr<Entity>& entity);
    void RemoveEntity(const std::shared_ptr<Entity>& entity);
    void Reset() { _dirtyEntities.clear(); }

    World* _world;
    OrderedSet<std::shared_ptr<Entity>> _entities;
    OrderedSet<std::shared_ptr<Entity>> _dirtyEntities;
    bool _initialized = false;
    std::vector<ComponentType> _includes;
    std::vector<ComponentType> _excludes;
};

} // namespace ember::adventure
