/*
 * Holds the running state of the adventure map: a working copy of the authored grid, the entities
 * on it, the areas that can be walked, and the fog that is lifted. Initialize loads the grid and
 * the saved unlocks; StartMap builds the navigation graph, starts the fog view and settles what
 * each entity shows, and from then on changes of cell flags reach the graph. Freeing a cell can
 * merge areas, and a merge can unlock the fog zones of their cells. Unlocks only gather in pending
 * sets until UnlockFogZones publishes them and refreshes the entities in those zones. A zone
 * counts as open only with both its low and its high fog lifted.
 */
#include "adventure/map/AdventureMap.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContext.h"
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/map/AdventureFogView.h"
#include "adventure/tags/TagsController.h"
#include "base/Error.h"
#include "base/ScopeExit.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "foundation/GlobalEventManager.h"
#include "rendering/FogOfWar.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <unordered_set>

namespace ember::adventure {
namespace {

// Null without a context, without an ECS controller, or when no ECS entity has this instance id,
// so callers test the result before they add a component.
Entity* TwinOf(const IAdventureContext* context, const IEntity& entity) {
    const IEcsController* ecs = context ? context->EcsController() : nullptr;
    return ecs ? ecs->TryGetEntity(entity.InstanceId()) : nullptr;
}

bool IsDecorEntity(const IEntity& entity) {
    return entity.HasComponent<IsDecor>();
}

// An entity stands in the middle of the cells that it covers, on the highest of them, so that its view, its hit and
// whatever points at it are over all of it. One on no cell of the grid stands on its own cell.
} // namespace

MapGrid& AdventureMap::Grid() const {
    // Holds before Initialize and again after Release, which drops the grid.
    if (!_runtimeGrid)
        throw InvalidOperationError("The adventure map has not been initialised");
    return *_runtimeGrid;
}

std::span<const AxialPosition> AdventureMap::SafeAreaPositions() const {
    return Grid().SafeAreaPositions();
}

void AdventureMap::Initialize(IAdventureContext& context) {
    if (!_grid)
        throw InvalidOperationError("The adventure map on {} has no grid", Owner().Name());
    // Cancelled by Release, or with the component's own destruction through the linked token.
    _cancellationTokenSource = CancellationSource::Linked({DestroyToken()});
    _context = &context;
    AdventureState& state = context.State();
    _state = &state;
    _fogOfWarSettings = context.AdventureConfig().FogOfWarSettings;
    // Flags, costs and high fog change on this copy. The authored grid stays as it was, and
    // UnlockNavigationAreaFogZones reads its zone ids.
    _runtimeGrid = std::make_unique<MapGrid>(*_grid);
    _runtimeGrid->Initialize();
    const OrderedMap<uint8_t, HighFogData>& highFog = _runtimeGrid->HighFog();

    // Saved high zones that the grid does not have are passed over.
    for (const uint8_t high : state.UnlockedHighFog())
        if (const auto zones = highFog.find(high); zones != highFog.end()) {
            _unlockedHighFogZones.insert(high);
            _unlockedHighFogLowFogZones.insert(zones->second.FogZoneIds.begin(), zones->second.FogZoneIds.end());
        }
    for (const auto& [high, zones] : highFog)
        _highFogZones.insert(zones.FogZoneIds.begin(), zones.FogZoneIds.end());

    // Must follow the two sets filled above: it marks a cell as under high fog by looking its zone
    // up in both.
    IndexCells();

    _entitiesData = std::make_unique<MapEntitiesData>(MapEntitiesData::FromPlacements(_grid->Placements()));
    // The index points into _entitiesData, so that data must stay in place for as long as the
    // index is used.
    for (const EntityMapState& entity : _entitiesData->Data())
        _defaultEntitiesStates[entity.InstanceId] = &entity;

    _navigationGraph.Initialize(*_runtimeGrid,
                                [this](NavigationArea& united, std::span<IEntity* const>,
                                       const NavigationArea& destroyed) { OnNavigationAreaUnion(united, destroyed); });
    // The view is only created here. StartMap initialises it, once the first zones have been
    // unlocked.
    if (_fogViewTemplate)
        _fogView = _fogViewTemplate->Instantiate<AdventureFogView>(&Owner());
    // Saved zones are queued as well, so the first UnlockFogZones announces them together with
    // those that the city's area opens.
    for (const uint8_t zone : state.UnlockedFogZones())
        if (_unlockedLowFogZones.insert(zone).second)
            _toUnlockLowFogZones.insert(zone);
    _initialized = true;
}

std::span<const EntityMapState> AdventureMap::EntitiesData() const {
    return _entitiesData ? std::span<const EntityMapState>(_entitiesData->Data()) : std::span<const EntityMapState>();
}

bool AdventureMap::TryGetDefaultEntityState(int instanceId, const EntityMapState*& state) const {
    const auto found = _defaultEntitiesStates.find(instanceId);
    state = found == _defaultEntitiesStates.end() ? nullptr : found->second;
    return state != nullptr;
}

std::vector<IEntity*> AdventureMap::Entities() const {
    std::vector<IEntity*> entities;
    entities.reserve(_entitiesById.size());
    for (const auto& [id, entity] : _entitiesById)
        entities.push_back(entity);
    return entities;
}

IEntity* AdventureMap::GetEntity(int instanceId) const {
    const auto found = _entitiesById.find(instanceId);
    return found == _entitiesById.end() ? nullptr : found->second;
}

// The span looks into the map's own list for the cell. Adding or removing an entity there can
// invalidate it, so code that changes things while it walks the list takes a copy.
std::span<IEntity* const> AdventureMap::GetEntities(const GridCell& cell) const {
    const auto found = _entities.find(cell.Index());
    return found == _entities.end() ? std::span<IEntity* const>() : std::span<IEntity* const>(found->second);
}

std::vector<IEntity*> AdventureMap::GetEntities(const EntityPredicate& predicate) const {
    std::vector<IEntity*> entities;
    // An empty predicate selects every entity.
    for (const auto& [id, entity] : _entitiesById)
        if (!predicate || predicate(*entity))
            entities.push_back(entity);
    return entities;
}

// Creates the view and fills the entity in, but does not put it into the map's indexes; AddEntity
// does that.
MapEntity& AdventureMap::InstantiateEntity(const EntityMapState& state, std::shared_ptr<EntityRuntimeConfig> config,
                                           const Template& view) {
    const Handle<SceneObject> object = view.Instantiate();
    object->SetName(fmt::format("{}[{}]", view.Root().Name(), state.InstanceId));
    MapEntity* entity = object->GetComponent<MapEntity>().Get();
    if (!entity) {
        // Without this the object just created would stay in the scene after the throw.
        object->Destroy();
        throw InvalidDataError("The view {} of entity {} has no MapEntity", view.Key(), state.InstanceId);
    }
    entity->SetInstanceId(state.InstanceId);
    MapGrid& grid = Grid();
    entity->SetAxialPosition(state.AxialPosition);
    entity->SetCellPosition(grid.GetCell(state.AxialPosition));
    entity->SetWorldPosition(grid.ToWorldPosition(state.AxialPosition, true) + state.Offset);
    entity->SetRotationY(state.Rotation);
    entity->SetScale(state.Scale);

    if (!state.RestrictCells.empty()) {
        // Starts with the entity's own cells, so they never count as being around it, and a
        // neighbour shared by two of them is added once. Cells (2, 2) and (3, 2) give six
        // neighbours; diagonals do not count.
        std::unordered_set<int> seen(state.RestrictCells.begin(), state.RestrictCells.end());
        std::vector<GridCell*> restricted;
        std::vector<GridCell*> around;
        for (const int index : state.RestrictCells) {
            GridCell* cell = grid.GetCell(index);
            // An index outside the grid is left out, together with its neighbours.
            if (!cell)
                continue;
            const int x = cell->X();
            const int y = cell->Y();
            for (const AxialPosition side :
                 {AxialPosition{x - 1, y}, AxialPosition{x, y - 1}, AxialPosition{x + 1, y}, AxialPosition{x, y + 1}})
                if (GridCell* neighbour = grid.GetCell(side); neighbour && seen.insert(neighbour->Index()).second)
                    around.push_back(neighbour);
            restricted.push_back(cell);
        }
        std::vector<AxialPosition> restrictedPositions;
        for (const GridCell* cell : restricted)
            restrictedPositions.push_back(GridUtils::ToAxialPosition(*cell));
        std::vector<AxialPosition> aroundPositions;
        for (const GridCell* cell : around)
            aroundPositions.push_back(GridUtils::ToAxialPosition(*cell));
        entity->SetRestrictedMap(std::move(restricted));
        entity->SetAroundMap(std::move(around));
        entity->SetRestrictedAxialMap(std::move(restrictedPositions));
        entity->SetAroundAxialMap(std::move(aroundPositions));
    }
    // Comes after the position and the cell lists are set, so the entity can already use them
    // while it initialises.
    entity->Initialize(*_context, std::move(config), state);
    // Keeps the highest id seen, from which GetNewEntityInstanceId continues.
    _maxInstanceId = std::max(_maxInstanceId, state.InstanceId);
    return *entity;
}

// Enters the entity into the indexes by id, cell and zone, blocks its cells if it is an obstacle,
// and sets its fog flags from its height. RemoveEntity undoes the index entries.
void AdventureMap::AddEntity(IEntity& entity) {
    if (_context && _context->CancellationToken().IsCancellationRequested())
        return;
    SceneObject& object = entity.AsWorldEntity().Owner();
    if (_entitiesContainer)
        object.SetParent(_entitiesContainer, Keep::World);
    // Tested before any index is touched, so a duplicate id leaves them unchanged.
    if (_entitiesById.contains(entity.InstanceId()))
        throw InvalidOperationError("Entity with id {} has been already added", entity.InstanceId());
    std::vector<GridCell*>& blocked = _entitiesCells[&entity];
    _entitiesById[entity.InstanceId()] = &entity;

    const bool obstacle = entity.HasComponent<IsObstacle>();
    float height = 0;
    std::vector<uint8_t> zones;
    for (GridCell* cell : entity.RestrictedMap()) {
        // The highest covered cell counts, and ground below zero counts as zero. Entities that are
        // no obstacle take part in this and in the zones, but block nothing.
        height = std::max(height, cell->Offset);
        if (const uint8_t zone = cell->FogZoneId(); zone != 0 && std::ranges::find(zones, zone) == zones.end())
            zones.push_back(zone);
        if (!obstacle)
            continue;
        blocked.push_back(cell);
        AddCellFlags(*cell, GridCellFlags::MovementRestricted, true);
        // Must come before the cost is updated, which is worked out from the entities listed for
        // the cell.
        _entities[cell->Index()].push_back(&entity);
        UpdateCellCost(*cell);
    }
    // Before the start there are no areas to join; StartMap enters the entities then.
    if (_started)
        for (const GridCell* cell : entity.AroundMap())
            if (NavigationArea* area = _navigationGraph.TryGetNavigationArea(*cell))
                area->Entities.insert(&entity);
    for (const uint8_t zone : zones)
        _entitiesByZoneId[zone].insert(&entity);
    _entitiesZones[&entity] = std::move(zones);
    entity.SetFlags(MeasureFogFlags(entity, height));
    if (TagsController* tags = _context ? _context->MapEntitiesTags() : nullptr)
        tags->Register(entity);
}

// Replaces every flag of a new entity: only whether it stands tall enough to show through the fog.
EntityFlags AdventureMap::MeasureFogFlags(const IEntity& entity, float groundHeight) const {
    // The component decides by itself, without measuring.
    if (entity.HasComponent<IgnoreFogOfWar>())
        return EntityFlags::IgnoreFog;
    const std::vector<Handle<Renderer>> renderers =
        entity.AsWorldEntity().Owner().GetComponentsInChildren<Renderer>(Inactive::Include);
    std::optional<float> top;
    for (const Handle<Renderer>& renderer : renderers) {
        // Only meshes count towards the height, so an effect that rises above the model does not
        // make it stand out of the fog.
        if (!dynamic_cast<const MeshRenderer*>(renderer.Get()))
            continue;
        const Bounds bounds = renderer->WorldBounds();
        top = std::max(top.value_or(bounds.Max().y), bounds.Max().y);
    }
    if (!top || !_fogOfWarSettings)
        return EntityFlags::None;
    // With a top at 7, ground at 3 and a minimum of 5, the entity stands 4 high and stays in the
    // fog when cell heights are used. Without them it counts as 7 and shows.
    const float height = *top - (_fogOfWarSettings->UseCellHeights() ? groundHeight : 0.0f);
    return height >= _fogOfWarSettings->HighFogMinHeight() ? EntityFlags::IgnoreFog : EntityFlags::None;
}

// Takes the entity out of every index and frees its cells. With updateCells the cells stay blocked
// and only their costs are worked out again; updateFog says whether freeing a cell may open fog.
void AdventureMap::RemoveEntity(IEntity& entity, bool updateCells, bool updateFog) {
    if (_context && _context->CancellationToken().IsCancellationRequested())
        return;
    _entitiesById.erase(entity.InstanceId());
    const bool wasReachable = entity.IsReachable();
    const bool decor = IsDecorEntity(entity);
    // Removing something makes others reachable only if it could be reached itself, is no decor,
    // and the map is running.
    const bool opensWay = !decor && _started && wasReachable;

    if (const auto blocked = _entitiesCells.find(&entity); blocked != _entitiesCells.end()) {
        // A copy, so that whatever the calls below set off cannot change the list under the loop.
        const std::vector<GridCell*> cells = blocked->second;
        for (GridCell* cell : cells) {
            auto standing = _entities.find(cell->Index());
            // The entity has to leave the cell's list first, because the flags and the cost below
            // are worked out from whoever is left in it.
            if (standing != _entities.end())
                std::erase(standing.value(), &entity);
            if (standing == _entities.end() || standing->second.empty()) {
                if (standing != _entities.end())
                    _entities.erase(standing);
                // A cell that the upgrade keeps taken still costs only what stands on it now.
                if (!updateCells)
                    RemoveCellFlags(*cell, GridCellFlags::MovementRestricted, updateFog);
                UpdateCellCost(*cell);
                continue;
            }
            if (updateCells)
                UpdateCellCost(*cell);
            else
                RegenerateCellsFlags(*cell, updateFog);
            if (opensWay) {
                // What shared the cell with the removed entity may now be reached, through its own
                // cells or those around it.
                const std::vector<IEntity*> others = standing->second;
                for (IEntity* other : others)
                    if (!other->IsReachable()) {
                        TrySetReachable(*other, other->RestrictedMap());
                        if (!other->IsReachable())
                            TrySetReachable(*other, other->AroundMap());
                    }
            }
        }
        _entitiesCells.erase(blocked);
    }
    for (auto zone = _entitiesByZoneId.begin(); zone != _entitiesByZoneId.end(); ++zone)
        zone.value().erase(&entity);
    _entitiesZones.erase(&entity);

    // The cells around get the same treatment, since freeing the entity's cells may have joined
    // them to a reachable area. The entity also leaves the areas it was entered in.
    for (GridCell* cell : entity.AroundMap()) {
        if (opensWay)
            if (const auto standing = _entities.find(cell->Index()); standing != _entities.end()) {
                const std::vector<IEntity*> others = standing->second;
                for (IEntity* other : others)
                    if (!other->IsReachable()) {
                        TrySetReachable(*other, other->AroundMap());
                        if (!other->IsReachable())
                            TrySetReachable(*other, other->RestrictedMap());
                    }
            }
        if (NavigationArea* area = _navigationGraph.TryGetNavigationArea(*cell))
            area->Entities.erase(&entity);
    }
    if (TagsController* tags = _context ? _context->MapEntitiesTags() : nullptr)
        tags->Unregister(entity);
    // Published last, so a handler that searches the map no longer finds the entity.
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, &entity});
}

