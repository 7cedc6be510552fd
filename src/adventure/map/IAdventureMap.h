#pragma once

#include "adventure/map/AxialPosition.h"
#include "base/Handle.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace ember::inline engine {
class SceneObject;
class Template;
} // namespace ember::inline engine

namespace ember::adventure {

class IEntity;
class MapGrid;
class NavigationGraph;
struct EntityMapState;
struct GridCell;

// What the rest of the adventure sees of the running map: its grid, its walkable areas, its entities and its fog.
class IAdventureMap {
public:
    using EntityPredicate = std::function<bool(const IEntity&)>;

    virtual ~IAdventureMap() = default;

    virtual SceneObject& MapObject() const = 0;
    // The markers of the debug display of ways, which `PathFinder::DebugPath` switches on; none by default.
    virtual const Template* PathPointTemplate() const { return nullptr; }
    virtual const Template* PathEntityTemplate() const { return nullptr; }
    // The copy that play changes.
    virtual MapGrid& Grid() const = 0;
    // The placements as authored, whatever play has done to them since.
    virtual std::span<const EntityMapState> EntitiesData() const = 0;
    // Every entity on the map, in the order they were added.
    virtual std::vector<IEntity*> Entities() const = 0;
    virtual NavigationGraph& Navigation() const = 0;
    // The city's safe cells; the first is the city's own.
    virtual std::span<const AxialPosition> SafeAreaPositions() const = 0;

    virtual IEntity* GetEntity(int instanceId) const = 0;
    // The obstacles that stand on the cell, in the order they came; empty for a free cell.
    virtual std::span<IEntity* const> GetEntities(const GridCell& cell) const = 0;
    // Those of every entity for which the predicate holds, in the map's order.
    virtual std::vector<IEntity*> GetEntities(const EntityPredicate& predicate) const = 0;

    // Lifts a high-fog zone; its low-fog zones then show as low fog. Saved at once, announced at the next fog step.
    virtual void UnlockHighFog(uint8_t highZoneId, float animationDelay) = 0;
    // Saved and announced at the next fog step.
    virtual void UnlockLowFog(std::span<const uint8_t> lowZoneIds, float animationDelay) = 0;
    // Under high fog on some cell, or on no ground at all: nothing may be done with it.
    virtual bool IsBlocked(const IEntity& entity) const = 0;
    // On a cell of a low-fog zone that is still locked, and on none under high fog before it.
    virtual bool IsInLowFog(const IEntity& entity) const = 0;
    // Unlocked, and its high fog lifted.
    virtual bool IsLowFogUnlocked(uint8_t zoneId) const = 0;
    virtual bool IsHighFogUnlocked(uint8_t zoneId) const = 0;
    // The mean of its ground cells, or the middle of the map for a zone without any.
    virtual AxialPosition GetLowFogZoneCenter(uint8_t zoneId) const = 0;

    // From 500000 up, never twice.
    virtual int GetNewEntityInstanceId() = 0;

    virtual bool FogViewVisible() const = 0;
    virtual void SetFogViewVisible(bool visible) = 0;
    // The entities' own effects, such as smoke over a camp.
    virtual bool VfxEnable() const = 0;
    virtual void SetVfxEnable(bool enable) = 0;
};

} // namespace ember::adventure
