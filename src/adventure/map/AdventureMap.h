#pragma once

#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/map/navigation/NavigationGraph.h"
#include "base/Cancellation.h"
#include "base/OrderedMap.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Component.h"

#include <memory>
#include <unordered_map>

namespace ember::inline engine {
class ParticleEmitter;
class Template;
} // namespace ember::inline engine

namespace ember::rendering {
class FogOfWarSettings;
}

namespace ember::adventure {

class AdventureFogView;
class AdventureState;
class EntityRuntimeConfig;
class IAdventureContext;
class MapEntity;

// One adventure map while the adventure runs in its city: the clone of the authored grid that play changes, the
// walkable areas of it, the state of its fog and the indexes of its entities by id, cell and zone. Placed in the
// city's scene with the grid authored on it, whose legend places the entities; the adventure initialises it, makes
// and adds the entities, starts, steps and releases it. Its grid covers the land round the city, so the city's own
// objects must never be put under it: releasing the map destroys what is under it.
class AdventureMap final : public Component, public IAdventureMap {
public:
    // The context outlives the map. Its adventure record keeps what has been lifted; its configuration's fog
    // settings measure the heights of entities.
    void Initialize(IAdventureContext& context);
    // Makes the entity's object from its view, named "Tree[42]", on the state's cells, and initialises it. The map
    // does not know of it until `AddEntity`.
    MapEntity& InstantiateEntity(const EntityMapState& state, std::shared_ptr<EntityRuntimeConfig> config,
                                 const Template& view);
    // Throws when the id is on the map already.
    void AddEntity(IEntity& entity);
    // With `updateCells` the cells stay taken for an upgrade that stands on the same spot; with `updateFog`, which
    // is whether the entity could be reached, freed cells may open fog.
    void RemoveEntity(IEntity& entity, bool updateCells, bool updateFog);
    bool TryGetDefaultEntityState(int instanceId, const EntityMapState*& state) const;
    // Builds the walkable areas, opens the fog of the city's own area, shows the fog and settles each entity's
    // visibility, reach and fog. Throws "Not found city safe area!" when the first safe cell is no free ground.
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
    // Null before `Initialize`.
    const MapEntitiesData* EntitiesDataHolder() const { return _entitiesData.get(); }
    const Handle<SceneObject>& EntitiesContainer() const { return _entitiesContainer; }
    const AssetRef<Template>& SpawnerViewReference() const { return _spawnerViewReference; }
    const Handle<AdventureFogView>& FogView() const { return _fogView; }
    bool Started() const { return _started; }
    int MaxInstanceId() const { return _maxInstanceId; }
    void SetMaxInstanceId(int id) { _maxInstanceId = id; }

    // IAdventureMap
    SceneObject& MapObject() const override { return Owner(); }
    const Template* PathPointTemplate() const override { return _pathPointTemplate; }
    const Template* PathEntityTemplate() const override { return _pathEntityTemplate; }
    MapGrid& Grid() const override;
    std::span<const EntityMapState> EntitiesData() const override;
    std::vector<IEntity*> Entities() const override;
    NavigationGraph& Navigation() const override { return _navigationGraph; }
    std::span<const AxialPosition> SafeAreaPositions() const override;
    IEntity* GetEntity(int instanceId) const override;
    std::span<IEntity* const> GetEntities(const GridCell& cell) const override;
    std::vector<IEntity*> GetEntities(const EntityPredicate& predicate) const override;
    bool IsBlocked(const IEntity& entity) const override;
    bool IsInLowFog(const IEntity& entity) const override;
    void UnlockHighFog(uint8_t highZoneId, float animationDelay) override;
    void UnlockLowFog(std::span<const uint8_t> lowZoneIds, float animationDelay) override;
    bool IsLowFogUnlocked(uint8_t zoneId) const override;
    bool IsHighFogUnlocked(uint8_t zoneId) const override { return _unlockedHighFogZones.contains(zoneId); }
    AxialPosition GetLowFogZoneCenter(uint8_t zoneId) const override;
    int GetNewEntityInstanceId() override;
    bool FogViewVisible() const override;
    void SetFogViewVisible(bool visible) override;
    // Whether the first entity with effects of its own shows them; false when none has any. Setting it switches every
    // entity's effects, those switched off included.
    bool VfxEnable() const override;
    void SetVfxEnable(bool enable) override;
    // Lays the run-time grid out again at its size, every cell in its place. Only before entities are added, since
    // they and the walkable areas hold the cells.
    void Recreate();

