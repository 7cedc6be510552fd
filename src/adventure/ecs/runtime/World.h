#pragma once

#include "adventure/ecs/runtime/Filter.h"

#include <span>

namespace ember::adventure {

enum class CleanupMode : int32_t { Component = 0, Entity = 1 };

// Put on a component type as `static constexpr CleanupAttribute Cleanup{...}`: the world then removes it from every
// entity at the end of each frame, or deletes the entities that hold it.
struct CleanupAttribute {
    CleanupMode Mode = CleanupMode::Component;
};

struct CleanupRule {
    ComponentType Type;
    CleanupMode Mode;
};

// The clean-up table of the listed types, in the order given. Each must carry its `CleanupAttribute`.
template <class... Components>
std::vector<CleanupRule> CleanupRulesOf() {
    static_assert((std::is_same_v<std::remove_cv_t<decltype(Components::Cleanup)>, CleanupAttribute> && ...),
                  "A cleaned-up component declares its CleanupAttribute.");
    return {CleanupRule{ComponentTypeOf<Components>(), Components::Cleanup.Mode}...};
}

// Owns the entities of one adventure and the filters over them. Ids given by `CreateEntity()` count up from 0 past
// any id asked for; root entities (the heroes) count down from -1.
class World {
public:
    explicit World(std::span<const CleanupRule> cleanupRules = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Entity& CreateEntity();
    // Throws when the id is taken.
    Entity& CreateEntity(int id);
    Entity& CreateRootEntity();
    // Takes it out of every filter and ends its handles. An unknown id does nothing.
    void DeleteEntity(int id);

    // Throws when there is none.
    Entity& GetEntity(int id) const;
    Entity* TryGetEntity(int id) const;
    const OrderedMap<int, std::shared_ptr<Entity>>& Entities() const { return _entities; }

    Filter& CreateFilter(ComponentType type);
    template <class T>
    Filter& CreateFilter() {
        return CreateFilter(ComponentTypeOf<T>());
    }

    // The end of a frame: every cleaned-up type in the table's order.
    void Cleanup();
    void Dispose();

private:
    friend class Entity;
    friend class Filter;

    struct CleanupFilter {
        Filter* Filter;
        ComponentType Type;
        CleanupMode Mode;
    };

    Entity& Insert(int id);
    void UpdateComponent(Entity& entity, ComponentType type);
    void SubscribeFilter(ComponentType type, Filter& filter);
    void UnsubscribeFilter(std::span<const ComponentType> types, Filter& filter);
    void RemoveEntityFromFilters(const std::shared_ptr<Entity>& entity);

    std::vector<CleanupFilter> _cleanupFilters;
    EntityList _buffer;
    int _availableId = 0;
    int _availableNegativeId = -1;
    OrderedMap<int, std::shared_ptr<Entity>> _entities;
    std::vector<std::unique_ptr<Filter>> _filters;
    std::vector<std::unique_ptr<Filter>> _retiredFilters;
    OrderedMap<ComponentType, std::vector<Filter*>> _filtersDependencies;
};

} // namespace ember::adventure
