#include "adventure/map/navigation/NavigationManager.h"

#include "adventure/entities/MapEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/MapFixture.h"
#include "adventure/map/navigation/NavigationGraph.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

// The city's safe cell is (0, 0); the right-hand column is walled off.
class Navigation : public ember::test::EngineTest {
protected:
    class Map final : public IAdventureMap {
    public:
        Map() {
            _graph.Initialize(_grid, {});
            std::vector<GridCell*> ground;
            for (std::optional<GridCell>& cell : _grid.GridCells())
                if (cell->IsGround())
                    ground.push_back(&*cell);
            _graph.Build(ground);
            _graph.TryGetNavigationArea(0, 0)->Reachable = true;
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
        int GetNewEntityInstanceId() override { return 0; }
        bool FogViewVisible() const override { return false; }
        void SetFogViewVisible(bool) override {}

    private:
        mutable MapGrid _grid = test::DrawnGrid({
            "....x.",
            ".....#",
            "..x...",
        });
        mutable NavigationGraph _graph;
        std::vector<AxialPosition> _safe{{0, 0}, {3, 2}, {5, 2}};
    };

    Navigation() {
        // Above the map, looking straight down at all of it.
        const Handle<SceneObject> eye = SceneObject::Create("Camera");
        eye->SetPosition({3, 20, 1.5f});
        eye->SetRotation(FromEuler({90, 0, 0}));
        const Handle<Camera> camera = eye->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10);
        camera->SetClipRange(1, 100);
        _manager.Initialize(_map, camera);
    }

    using Path = std::shared_ptr<std::vector<ProcessedCell>>;

    Map _map;
    NavigationManager _manager;
};

TEST_F(Navigation, AnswersReachabilityFromTheAreas) {
    EXPECT_TRUE(_manager.IsPathExist({0, 0}, {3, 2}));
    EXPECT_FALSE(_manager.IsPathExist({0, 0}, {5, 2})) << "walled off";
    EXPECT_FALSE(_manager.IsPathExist({5, 2}, {5, 2})) << "not reachable from the city";
    EXPECT_FALSE(_manager.IsPathExist({0, 0}, {2, 0})) << "taken";
    EXPECT_EQ(_manager.GetReachableSafePositions(), (std::vector<AxialPosition>{{0, 0}, {3, 2}}));
    EXPECT_TRUE(_manager.CheckNavigationToArea({3, 1}));
    EXPECT_FALSE(_manager.CheckNavigationToArea({5, 2}));
}

TEST_F(Navigation, ServesOneRequestAFrameNewestFirst) {
    const Path first = std::make_shared<std::vector<ProcessedCell>>();
    const Path second = std::make_shared<std::vector<ProcessedCell>>();
    const Task<bool> older = _manager.TryFindPathAsync({0, 0}, {3, 0}, first, {});
    const Task<bool> newer = _manager.TryFindPathAsync({0, 0}, {0, 2}, second, {});
    EXPECT_FALSE(_manager.TryFindPathAsync({0, 0}, {5, 2}, first, {}).Result()) << "false at once, never queued";
    EXPECT_TRUE(newer.IsPending());
    Step();
    EXPECT_TRUE(newer.Result());
    EXPECT_TRUE(older.IsPending());
    Step();
    EXPECT_TRUE(older.Result());
    ASSERT_FALSE(first->empty());
    EXPECT_EQ(first->front().X, 0) << "in walking order";
    EXPECT_EQ(first->back().X, 3);
    EXPECT_TRUE(HasAny(first->back().Flags, ProcessedCellFlags::End));
}

TEST_F(Navigation, ACancelledRequestEndsSoAndTheNextIsServed) {
    CancellationSource source;
    const Task<bool> cancelled =
        _manager.TryFindPathAsync({0, 0}, {3, 0}, std::make_shared<std::vector<ProcessedCell>>(), source.Token());
    const Task<bool> next =
        _manager.TryFindPathAsync({0, 0}, {1, 0}, std::make_shared<std::vector<ProcessedCell>>(), {});
    source.Cancel();
    Step(2);
    EXPECT_EQ(cancelled.Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(next.Result());
}

TEST_F(Navigation, FindsTheWayToTheNearestCellBesideAnEntityThatCanBeReached) {
    // An entity at (4, 2) beside the wall: the cell past the wall is nearer to the hero than the one below it.
    const Handle<MapEntity> entity = SceneObject::Create("Crate")->AddComponent<MapEntity>();
    MapGrid& grid = _map.Grid();
    entity->SetCellPosition(grid.GetCell(4, 2));
    entity->SetAroundMap({grid.GetCell(5, 2), grid.GetCell(2, 2), grid.GetCell(4, 1)});
    EXPECT_TRUE(_manager.IsPathExist({0, 0}, *entity));
    EXPECT_FALSE(_manager.IsPathExist({5, 2}, *entity)) << "not reachable from the city";

    const Path path = std::make_shared<std::vector<ProcessedCell>>();
    EXPECT_FALSE(Await(_manager.TryFindPathAsync({5, 0}, entity, path, {}))) << "out of reach";
    entity->SetIsReachable(true);
    EXPECT_TRUE(Await(_manager.TryFindPathAsync({5, 0}, entity, path, {})));
    ASSERT_FALSE(path->empty());
    EXPECT_EQ((AxialPosition{path->back().X, path->back().Y}), (AxialPosition{4, 1}))
        << "(5, 2) is walled off, and (4, 1) is nearer than (2, 2)";

    entity->SetAroundMap({grid.GetCell(5, 2)});
    EXPECT_FALSE(Await(_manager.TryFindPathAsync({5, 0}, entity, path, {})));
}

TEST_F(Navigation, DisposingCancelsTheRequestsThatWait) {
    const Task<bool> waiting =
        _manager.TryFindPathAsync({0, 0}, {3, 0}, std::make_shared<std::vector<ProcessedCell>>(), {});
    _manager.Dispose();
    EXPECT_EQ(waiting.Status(), TaskStatus::Cancelled);
    EXPECT_FALSE(
        _manager.TryFindPathAsync({0, 0}, {3, 0}, std::make_shared<std::vector<ProcessedCell>>(), {}).Result());
}

} // namespace
} // namespace ember::adventure
