#include "adventure/map/AdventureMap.h"

#include "adventure/AdventureEvents.h"
#include "adventure/AdventureState.h"
#include "adventure/map/AdventureFogView.h"
#include "base/Error.h"
#include "base/ScopeExit.h"
#include "engine/scene/Template.h"
#include "foundation/GlobalEventManager.h"

namespace ember::adventure {

MapGrid& AdventureMap::Grid() const {
    if (!_runtimeGrid)
        throw InvalidOperationError("The adventure map has not been initialised");
    return *_runtimeGrid;
}

std::span<const AxialPosition> AdventureMap::SafeAreaPositions() const {
    return Grid().SafeAreaPositions();
}

void AdventureMap::Initialize(AdventureState& state, const rendering::FogOfWarSettings* fog) {
    if (!_grid)
        throw InvalidOperationError("The adventure map on {} has no grid", Owner().Name());
    _cancellationTokenSource = CancellationSource::Linked({DestroyToken()});
    _state = &state;
    _fogOfWarSettings = fog;
    _runtimeGrid = std::make_unique<MapGrid>(*_grid);
    _runtimeGrid->Initialize();
    const OrderedMap<uint8_t, HighFogData>& highFog = _runtimeGrid->HighFog();

    for (const uint8_t high : state.UnlockedHighFog())
        if (const auto zones = highFog.find(high); zones != highFog.end()) {
            _unlockedHighFogZones.insert(high);
            _unlockedHighFogLowFogZones.insert(zones->second.FogZoneIds.begin(), zones->second.FogZoneIds.end());
        }
    for (const auto& [high, zones] : highFog)
        _highFogZones.insert(zones.FogZoneIds.begin(), zones.FogZoneIds.end());

    for (std::optional<GridCell>& slot : _runtimeGrid->GridCells()) {
        GridCell& cell = *slot;
        if (!cell.IsGround())
            continue;
        _cellsByPosition[GridUtils::ToAxialPosition(cell)] = &cell;
        if (const uint8_t zone = cell.FogZoneId(); zone != 0) {
            _fogZoneCells[zone].push_back(&cell);
            if (_highFogZones.contains(zone) && !_unlockedHighFogLowFogZones.contains(zone))
                cell.SetHighFog(true);
        }
    }

    _navigationGraph.Initialize(*_runtimeGrid,
                                [this](NavigationArea& united, std::span<IEntity* const>,
                                       const NavigationArea& destroyed) { OnNavigationAreaUnion(united, destroyed); });
    if (_fogViewTemplate)
        _fogView = _fogViewTemplate->Instantiate<AdventureFogView>(&Owner());
    for (const uint8_t zone : state.UnlockedFogZones())
        if (_unlockedLowFogZones.insert(zone).second)
            _toUnlockLowFogZones.insert(zone);
    _initialized = true;
}

void AdventureMap::StartMap() {
    if (_started)
        return;
    _started = true;
    BuildNavigationGraph();
    if (_fogView)
        _fogView->Initialize(*this);
}

void AdventureMap::BuildNavigationGraph() {
    std::vector<GridCell*> ground;
    ground.reserve(_cellsByPosition.size());
    for (const auto& [position, cell] : _cellsByPosition)
        ground.push_back(cell);
    _navigationGraph.Build(ground);

    const std::span<const AxialPosition> safe = SafeAreaPositions();
    NavigationArea* city = safe.empty() ? nullptr : _navigationGraph.TryGetNavigationArea(safe[0].X, safe[0].Y);
    if (!city)
        throw InvalidDataError("Not found city safe area!");
    city->Reachable = true;
    UnlockNavigationAreaFogZones(*city);
    _unionOpensFog = true;
    UnlockFogZones();
}

// An area's zones are those of its cells as authored, so that they follow the cells through merges and splits.
void AdventureMap::UnlockNavigationAreaFogZones(const NavigationArea& area) {
    for (const int index : area.Cells)
        if (const GridCell* cell = _grid->GetCell(index))
            if (const uint8_t zone = cell->FogZoneId(); zone != 0)
                UnlockLowFogZone(zone);
}

void AdventureMap::OnNavigationAreaUnion(const NavigationArea& united, const NavigationArea&) {
    // The area merged away has handed its cells to the united one already.
    if (_unionOpensFog)
        UnlockNavigationAreaFogZones(united);
}

void AdventureMap::UnlockLowFogZone(uint8_t zoneId) {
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
    cell.Flags = flags;
    if (!_started)
        return;
    const bool opened = std::exchange(_unionOpensFog, updateFog);
    const ScopeExit restore([&] { _unionOpensFog = opened; });
    if (_navigationGraph.UpdateTile(cell, cell.Flags) && updateFog)
        TryUnlockLowFogByCell(cell);
}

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
        if (!_unlockedHighFogLowFogZones.insert(zone).second)
            continue;
        if (const auto cells = _fogZoneCells.find(zone); cells != _fogZoneCells.end())
            for (GridCell* cell : cells->second)
                cell->SetHighFog(false);
    }
}

void AdventureMap::UnlockLowFog(std::span<const uint8_t> lowZoneIds, float animationDelay) {
    if (_fogView)
        _fogView->DelayNextUnlockAnimation(animationDelay);
    for (const uint8_t zone : lowZoneIds)
        UnlockLowFogZone(zone);
}

bool AdventureMap::IsLowFogUnlocked(uint8_t zoneId) const {
    return _unlockedLowFogZones.contains(zoneId) && _unlockedHighFogLowFogZones.contains(zoneId);
}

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
    _maxInstanceId = _maxInstanceId + 1 > FirstRuntimeId ? _maxInstanceId + 1 : FirstRuntimeId;
    return _maxInstanceId;
}

void AdventureMap::UnlockFogZones() {
    if (!_toUnlockHighFogZones.empty()) {
        const ScopeExit clear([&] { _toUnlockHighFogZones.clear(); });
        const std::vector<uint8_t> zones(_toUnlockHighFogZones.begin(), _toUnlockHighFogZones.end());
        GlobalEventManager::Publish(UnlockHighFogZones(zones));
    }
    if (!_toUnlockLowFogZones.empty()) {
        const ScopeExit clear([&] { _toUnlockLowFogZones.clear(); });
        const std::vector<uint8_t> zones(_toUnlockLowFogZones.begin(), _toUnlockLowFogZones.end());
        _state->AddUnlockedFogZones(zones);
        GlobalEventManager::Publish(UnlockLowFogZones(zones));
    }
    // What the zones' entities make of it is theirs to see, once entities stand on the map.
    _toUpdateZones.clear();
}

bool AdventureMap::FogViewVisible() const {
    return _fogView && _fogView->Owner().IsActiveSelf();
}

void AdventureMap::SetFogViewVisible(bool visible) {
    if (_fogView)
        _fogView->Owner().SetActive(visible);
}

void AdventureMap::Release() {
    if (!_initialized)
        return;
    if (!_cancellationTokenSource.IsCancellationRequested())
        _cancellationTokenSource.Cancel();
    _cellsByPosition.clear();
    _navigationGraph.Clear();
    _initialized = false;
    _started = false;
    _runtimeGrid.reset();
}

} // namespace ember::adventure
