/*
 * Keeps a set of matching entities and a set of dirty ones, both corrected whenever the world
 * reports a change to a component type the filter names. The full set is built by one scan on
 * first request; after that only notifications alter it.
 */
#include "adventure/ecs/runtime/Filter.h"

#include "adventure/ecs/runtime/World.h"

#include <algorithm>

namespace ember::adventure {

Filter& Filter::Include(ComponentType type) {
    _includes.push_back(type);
    _world->SubscribeFilter(type, *this);
    return *this;
}

// Excluded types are subscribed too: gaining one must drop the entity, and losing one may let it
// in.
Filter& Filter::Exclude(ComponentType type) {
    _excludes.push_back(type);
    _world->SubscribeFilter(type, *this);
    return *this;
}

std::span<const std::shared_ptr<Entity>> Filter::GetEntities() {
    if (!_initialized) {
        _initialized = true;
        // Notifications may have put some entities here already; starting afresh gives the set the
        // world's order.
        _entities.clear();
        for (const auto& [id, entity] : _world->Entities()) {
            if (Validate(*entity))
                _entities.insert(entity);
        }
    }
    return _entities.values_container();
}

// The copy lets a caller change components while walking the list, which could alter the set
// behind the span.
void Filter::GetEntities(EntityList& list) {
    const auto entities = GetEntities();
    list.assign(entities.begin(), entities.end());
}

void Filter::GetDirtyEntities(EntityList& list) {
    list.assign(_dirtyEntities.begin(), _dirtyEntities.end());
    _dirtyEntities.clear();
}

void Filter::Dispose() {
    if (_world) {
        _world->UnsubscribeFilter(_includes, *this);
        _world->UnsubscribeFilter(_excludes, *this);
    }
    _initialized = false;
    _entities.clear();
    _dirtyEntities.clear();
    _includes.clear();
    _excludes.clear();
}

bool Filter::Validate(const Entity& entity) const {
    return std::ranges::all_of(_includes, [&](ComponentType type) { return entity.Has(type); }) &&
           std::ranges::none_of(_excludes, [&](ComponentType type) { return entity.Has(type); });
}

// With A included and B excluded, adding A puts the entity in both sets, adding B takes it out of
// both, and removing B brings it back as dirty.
void Filter::HandleEntityUpdateComponent(const std::shared_ptr<Entity>& entity) {
    if (Validate(*entity)) {
        _entities.insert(entity);
        _dirtyEntities.insert(entity);
    } else {
        RemoveEntity(entity);
    }
}

void Filter::RemoveEntity(const std::shared_ptr<Entity>& entity) {
    _entities.erase(entity);
    _dirtyEntities.erase(entity);
}

} // namespace ember::adventure