// Gives -1 for a cell that is not ground or holds decor, and otherwise the sum of the obstacles on
// it, with an extra charge when there are several.
int AdventureMap::CellCost(const GridCell& cell, std::span<IEntity* const> entities) {
    if (!cell.IsGround())
        return -1;
    int sum = 0;
    int count = 0;
    for (const IEntity* entity : entities) {
        if (IsDecorEntity(*entity))
            return -1;
        // An obstacle counts only on cells that it lists as its own.
        if (!entity->HasComponent<IsObstacle>() ||
            std::ranges::find(entity->RestrictedMap(), &cell) == entity->RestrictedMap().end())
            continue;
        sum += entity->Cost();
        ++count;
    }
    // The extra is a quarter of the sum less one, cut to a whole number. Costs of 5 and 8 give 13,
    // and 12 * 0.25 adds 3 for 16; two costs of 1 stay at 2.
    if (count >= 2)
        sum += int(float(sum - 1) * 0.25f);
    return sum;
}

void AdventureMap::UpdateCellCost(GridCell& cell) {
    cell.SetCost(CellCost(cell, GetEntities(cell)));
}

void AdventureMap::RegenerateCellsFlags(GridCell& cell, bool updateFog) {
    const std::span<IEntity* const> entities = GetEntities(cell);
    // One blocking entity is enough, so the search stops there. The cost below still counts all of
    // them.
    for (const IEntity* entity : entities)
        if (!IsDecorEntity(*entity) && entity->HasComponent<IsObstacle>() &&
            std::ranges::find(entity->RestrictedMap(), &cell) != entity->RestrictedMap().end()) {
            AddCellFlags(cell, GridCellFlags::MovementRestricted, updateFog);
            break;
        }
    cell.SetCost(CellCost(cell, entities));
}

