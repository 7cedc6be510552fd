/*
 * Gives adventure tests a map with no scene behind it. The constructor turns rows of text into a
 * grid, builds the navigation graph from the reachable cells and marks one area as the city's.
 * From then on the grid and the graph are the working state, handed out by reference, while
 * questions about entities and fog get fixed answers and the fog and effect setters do nothing. A
 * separate helper makes an orthographic camera over such a map.
 */
#pragma once

#include "adventure/map/IAdventureMap.h"
#include "adventure/map/MapFixture.h"
#include "adventure/map/navigation/NavigationGraph.h"
#include "base/Error.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace ember::adventure::test {

// A small map whose areas are built once from its drawing. The entities that a test places are found through their
// twins.
class TestMap final : public IAdventureMap {
public:
    // `safe` must not be empty, because its first position is read below.
    explicit TestMap(std::vector<std::string> rows, std::vector<AxialPosition> safe)
        : _grid(adventure::test::DrawnGrid(rows)), _safe(std::move(safe)) {
        _graph.Initialize(_grid, {});
        std::vector<GridCell*> ground;
        // The loop goes by reference so that the pointers lead to the cells inside _grid and not
        // to copies. Places without a cell are empty optionals and are passed over.
        for (std::optional<GridCell>& cell : _grid.GridCells())
            if (cell && GridCellUtils::IsReachable(*cell))
                ground.push_back(&*cell);
        _graph.Build(ground);
        // Just the first safe position picks the area; if no area lies there, nothing is marked.
        if (NavigationArea* city = _graph.TryGetNavigationArea(_safe.front().X, _safe.front().Y))
            city->Reachable = true;
    }

    SceneObject& MapObject() const override { throw InvalidOperationError("no scene"); }
    MapGrid& Grid() const override { return _grid; }
    std::span<const EntityMapState> EntitiesData() const override { return {}; }
    std::vector<IEntity*> Entities() const override { return {}; }
    NavigationGraph& Navigation() const override { return _graph; }
    std::span<const AxialPosition> SafeAreaPositions() const override { return _safe; }
    IEntity* GetEntity(int) const override { return nullptr; }
    std::span<IEntity* const> GetEntities(const GridCell&) const override { return {}; }
    std::vector<IEntity*> GetEntities(const EntityPredicate&) const override { return {}; }
    bool IsBlocked(const IEntity&) const override { return false; }
    bool IsInLowFog(const IEntity&) const override { return false; }
    void UnlockHighFog(uint8_t, float) override {}
    void UnlockLowFog(std::span<const uint8_t>, float) override {}
    bool IsLowFogUnlocked(uint8_t) const override { return false; }
    bool IsHighFogUnlocked(uint8_t) const override { return false; }
    AxialPosition GetLowFogZoneCenter(uint8_t) const override { return {}; }
    // The number is the same on every call, so two entities that took their ids from here would
    // clash.
    int GetNewEntityInstanceId() override { return 500000; }
    bool FogViewVisible() const override { return false; }
    void SetFogViewVisible(bool) override {}
    bool VfxEnable() const override { return false; }
    void SetVfxEnable(bool) override {}

private:
    // Mutable because the const accessors hand out non-const references to the grid and the graph.
    mutable MapGrid _grid;
    mutable NavigationGraph _graph;
    std::vector<AxialPosition> _safe;
};

// Above a small map, looking straight down at all of it.
inline Handle<Camera> OverheadCamera() {
    const Handle<SceneObject> eye = SceneObject::Create("Camera");
    eye->SetPosition({3, 20, 1.5f});
    eye->SetRotation(FromEuler({90, 0, 0}));
    const Handle<Camera> camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10);
    camera->SetClipRange(1, 100);
    return camera;
}

} // namespace ember::adventure::test