    // What one step of the path finder into a cell costs with these entities on it: -1 off the ground or under
    // decoration, else the obstacles' costs, with a quarter more for a crowd.
    static int CellCost(const GridCell& cell, std::span<IEntity* const> entities);

private:
    void OnDestroy() override { Release(); }
    void IndexCells();
    void BuildNavigationGraph();
    static std::vector<Handle<ParticleEmitter>> EntityEffects(const IEntity& entity);
    void OnNavigationAreaUnion(NavigationArea& united, const NavigationArea& destroyed);
    void UnlockNavigationAreaFogZones(const NavigationArea& area);
    void TryUnlockLowFogByCell(const GridCell& cell);
    void UnlockLowFogZone(uint8_t zoneId);
    void UnlockFogZones();
    void ChangeCellFlags(GridCell& cell, GridCellFlags flags, bool updateFog);
    void UpdateCellCost(GridCell& cell);
    void RegenerateCellsFlags(GridCell& cell, bool updateFog);
    void TrySetReachable(IEntity& entity, std::span<GridCell* const> cells);
    void SetReachable(IEntity& entity);
    void UpdateZoneEntities(uint8_t zoneId);
    void UpdateEntityVisibility(IEntity& entity);
    bool IsVisible(const IEntity& entity) const;
    bool IsOutsideUnlockedZones(const IEntity& entity) const;
    EntityFlags MeasureFogFlags(const IEntity& entity, float groundHeight) const;
    std::span<GridCell* const> FogCells(const IEntity& entity) const;

    Handle<SceneObject> _entitiesContainer;
    const MapGrid* _grid = nullptr;
    const Template* _fogViewTemplate = nullptr;
    AssetRef<Template> _spawnerViewReference;
    const Template* _pathPointTemplate = nullptr;
    const Template* _pathEntityTemplate = nullptr;
    DESCRIBE(AdventureMap, Component, _entitiesContainer, _grid, _fogViewTemplate, _spawnerViewReference,
             _pathPointTemplate, _pathEntityTemplate);

    IAdventureContext* _context = nullptr;
    AdventureState* _state = nullptr;
    const rendering::FogOfWarSettings* _fogOfWarSettings = nullptr;
    bool _initialized = false;
    bool _started = false;
    // Whether the graph's merges may open fog: not while it is built, nor while an entity out of reach is taken away.
    bool _unionOpensFog = false;
    // By area id, how many of its first cells have had their zones unlocked. A merge only appends cells, so the next
    // merge looks at the new ones alone; a cell taken out of the graph may reorder an area, and forgets them all.
    std::unordered_map<int, size_t> _fogOpenedCells;
    OrderedMap<AxialPosition, GridCell*> _cellsByPosition;
    OrderedSet<uint8_t> _highFogZones;
    OrderedSet<uint8_t> _unlockedHighFogZones;
    OrderedSet<uint8_t> _unlockedHighFogLowFogZones;
    OrderedSet<uint8_t> _unlockedLowFogZones;
    OrderedSet<uint8_t> _toUnlockHighFogZones;
    OrderedSet<uint8_t> _toUnlockLowFogZones;
    OrderedSet<uint8_t> _toUpdateZones;
    OrderedMap<int, std::vector<GridCell*>> _fogZoneCells;
    // Made from the grid's legend.
    std::unique_ptr<MapEntitiesData> _entitiesData;
    OrderedMap<int, const EntityMapState*> _defaultEntitiesStates;
    OrderedMap<int, IEntity*> _entitiesById;
    OrderedMap<uint8_t, OrderedSet<IEntity*>> _entitiesByZoneId;
    OrderedMap<IEntity*, std::vector<uint8_t>> _entitiesZones;
    // The cells that each entity blocks: none for one that is no obstacle.
    OrderedMap<IEntity*, std::vector<GridCell*>> _entitiesCells;
    // The obstacles on each taken cell, by cell index.
    OrderedMap<int, std::vector<IEntity*>> _entities;
    mutable NavigationGraph _navigationGraph;
    std::unique_ptr<MapGrid> _runtimeGrid;
    Handle<AdventureFogView> _fogView;
    CancellationSource _cancellationTokenSource;
    int _maxInstanceId = 0;
    mutable GridCell* _onePositionCache[1] = {};
};

} // namespace ember::adventure