// Sets the flag and tells the ECS twin, if there is one, of the change.
void AdventureMap::SetReachable(IEntity& entity) {
    entity.SetIsReachable(true);
    if (Entity* twin = TwinOf(_context, entity))
        twin->Add(EntityReachabilityChanged(true));
}

// One cell in a reachable area is enough. If there is none, the entity is left as it was; this
// never makes it unreachable.
void AdventureMap::TrySetReachable(IEntity& entity, std::span<GridCell* const> cells) {
    for (const GridCell* cell : cells)
        if (const NavigationArea* area = _navigationGraph.TryGetNavigationArea(*cell); area && area->Reachable) {
            SetReachable(entity);
            return;
        }
}

void AdventureMap::StartMap() {
    if (_started)
        return;
    _started = true;
    // Goes before the fog view, which reads the unlocked zones as it builds its own: the city's
    // zones are then open from the first mask on.
    BuildNavigationGraph();
    if (_fogView)
        _fogView->Initialize(*this);
    for (const auto& [id, entity] : _entitiesById) {
        UpdateEntityVisibility(*entity);
        // An entity with no cells around it keeps the reachability that it had.
        if (!entity->AroundMap().empty()) {
            bool reachable = false;
            for (const GridCell* cell : entity->AroundMap())
                if (NavigationArea* area = _navigationGraph.TryGetNavigationArea(*cell)) {
                    area->Entities.insert(entity);
                    reachable |= area->Reachable;
                }
            // Set directly, without the component that SetReachable adds to the twin.
            entity->SetIsReachable(reachable);
        }
        entity->SetInFog(IsOutsideUnlockedZones(*entity));
    }
}

