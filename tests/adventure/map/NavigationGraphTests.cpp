/*
 * Checks how a navigation graph groups connected free ground into areas while single cells are
 * taken and freed. The fixture draws a grid from text, builds the graph over its ground cells and
 * then changes one cell at a time with Set, after which the tests read back pointers, ids, cell
 * counts and recorded merges. Identity matters as much as grouping, since the larger area must
 * outlive both a merge and a split. The disjoint set is tested alone at the end.
 */
#include "adventure/map/navigation/NavigationGraph.h"

#include "adventure/map/MapFixture.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

// A graph over a drawn grid, noting every merge as (united id, entities that came, destroyed id).
class Areas : public testing::Test {
protected:
    // Holds ids instead of area pointers, so that a record can still be compared once the
    // destroyed area is gone.
    struct Merge {
        int United;
        std::vector<IEntity*> Entities;
        int Destroyed;
        bool operator==(const Merge&) const = default;
    };

    // The last string is row y = 0, so of four rows the first is y = 3. The grid has to be in
    // place first, because the list handed to Build points into its cells.
    void Draw(const std::vector<std::string>& rows) {
        _grid = test::DrawnGrid(rows);
        _graph.Initialize(
            _grid, [this](NavigationArea& united, std::span<IEntity* const> entities, const NavigationArea& destroyed) {
                // The cells have already left the destroyed area when the callback runs, so a
                // listener cannot learn from it which ones moved.
                EXPECT_TRUE(destroyed.Cells.empty());
                _merges.push_back({united.Id, {entities.begin(), entities.end()}, destroyed.Id});
            });
        std::vector<GridCell*> ground;
        for (std::optional<GridCell>& cell : _grid.GridCells())
            if (cell->IsGround())
                ground.push_back(&*cell);
        _graph.Build(ground);
        _merges.clear();
    }

    NavigationArea* At(int x, int y) const { return _graph.TryGetNavigationArea(x, y); }

    // Gives what UpdateTile returns: false for a repeated state or a cell without ground. The cell
    // is changed first because its new flags are passed on.
    bool Set(int x, int y, bool taken) {
        GridCell& cell = *_grid.GetCell(x, y);
        cell.SetIsMovementRestricted(taken);
        return _graph.UpdateTile(cell, cell.Flags);
    }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& area : _graph.NavigationAreas())
            ids.push_back(area->Id);
        return ids;
    }

    MapGrid _grid;
    NavigationGraph _graph;
    std::vector<Merge> _merges;
};

TEST_F(Areas, ConnectedGroundIsOneArea) {
    Draw({
        "...",
        "...",
        "...",
    });
    ASSERT_EQ(_graph.NavigationAreas().size(), 1u);
    EXPECT_EQ(At(0, 0), At(2, 2));
    EXPECT_EQ(At(0, 0)->Cells.size(), 9u);
}

TEST_F(Areas, FreeingACellMergesIntoTheLargerArea) {
    Draw({
        "..x.",
        "..x.",
        "..x.",
    });
    NavigationArea& large = *At(0, 0);
    NavigationArea& small = *At(3, 0);
    ASSERT_NE(&large, &small);
    small.Reachable = true;
    // Serves as an address to compare; the test never uses it as an entity. It and the ids are
    // taken now because Set destroys the small area.
    IEntity* const entity = reinterpret_cast<IEntity*>(&small);
    small.Entities.insert(entity);
    const int largeId = large.Id;
    const int smallId = small.Id;

    EXPECT_TRUE(Set(2, 1, false));
    EXPECT_EQ(At(3, 0), &large);
    EXPECT_EQ(At(2, 1), &large);
    EXPECT_TRUE(large.Reachable) << "reachable when either was";
    EXPECT_EQ(large.Cells.size(), 10u);
    EXPECT_THAT(large.Entities, testing::ElementsAre(entity));
    // First the freed cell's own area goes into its right neighbour's, then that into the larger.
    ASSERT_EQ(_merges.size(), 2u);
    EXPECT_EQ(_merges[0].United, smallId);
    EXPECT_TRUE(_merges[0].Entities.empty());
    EXPECT_EQ(_merges[1], (Merge{largeId, {entity}, smallId}));
    EXPECT_EQ(Ids(), std::vector<int>{largeId});
}

