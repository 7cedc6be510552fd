/*
 * Drives a navigation manager frame by frame on a small drawn map. Questions about reachability
 * are answered at once from the areas, while path requests return tasks that wait in a queue, are
 * served as frames step, and write the cells found to the shared vector the caller passed in. A
 * request for a cell out of reach ends at once with false; cancelling its token or disposing the
 * manager ends a waiting one as cancelled.
 */
#include "adventure/map/navigation/NavigationManager.h"

#include "adventure/entities/MapEntity.h"
#include "adventure/map/TestMap.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

// The city's safe cell is (0, 0); the right-hand column is walled off.
class Navigation : public ember::test::EngineTest {
protected:
    Navigation() { _manager.Initialize(_map, test::OverheadCamera()); }

    using Path = std::shared_ptr<std::vector<ProcessedCell>>;

    // The last string is y = 0. The x at (4, 2) and the # at (5, 1) shut in (5, 2), while (5, 0)
    // stays open to the rest. Declared before the manager that is initialized with it, the map is
    // destroyed after it.
    test::TestMap _map{{
                           "....x.",
                           ".....#",
                           "..x...",
                       },
                       {{0, 0}, {3, 2}, {5, 2}}};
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
    // The path finder itself lists cells from the target back, so the order has been turned round
    // by the time the vector is filled.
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
    // Two frames are enough whichever request comes first, even if the cancelled one uses up a
    // frame.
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
    // True before the entity is marked reachable, whereas the path request below heeds the mark
    // and gives false until it is set.
    EXPECT_TRUE(_manager.IsPathExist({0, 0}, *entity));
    EXPECT_FALSE(_manager.IsPathExist({5, 2}, *entity)) << "not reachable from the city";

    const Path path = std::make_shared<std::vector<ProcessedCell>>();
    EXPECT_FALSE(Await(_manager.TryFindPathAsync({5, 0}, entity, path, {}))) << "out of reach";
    entity->SetIsReachable(true);
    EXPECT_TRUE(Await(_manager.TryFindPathAsync({5, 0}, entity, path, {})));
    ASSERT_FALSE(path->empty());
    EXPECT_EQ((AxialPosition{path->back().X, path->back().Y}), (AxialPosition{4, 1}))
        << "(5, 2) is walled off, and (4, 1) is nearer than (2, 2)";

    // The mark is still set, but the one cell beside the entity is out of reach, so the mark alone
    // does not give a path.
    entity->SetAroundMap({grid.GetCell(5, 2)});
    EXPECT_FALSE(Await(_manager.TryFindPathAsync({5, 0}, entity, path, {})));
}

TEST_F(Navigation, AnEntityIsWithinReachOfTheCityWhenSomethingBesideItCanBeWalkedTo) {
    MapGrid& grid = _map.Grid();
    const Handle<MapEntity> entity = SceneObject::Create("Crate")->AddComponent<MapEntity>();
    entity->SetCellPosition(grid.GetCell(4, 2));
    entity->SetAroundMap({grid.GetCell(5, 2), grid.GetCell(4, 1)});
    EXPECT_TRUE(_manager.CheckNavigationToEntity(*entity));
    entity->SetAroundMap({grid.GetCell(5, 2)});
    EXPECT_FALSE(_manager.CheckNavigationToEntity(*entity)) << "only the walled-off cell is beside it";
    // The list stays empty from here on, so the entity's own cell decides: (4, 2) is taken, (3, 1)
    // is free and joined to the city, (5, 2) is free but shut in.
    entity->SetAroundMap({});
    EXPECT_FALSE(_manager.CheckNavigationToEntity(*entity)) << "without cells beside it, its own taken cell counts";
    entity->SetCellPosition(grid.GetCell(3, 1));
    EXPECT_TRUE(_manager.CheckNavigationToEntity(*entity));
    entity->SetCellPosition(grid.GetCell(5, 2));
    EXPECT_FALSE(_manager.CheckNavigationToEntity(*entity));
}

TEST_F(Navigation, DisposingCancelsTheRequestsThatWait) {
    const Task<bool> waiting =
        _manager.TryFindPathAsync({0, 0}, {3, 0}, std::make_shared<std::vector<ProcessedCell>>(), {});
    _manager.Dispose();
    EXPECT_EQ(waiting.Status(), TaskStatus::Cancelled);
    // The same request made after Dispose gives a plain false without waiting, not a cancelled
    // task.
    EXPECT_FALSE(
        _manager.TryFindPathAsync({0, 0}, {3, 0}, std::make_shared<std::vector<ProcessedCell>>(), {}).Result());
}

} // namespace
} // namespace ember::adventure