// Some cell of it lies in a zone that is not unlocked yet, or whose high fog still hides it: a zone that the city's
// own area reaches is unlocked from the start, long before its high fog lifts, and what stands there is not seen.
bool AdventureMap::IsOutsideUnlockedZones(const IEntity& entity) const {
    // One closed cell is enough. An entity that covers no cells is never outside.
    for (const GridCell* cell : entity.RestrictedMap())
        if (const uint8_t zone = cell->FogZoneId(); zone != 0 && !IsLowFogUnlocked(zone))
            return true;
    return false;
}

void AdventureMap::BuildNavigationGraph() {
    std::vector<GridCell*> ground;
    ground.reserve(_cellsByPosition.size());
    for (const auto& [position, cell] : _cellsByPosition)
        ground.push_back(cell);
    _navigationGraph.Build(ground);

    const std::span<const AxialPosition> safe = SafeAreaPositions();
    // The first safe position stands for the whole city area.
    NavigationArea* city = safe.empty() ? nullptr : _navigationGraph.TryGetNavigationArea(safe[0].X, safe[0].Y);
    if (!city)
        throw InvalidDataError("Not found city safe area!");
    // The starting point of all reachability: entities elsewhere become reachable as their areas
    // merge with this one.
    city->Reachable = true;
    UnlockNavigationAreaFogZones(*city);
    // Raised only after the graph is built and the city's zones are open. From here a merge opens
    // fog, except while ChangeCellFlags has it turned off.
    _unionOpensFog = true;
    UnlockFogZones();
}

