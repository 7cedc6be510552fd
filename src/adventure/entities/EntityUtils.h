#pragma once

#include "city/root/Pivots.h"
#include "engine/Math.h"

#include <algorithm>
#include <vector>

namespace ember::adventure {

class Entity;
class EntityConfigRepository;
class IComponentsProvider;

namespace EntityUtils {

// What an obstacle without a price or reward adds to the cost of its cells.
inline constexpr int DefaultCost = 1000;
inline constexpr int DefaultRewardCost = 1;
// Added to the largest energy price of an obstacle.
inline constexpr int InteractableCost = 50;

// The first pivot of that type, or one fixed where the provider stands now.
std::shared_ptr<const city::IPivot> GetPivot(const city::IPivotProvider& provider, city::PivotType type);

// Nearest first. Entities at one distance keep their order; those whose object is gone stand at infinity, last.
template <class EntityPointer>
std::vector<EntityPointer>& SortByDistanceToWorldPosition(std::vector<EntityPointer>& entities, Vec3 point) {
    std::ranges::stable_sort(entities, std::less<>(), [point](const EntityPointer& entity) {
        const Vec3 offset = entity->WorldPosition() - point;
        return glm::dot(offset, offset);
    });
    return entities;
}

// The same, and the list as it is when `sort` is false.
template <class EntityPointer>
std::vector<EntityPointer>& SortByClosestToCamera(std::vector<EntityPointer>& entities, Vec3 point, bool sort) {
    return sort ? SortByDistanceToWorldPosition(entities, point) : entities;
}

// What the entity adds to the path cost of the cells that it blocks, -1 for nothing. An upgrade that the repository
// holds adds its own cost; a chain that comes back on itself counts each configuration once.
int CalculateCost(const IComponentsProvider& provider, const EntityConfigRepository& repository);

// Whether the twin is free to begin an interaction.
bool CanInteract(const Entity& entity);

} // namespace EntityUtils
} // namespace ember::adventure