TEST_F(Areas, TakingTheOnlyLinkSplitsOffTheSmallerHalf) {
    Draw({
        "......",
        "###.##",
        "......",
        "......",
    });
    NavigationArea& area = *At(0, 0);
    area.Reachable = true;
    const int id = area.Id;
    // Rows y = 0 and y = 1 hold 12 cells and row y = 3 holds 6; (3, 2) is the one cell that joins
    // them.
    EXPECT_TRUE(Set(3, 2, true));
    EXPECT_EQ(At(0, 0), &area) << "the larger part keeps the area";
    EXPECT_EQ(area.Id, id);
    EXPECT_TRUE(area.Reachable);
    NavigationArea& split = *At(5, 3);
    EXPECT_NE(&split, &area);
    EXPECT_EQ(split.Id, 20) << "the next id: the build made one for each of the 19 free cells";
    EXPECT_FALSE(split.Reachable);
    EXPECT_EQ(split.Cells.size(), 6u);
    EXPECT_EQ(area.Cells.size(), 12u);
    EXPECT_EQ(At(3, 2), nullptr);
    EXPECT_TRUE(_merges.empty()) << "a split tells nobody";
}

TEST_F(Areas, TakingCellsThatSplitNothingKeepsTheAreas) {
    Draw({
        ".....",
        ".....",
        ".....",
        "#.###",
    });
    NavigationArea* area = At(1, 1);
    // The cells around it still meet by going round, so the area stays whole. Of 15 + 1 cells the
    // two calls leave 14.
    EXPECT_TRUE(Set(2, 2, true)) << "the middle of a field";
    EXPECT_TRUE(Set(1, 0, true)) << "a cell with one free neighbour";
    EXPECT_EQ(Ids(), std::vector<int>{area->Id});
    EXPECT_EQ(At(0, 3), area);
    EXPECT_EQ(area->Cells.size(), 14u);

    EXPECT_FALSE(Set(2, 2, true)) << "unchanged";
    EXPECT_FALSE(Set(0, 0, true)) << "no ground";
    EXPECT_EQ(At(0, 0), nullptr);
}

TEST_F(Areas, TakingALoneCellDestroysItsArea) {
    Draw({
        ".x.",
    });
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(Set(2, 0, true));
    EXPECT_EQ(Ids(), std::vector<int>{1});
    EXPECT_EQ(At(2, 0), nullptr);
}

TEST_F(Areas, AreasDoNotJoinAcrossTheEndOfARow) {
    Draw({
        "..",
        "x.",
        ".x",
    });
    // (0, 0) stands alone because (1, 0) and (0, 1) are taken; touching (1, 1) at a corner does
    // not join them. The other three cells hang together by their sides.
    EXPECT_NE(At(1, 1), At(0, 0)) << "(1, 1) is next to (0, 2) in index order only";
    EXPECT_EQ(_graph.NavigationAreas().size(), 2u);
}

TEST(DisjointSetUnion, JoinsTheSmallerSetToTheLarger) {
    DisjointSetUnion<int> sets;
    EXPECT_EQ(sets.FindParent(7), 0);
    for (const int value : {1, 2, 3, 4})
        sets.Add(value);
    sets.Union(1, 2);
    EXPECT_EQ(sets.FindParent(2), 1) << "on equal sizes b's root joins a's";
    // The set of 1 already has two members, so 3 joins it although it is named first: size decides
    // before order.
    sets.Union(3, 1);
    EXPECT_EQ(sets.FindParent(3), 1) << "the smaller joins";
    EXPECT_EQ(sets.GetChilds(3), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(sets.IsExist(4));
    EXPECT_FALSE(sets.IsExist(5));
}

} // namespace
} // namespace ember::adventure