// An area's zones are those of its cells as authored, so that they follow the cells through merges and splits.
void AdventureMap::UnlockNavigationAreaFogZones(const NavigationArea& area) {
    // Remembers how many of the area's cells have been gone through, so only those appended since
    // are looked at: with 40 remembered and 55 cells now, the last 15.
    size_t& opened = _fogOpenedCells[area.Id];
    // The minimum keeps the start within the list if the area has become smaller since.
    for (auto index = area.Cells.begin() + ptrdiff_t(std::min(opened, area.Cells.size())); index != area.Cells.end();
         ++index)
        if (const GridCell* cell = _grid->GetCell(*index))
            if (const uint8_t zone = cell->FogZoneId(); zone != 0)
                UnlockLowFogZone(zone);
    opened = area.Cells.size();
}

// Every entity of a reachable united area can be reached now, not only those of the area merged away: opening a
// region larger than the city's merges the city's area into it.
void AdventureMap::OnNavigationAreaUnion(NavigationArea& united, const NavigationArea& destroyed) {
    // Forgotten with the area, so that a later area with the same id would begin from its first
    // cell.
    _fogOpenedCells.erase(destroyed.Id);
    if (united.Reachable) {
        // Walks a copy, because SetReachable calls out to the entity and its twin during the loop.
        const std::vector<IEntity*> entities(united.Entities.begin(), united.Entities.end());
        for (IEntity* entity : entities)
            if (!entity->IsReachable())
                SetReachable(*entity);
    }
    // The area merged away has handed its cells to the united one already.
    if (_unionOpensFog)
        UnlockNavigationAreaFogZones(united);
}

void AdventureMap::UnlockLowFogZone(uint8_t zoneId) {
    // Only the first unlock is queued, once for the announcement and saving and once for
    // refreshing the entities. Nothing is published before UnlockFogZones.
    if (_unlockedLowFogZones.insert(zoneId).second) {
        _toUnlockLowFogZones.insert(zoneId);
        _toUpdateZones.insert(zoneId);
    }
}

void AdventureMap::TryUnlockLowFogByCell(const GridCell& cell) {
    if (cell.FogZoneId() != 0 && GridCellUtils::IsReachable(cell))
        UnlockLowFogZone(cell.FogZoneId());
}

