#pragma once

#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/map/navigation/NavigationGraph.h"
#include "base/Cancellation.h"
#include "base/OrderedMap.h"
#include "engine/scene/Component.h"

#include <memory>

namespace ember::inline engine {
class Template;
}

namespace ember::rendering {
class FogOfWarSettings;
}

namespace ember::adventure {

class AdventureFogView;
class AdventureState;

// One adventure map while the adventure runs in its city: the clone of the authored grid that play changes, the
// walkable areas of it and the state of its fog. Placed in the city's scene with the grid authored on it; the adventure
// initialises, starts, steps and releases it. Its grid covers the land round the city, so the city's own objects must
// never be put under it: releasing the map destroys what is under it.
class AdventureMap final : public Component, public IAdventureMap {
public:
    // The city's adventure record keeps what has been lifted. `fog` is the adventure's; heights of entities are
    // measured against it.
    void Initialize(AdventureState& state, const rendering::FogOfWarSettings* fog);
    // Builds the walkable areas, opens the fog of the city's own area and shows the fog. Throws "Not found city safe
    // area!" when the first safe cell is no free ground.
    void StartMap();
    // The fog step, once a frame: announces what was lifted and unlocked, and saves the unlocked low fog.
    void UpdateMap() { UnlockFogZones(); }
    void StopMap() { _started = false; }
    void Release();

    // The walkability of a ground cell changed: the graph learns of it once the map has started, and with
    // `updateFog` a cell that heroes can now stand on unlocks its zone.
    void AddCellFlags(GridCell& cell, GridCellFlags flags, bool updateFog);
    void RemoveCellFlags(GridCell& cell, GridCellFlags flags, bool updateFog);

    const MapGrid* EditorGrid() const { return _grid; }
    const Handle<AdventureFogView>& FogView() const { return _fogView; }
    bool Started() const { return _started; }
    int MaxInstanceId() const { return _maxInstanceId; }
    void SetMaxInstanceId(int id) { _maxInstanceId = id; }

    // IAdventureMap
    SceneObject& MapObject() const override { return Owner(); }
    MapGrid& Grid() const override;
    NavigationGraph& Navigation() const override { return _navigationGraph; }
    std::span<const AxialPosition> SafeAreaPositions() const override;
    void UnlockHighFog(uint8_t highZoneId, float animationDelay) override;
    void UnlockLowFog(std::span<const uint8_t> lowZoneIds, float animationDelay) override;
    bool IsLowFogUnlocked(uint8_t zoneId) const override;
    bool IsHighFogUnlocked(uint8_t zoneId) const override { return _unlockedHighFogZones.contains(zoneId); }
    AxialPosition GetLowFogZoneCenter(uint8_t zoneId) const override;
    int GetNewEntityInstanceId() override;
    bool FogViewVisible() const override;
    void SetFogViewVisible(bool visible) override;

private:
    void OnDestroy() override { Release(); }
    void BuildNavigationGraph();
    void OnNavigationAreaUnion(const NavigationArea& united, const NavigationArea& destroyed);
    void UnlockNavigationAreaFogZones(const NavigationArea& area);
    void TryUnlockLowFogByCell(const GridCell& cell);
    void UnlockLowFogZone(uint8_t zoneId);
    void UnlockFogZones();
    void ChangeCellFlags(GridCell& cell, GridCellFlags flags, bool updateFog);

    Handle<SceneObject> _entitiesContainer;
    const MapGrid* _grid = nullptr;
    const Template* _fogViewTemplate = nullptr;
    DESCRIBE(AdventureMap, Component, _entitiesContainer, _grid, _fogViewTemplate);

    AdventureState* _state = nullptr;
    const rendering::FogOfWarSettings* _fogOfWarSettings = nullptr;
    bool _initialized = false;
    bool _started = false;
    // Whether the graph's merges may open fog: not while it is built, nor while an entity out of reach is taken away.
    bool _unionOpensFog = false;
    OrderedMap<AxialPosition, GridCell*> _cellsByPosition;
    OrderedSet<uint8_t> _highFogZones;
    OrderedSet<uint8_t> _unlockedHighFogZones;
    OrderedSet<uint8_t> _unlockedHighFogLowFogZones;
    OrderedSet<uint8_t> _unlockedLowFogZones;
    OrderedSet<uint8_t> _toUnlockHighFogZones;
    OrderedSet<uint8_t> _toUnlockLowFogZones;
    OrderedSet<uint8_t> _toUpdateZones;
    OrderedMap<int, std::vector<GridCell*>> _fogZoneCells;
    mutable NavigationGraph _navigationGraph;
    std::unique_ptr<MapGrid> _runtimeGrid;
    Handle<AdventureFogView> _fogView;
    CancellationSource _cancellationTokenSource;
    int _maxInstanceId = 0;
};

} // namespace ember::adventure
