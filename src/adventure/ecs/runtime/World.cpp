/*
 * Owns the entities and the filters, and carries news between them: a component change goes to the
 * filters subscribed to its type, and a deletion goes to every filter. Cleanup uses filters of its
 * own, one for each rule, to strip components or delete entities. Filters are referred to by plain
 * pointers, so they stay allocated even after Dispose.
 */
#include "adventure/ecs/runtime/World.h"

#include <algorithm>

namespace ember::adventure {

World::World(std::span<const CleanupRule> cleanupRules) {
    for (const CleanupRule& rule : cleanupRules)
        _cleanupFilters.push_back({&CreateFilter(rule.Type), rule.Type, rule.Mode});
}

World::~World() {
    Dispose();
}

Entity& World::CreateEntity() {
    // Ids asked for move this past them, so it never meets one that is taken.
    return Insert(_availableId++);
}

Entity& World::CreateEntity(int id) {
    if (_entities.contains(id))
        throw ArgumentError("Entity with key {} has been already added", id);
    // Inserted before the counter moves. With the counter at 3, asking for 7 moves it to 8, while
    // asking for 2 leaves it at 3.
    Entity& entity = Insert(id);
    // The guard keeps the largest id from wrapping the counter round to the negative ids.
    if (id >= _availableId && id < std::numeric_limits<int>::max())
        _availableId = id + 1;
    return entity;
}

Entity& World::CreateRootEntity() {
    return Insert(_availableNegativeId--);
}

Entity& World::Insert(int id) {
    auto entity = std::make_shared<Entity>(*this, id);
    Entity& inserted = *entity;
    if (!_entities.try_emplace(id, std::move(entity)).second)
        throw ArgumentError("Entity with key {} has been already added", id);
    return inserted;
}

void World::DeleteEntity(int id) {
    const auto found = _entities.find(id);
    if (found == _entities.end())
        return;
    // This reference keeps the entity alive after the map lets it go, so that Detach can still run
    // on it.
    const std::shared_ptr<Entity> entity = found->second;
    RemoveEntityFromFilters(entity);
    _entities.erase(id);
    entity->Detach();
}

Entity& World::GetEntity(int id) const {
    Entity* entity = TryGetEntity(id);
    if (!entity)
        throw KeyNotFoundError("The world has no entity {}.", id);
    return *entity;
}

Entity* World::TryGetEntity(int id) const {
    const auto found = _entities.find(id);
    return found == _entities.end() ? nullptr : found->second.get();
}

Filter& World::CreateFilter(ComponentType type) {
    // Held through a pointer, so the filter's address survives growth of the list; subscriptions
    // and systems store that address.
    Filter& filter = *_filters.emplace_back(std::make_unique<Filter>(*this));
    return filter.Include(type);
}

void World::Cleanup() {
    for (const CleanupFilter& cleanup : _cleanupFilters) {
        // A copy is needed because each removal below takes the entity out of this very filter. It
        // is taken anew for each rule, so an entity deleted under one rule is not met under the
        // next.
        cleanup.Filter->GetEntities(_buffer);
        for (const auto& entity : _buffer) {
            if (cleanup.Mode == CleanupMode::Entity)
                DeleteEntity(entity->Id());
            else
                entity->Remove(cleanup.Type);
        }
    }
    // Lets go of the deleted entities now instead of holding them until the next cleanup.
    _buffer.clear();
}

void World::Dispose() {
    // Detached before the map is cleared, so an entity still held elsewhere no longer calls into
    // this world.
    for (const auto& [id, entity] : _entities)
        entity->Detach();
    _entities.clear();
    for (auto& filter : _filters) {
        filter->Dispose();
        // Cleared only after the filter has used it to unsubscribe; a later Dispose of the filter
        // then skips that step.
        filter->_world = nullptr;
        // Systems may dispose their filters after the world: they find them empty, not freed.
        _retiredFilters.push_back(std::move(filter));
    }
    _filters.clear();
    _filtersDependencies.clear();
    _buffer.clear();
    _cleanupFilters.clear();
}

void World::UpdateComponent(Entity& entity, ComponentType type) {
    const auto dependent = _filtersDependencies.find(type);
    if (dependent == _filtersDependencies.end())
        return;
    // The filters' sets hold shared pointers, so the plain reference is turned back into one that
    // shares ownership.
    const std::shared_ptr<Entity> shared = SharedFrom(&entity);
    for (Filter* filter : dependent->second)
        filter->HandleEntityUpdateComponent(shared);
}

void World::SubscribeFilter(ComponentType type, Filter& filter) {
    _filtersDependencies[type].push_back(&filter);
}

void World::UnsubscribeFilter(std::span<const ComponentType> types, Filter& filter) {
    for (const ComponentType type : types) {
        auto dependent = _filtersDependencies.find(type);
        // Takes out every entry of this filter, so a type it named twice is fully unsubscribed at
        // once.
        if (dependent != _filtersDependencies.end())
            std::erase(dependent.value(), &filter);
    }
}

void World::RemoveEntityFromFilters(const std::shared_ptr<Entity>& entity) {
    // Asks all filters, whatever the entity holds; erasing it from a set that lacks it changes
    // nothing.
    for (const auto& filter : _filters)
        filter->RemoveEntity(entity);
}

} // namespace ember::adventure