void AdventureMap::AddCellFlags(GridCell& cell, GridCellFlags flags, bool updateFog) {
    // A cell that is not ground keeps its flags, whatever is asked.
    if (cell.IsGround())
        ChangeCellFlags(cell, cell.Flags | flags, updateFog);
}

void AdventureMap::RemoveCellFlags(GridCell& cell, GridCellFlags flags, bool updateFog) {
    if (cell.IsGround())
        ChangeCellFlags(cell, cell.Flags & ~flags, updateFog);
}

// The graph always learns of the change, or it would keep a freed cell as a wall; only a change that heroes can reach
// opens fog.
void AdventureMap::ChangeCellFlags(GridCell& cell, GridCellFlags flags, bool updateFog) {
    // Before the start it is enough to store the flags, because the graph is built from the cells
    // later.
    cell.Flags = flags;
    if (!_started)
        return;
    // UpdateTile can merge areas and so call OnNavigationAreaUnion, which learns from this field
    // whether it may open fog. The old value comes back on every way out, including the early
    // return and a throw.
    const bool opened = std::exchange(_unionOpensFog, updateFog);
    const ScopeExit restore([&] { _unionOpensFog = opened; });
    if (!_navigationGraph.UpdateTile(cell, cell.Flags))
        return;
    if (HasAny(cell.Flags, GridCellFlags::MovementRestricted))
        _fogOpenedCells.clear();
    else if (updateFog)
        TryUnlockLowFogByCell(cell);
}

// Lifts a high fog zone in the saved state and on the cells at once. The event and the entities'
// visibility wait for UnlockFogZones. An id that the grid does not have is ignored.
void AdventureMap::UnlockHighFog(uint8_t highZoneId, float animationDelay) {
    const auto zones = Grid().HighFog().find(highZoneId);
    if (zones == Grid().HighFog().end())
        return;
    if (_fogView)
        _fogView->DelayNextUnlockAnimation(animationDelay);
    _state->AddUnlockedHighFog(highZoneId);
    if (_unlockedHighFogZones.insert(highZoneId).second)
        _toUnlockHighFogZones.insert(highZoneId);
    for (const uint8_t zone : zones->second.FogZoneIds) {
        _toUpdateZones.insert(zone);
        // A low zone can lie under several high ones. If an earlier one was lifted, its cells have
        // been cleared already.
        if (!_unlockedHighFogLowFogZones.insert(zone).second)
            continue;
        if (const auto cells = _fogZoneCells.find(zone); cells != _fogZoneCells.end())
            for (GridCell* cell : cells->second)
                cell->SetHighFog(false);
    }
}

// Queues the zones and holds the fog view's next fade back. UnlockFogZones has to follow for the
// change to be published.
void AdventureMap::UnlockLowFog(std::span<const uint8_t> lowZoneIds, float animationDelay) {
    if (_fogView)
        _fogView->DelayNextUnlockAnimation(animationDelay);
    for (const uint8_t zone : lowZoneIds)
        UnlockLowFogZone(zone);
}

bool AdventureMap::IsLowFogUnlocked(uint8_t zoneId) const {
    // The first set alone is not enough: a zone that the city's area touches is in it from the
    // start, yet stays closed while its high fog is in place.
    return _unlockedLowFogZones.contains(zoneId) && _unlockedHighFogLowFogZones.contains(zoneId);
}

// The average of the zone's ground cells, cut to whole numbers, so it need not be a cell of the
// zone. Cells (2, 4), (3, 4) and (5, 5) give (3, 4). A zone without ground cells gives the middle
// of the grid.
AxialPosition AdventureMap::GetLowFogZoneCenter(uint8_t zoneId) const {
    const auto cells = _fogZoneCells.find(zoneId);
    if (cells == _fogZoneCells.end() || cells->second.empty())
        return {Grid().SizeX() / 2, Grid().SizeY() / 2};
    int64_t x = 0;
    int64_t y = 0;
    for (const GridCell* cell : cells->second) {
        x += cell->X();
        y += cell->Y();
    }
    const auto count = int64_t(cells->second.size());
    return {int(x / count), int(y / count)};
}

int AdventureMap::GetNewEntityInstanceId() {
    constexpr int FirstRuntimeId = 500000;
    if (_maxInstanceId < std::numeric_limits<int>::max()) {
        // Ids made at run time begin at 500000, apart from lower authored ones: after a highest id
        // of 120 comes 500000, and after 500010 comes 500011. The test above keeps the addition
        // from overflowing.
        _maxInstanceId = std::max(_maxInstanceId + 1, FirstRuntimeId);
        return _maxInstanceId;
    }
    // A save is outside input, and may hold an id at the top of the range: the lowest free one is given then.
    for (int id = FirstRuntimeId;; ++id)
        if (!_entitiesById.contains(id) && !(_state && _state->AddedEntities().contains(id)))
            return id;
}

