#pragma once

#include "adventure/map/AxialPosition.h"
#include "base/Handle.h"

#include <cstdint>
#include <span>

namespace ember::inline engine {
class SceneObject;
}

namespace ember::adventure {

class MapGrid;
class NavigationGraph;

// What the rest of the adventure sees of the running map: its grid, its walkable areas and its fog.
class IAdventureMap {
public:
    virtual ~IAdventureMap() = default;

    virtual SceneObject& MapObject() const = 0;
    // The copy that play changes.
    virtual MapGrid& Grid() const = 0;
    virtual NavigationGraph& Navigation() const = 0;
    // The city's safe cells; the first is the city's own.
    virtual std::span<const AxialPosition> SafeAreaPositions() const = 0;

    // Lifts a high-fog zone; its low-fog zones then show as low fog. Saved at once, announced at the next fog step.
    virtual void UnlockHighFog(uint8_t highZoneId, float animationDelay) = 0;
    // Saved and announced at the next fog step.
    virtual void UnlockLowFog(std::span<const uint8_t> lowZoneIds, float animationDelay) = 0;
    // Unlocked, and its high fog lifted.
    virtual bool IsLowFogUnlocked(uint8_t zoneId) const = 0;
    virtual bool IsHighFogUnlocked(uint8_t zoneId) const = 0;
    // The mean of its ground cells, or the middle of the map for a zone without any.
    virtual AxialPosition GetLowFogZoneCenter(uint8_t zoneId) const = 0;

    // From 500000 up, never twice.
    virtual int GetNewEntityInstanceId() = 0;

    virtual bool FogViewVisible() const = 0;
    virtual void SetFogViewVisible(bool visible) = 0;
};

} // namespace ember::adventure