void AdventureMap::UnlockFogZones() {
    if (!_toUnlockHighFogZones.empty()) {
        // Empties the set when the block ends, even if a handler of the event throws, so the same
        // zones are not announced again.
        const ScopeExit clear([&] { _toUnlockHighFogZones.clear(); });
        const std::vector<uint8_t> zones(_toUnlockHighFogZones.begin(), _toUnlockHighFogZones.end());
        GlobalEventManager::Publish(UnlockHighFogZones(zones));
    }
    if (!_toUnlockLowFogZones.empty()) {
        const ScopeExit clear([&] { _toUnlockLowFogZones.clear(); });
        const std::vector<uint8_t> zones(_toUnlockLowFogZones.begin(), _toUnlockLowFogZones.end());
        // Low zones enter the saved state here, just before their event, while UnlockHighFog saves
        // a high zone at once.
        _state->AddUnlockedFogZones(zones);
        GlobalEventManager::Publish(UnlockLowFogZones(zones));
    }
    const ScopeExit clear([&] { _toUpdateZones.clear(); });
    const std::vector<uint8_t> zones(_toUpdateZones.begin(), _toUpdateZones.end());
    // Entities come after both events. The list includes low zones whose high fog was lifted, even
    // if their low fog did not change.
    for (const uint8_t zone : zones)
        UpdateZoneEntities(zone);
}

void AdventureMap::UpdateZoneEntities(uint8_t zoneId) {
    const auto indexed = _entitiesByZoneId.find(zoneId);
    if (indexed == _entitiesByZoneId.end())
        return;
    const bool unlocked = IsLowFogUnlocked(zoneId);
    const std::vector<IEntity*> entities(indexed->second.begin(), indexed->second.end());
    for (IEntity* entity : entities) {
        // The entity leaves the fog only when all the zones it stands in are open: one across
        // zones 2 and 3 stays in it while 3 is closed. Nothing here puts an entity back into the
        // fog.
        if (entity->InFog() && unlocked && !IsOutsideUnlockedZones(*entity)) {
            entity->SetInFog(false);
            if (Entity* twin = TwinOf(_context, *entity))
                twin->Add(EntityFogChanged(false));
        }
        const bool visible = IsVisible(*entity);
        const bool ignoresFog = (entity->Flags() & EntityFlags::IgnoreFog) != EntityFlags::None;
        // An entity tall enough to ignore the fog is shown in part where its cells are hidden;
        // others are hidden fully.
        EntityVisibility visibility = ignoresFog && !visible ? EntityVisibility::Partial
                                      : visible              ? EntityVisibility::Visible
                                                             : EntityVisibility::Invisible;
        if (!unlocked && visibility != EntityVisibility::Invisible && entity->HasComponent<InvisibleInLowFog>())
            visibility = EntityVisibility::Invisible;
        entity->SetVisibility(visibility, false);
    }
}

void AdventureMap::UpdateEntityVisibility(IEntity& entity) {
    const bool visible = IsVisible(entity);
    const bool ignoresFog = (entity.Flags() & EntityFlags::IgnoreFog) != EntityFlags::None;
    EntityVisibility visibility = !ignoresFog && !visible  ? EntityVisibility::Invisible
                                  : ignoresFog && !visible ? EntityVisibility::Partial
                                                           : EntityVisibility::Visible;
    // Such an entity needs just one open zone among those it covers to be shown.
    if (entity.HasComponent<InvisibleInLowFog>()) {
        const auto zones = _entitiesZones.find(&entity);
        const bool anyUnlocked = zones != _entitiesZones.end() && std::ranges::any_of(zones->second, [&](uint8_t zone) {
                                     return IsLowFogUnlocked(zone);
                                 });
        if (!anyUnlocked)
            visibility = EntityVisibility::Invisible;
    }
    entity.SetVisibility(visibility, true);
}

// The cells that decide an entity's fog: those it covers, or else the one it stands on. In the
// second case the span looks into a single shared slot, so it must be used before the next call.
std::span<GridCell* const> AdventureMap::FogCells(const IEntity& entity) const {
    if (!entity.RestrictedMap().empty())
        return entity.RestrictedMap();
    _onePositionCache[0] = entity.CellPosition();
    return _onePositionCache[0] ? std::span<GridCell* const>(_onePositionCache) : std::span<GridCell* const>();
}

bool AdventureMap::IsVisible(const IEntity& entity) const {
    // One ground cell free of high fog is enough, and low fog is not considered. An entity with no
    // cells is not visible.
    return std::ranges::any_of(FogCells(entity),
                               [](const GridCell* cell) { return cell->IsGround() && !cell->HighFog(); });
}

bool AdventureMap::IsBlocked(const IEntity& entity) const {
    bool ground = false;
    // Stricter than IsVisible: a single ground cell under high fog blocks, and so does having no
    // ground cell. An entity half under high fog is both visible and blocked.
    for (const GridCell* cell : FogCells(entity)) {
        if (!cell->IsGround())
            continue;
        if (cell->HighFog())
            return true;
        ground = true;
    }
    return !ground;
}

bool AdventureMap::IsInLowFog(const IEntity& entity) const {
    // The first fogged cell decides: high fog gives false, a closed zone gives true.
    for (const GridCell* cell : FogCells(entity)) {
        if (cell->HighFog())
            return false;
        if (const uint8_t zone = cell->FogZoneId(); zone != 0 && !IsLowFogUnlocked(zone))
            return true;
    }
    return false;
}

// Builds the lookups by position and by zone. They point at the cells inside the running grid, so
// this must run again whenever the grid is laid out anew.
void AdventureMap::IndexCells() {
    _cellsByPosition.clear();
    _fogZoneCells.clear();
    for (std::optional<GridCell>& slot : _runtimeGrid->GridCells()) {
        GridCell& cell = *slot;
        // Only ground cells are indexed, so the navigation graph and the zone centres are made
        // from these alone.
        if (!cell.IsGround())
            continue;
        _cellsByPosition[GridUtils::ToAxialPosition(cell)] = &cell;
        if (const uint8_t zone = cell.FogZoneId(); zone != 0) {
            _fogZoneCells[zone].push_back(&cell);
            // A cell starts under high fog if some high zone covers its low zone and none over it
            // has been lifted.
            if (_highFogZones.contains(zone) && !_unlockedHighFogLowFogZones.contains(zone))
                cell.SetHighFog(true);
        }
    }
}

void AdventureMap::Recreate() {
    if (!_runtimeGrid)
        return;
    // Entities and the walkable areas hold the cells themselves, which the new layout moves.
    if (_started || !_entitiesById.empty())
        throw InvalidOperationError("The adventure map on {} cannot lay its grid out again once it holds entities",
                                    Owner().Name());
    // The order matters: the grid is laid out first, then the indexes are pointed at the new
    // cells, and last the graph starts over on them.
    _runtimeGrid->SetSize(_runtimeGrid->SizeX(), _runtimeGrid->SizeY());
    _runtimeGrid->Initialize();
    IndexCells();
    _navigationGraph.Initialize(*_runtimeGrid,
                                [this](NavigationArea& united, std::span<IEntity* const>,
                                       const NavigationArea& destroyed) { OnNavigationAreaUnion(united, destroyed); });
}

bool AdventureMap::VfxEnable() const {
    for (IEntity* entity : Entities()) {
        // The first entity that has effects answers for all of them; with no effects at all the
        // answer is false.
        const auto emitters = EntityEffects(*entity);
        if (!emitters.empty())
            return emitters.front()->Owner().IsActiveSelf();
    }
    return false;
}

void AdventureMap::SetVfxEnable(bool enable) {
    for (IEntity* entity : Entities()) {
        for (const Handle<ParticleEmitter>& emitter : EntityEffects(*entity))
            emitter->Owner().SetActive(enable);
    }
}

std::vector<Handle<ParticleEmitter>> AdventureMap::EntityEffects(const IEntity& entity) {
    const SceneObject& view = entity.AsWorldEntity().Owner();
    // Inactive ones are included, or effects that were switched off could not be found to be
    // switched on again.
    std::vector<Handle<ParticleEmitter>> emitters = view.GetComponentsInChildren<ParticleEmitter>(Inactive::Include);
    // One on the entity's own object would take the whole entity with it.
    std::erase_if(emitters, [&view](const Handle<ParticleEmitter>& emitter) { return &emitter->Owner() == &view; });
    return emitters;
}

bool AdventureMap::FogViewVisible() const {
    return _fogView && _fogView->Owner().IsActiveSelf();
}

void AdventureMap::SetFogViewVisible(bool visible) {
    if (_fogView)
        _fogView->Owner().SetActive(visible);
}

void AdventureMap::Release() {
    // A second call, or one without Initialize, does nothing.
    if (!_initialized)
        return;
    if (!_cancellationTokenSource.IsCancellationRequested())
        _cancellationTokenSource.Cancel();
    _entitiesById.clear();
    _cellsByPosition.clear();
    _entitiesCells.clear();
    _entities.clear();
    _navigationGraph.Clear();
    _defaultEntitiesStates.clear();
    _initialized = false;
    _started = false;
    // Dropped after the indexes and the graph, which point at its cells. From here on Grid throws
    // until the map is initialised again.
    _runtimeGrid.reset();
}

} // namespace ember::adventure
