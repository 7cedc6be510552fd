/*
 * Checks how a found path is cut down for showing a walking hero. Most tests lay a straight walk
 * along a one-row grid, pass it to the post-processor with a view that begins at a chosen x, and
 * compare the X and flags of the cells that remain. The city's position and far radius are set on
 * the grid before processing. The simplification of lines is also tested alone.
 */
#include "adventure/map/pathfinding/PathFinderHeroesPostProcessor.h"

#include "adventure/map/MapFixture.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using F = ProcessedCellFlags;

// The camera sees the ground from x = `fromX` on.
Frustum SeenFrom(float fromX) {
    Frustum view;
    // Each plane is a normal and a distance, and a point is inside when their dot product plus the
    // distance is not negative: with fromX = 5 the first plane asks for x - 5 >= 0.
    view.planes = {{{{1, 0, 0}, -fromX},
                    {{-1, 0, 0}, 1000},
                    {{0, 1, 0}, 100},
                    {{0, -1, 0}, 100},
                    {{0, 0, 1}, 100},
                    {{0, 0, -1}, 100}}};
    return view;
}

// Along the row y = 0 from x = 0, in walking order.
std::vector<ProcessedCell> Walk(const MapGrid& grid, int length) {
    std::vector<ProcessedCell> path;
    for (int x = 0; x < length; ++x)
        path.emplace_back(*grid.GetCell(x, 0), x == 0 ? F::Start : x == length - 1 ? F::End : F::Base);
    return path;
}

std::vector<std::pair<int, F>> Summary(const std::vector<ProcessedCell>& path) {
    std::vector<std::pair<int, F>> cells;
    for (const ProcessedCell& cell : path)
        cells.emplace_back(cell.X, cell.Flags);
    return cells;
}

class HeroPath : public testing::Test {
protected:
    // Far off, so that a walk does not count as leaving the city unless a test moves it.
    HeroPath() { _grid.SetCityPosition({1000, 0, 1000}); }

    std::vector<std::pair<int, F>> Process(int length, float seenFrom) const {
        return Summary(PathFinderHeroesPostProcessor(_grid, {}).ProcessPath(Walk(_grid, length), SeenFrom(seenFrom)));
    }

    MapGrid _grid = test::OpenGrid(40, 1);
};

TEST_F(HeroPath, AVisibleWalkKeepsItsStartAndTurns) {
    EXPECT_EQ(Process(10, -1), (std::vector<std::pair<int, F>>{
                                   {0, F::Start | F::Visible}, {1, F::Base | F::Visible}, {9, F::End | F::Visible}}));
    EXPECT_EQ(Process(1, -1), (std::vector<std::pair<int, F>>{{0, F::End | F::Visible}, {0, F::End | F::Visible}}));
    EXPECT_EQ(Process(2, -1), (std::vector<std::pair<int, F>>{{0, F::Start | F::Visible}, {1, F::End | F::Visible}}));
}

TEST_F(HeroPath, TheHeroAppearsTwoCellsBeforeTheVisibleStretch) {
    // Cells 0 to 2 go and 3 becomes the start, two before the view begins at 5. Cells 5 to 8 then
    // fall to the simplification, which keeps the second cell and the last.
    EXPECT_EQ(Process(10, 5),
              (std::vector<std::pair<int, F>>{{3, F::Start | F::Teleport}, {4, F::Base}, {9, F::End | F::Visible}}));
    EXPECT_TRUE(Process(0, 5).empty());
}

TEST_F(HeroPath, AWalkFromTheCityIsCutToItsLastCells) {
    _grid.SetCityPosition({0.5f, 0, 0.5f});
    _grid.SetCityFarRadius(2);
    // Of 30 cells the last 20 stay, 10 to 29.
    EXPECT_EQ(Process(30, -1).front(), std::pair(10, F::Start | F::Teleport | F::Visible));
    EXPECT_EQ(Process(20, -1).front(), std::pair(0, F::Start | F::Visible)) << "exactly the limit is not cut";
}

TEST(PathSimplification, KeepsTheCellsWhereTheStepChanges) {
    const auto simplified = [](std::vector<AxialPosition> cells) {
        std::vector<ProcessedCell> path;
        for (const AxialPosition cell : cells)
            path.emplace_back(cell.X, cell.Y, 0, F::Base);
        std::vector<AxialPosition> kept;
        for (const ProcessedCell& cell : PathFinderHeroesPostProcessor::SimplifyStraightLines(path))
            kept.push_back({cell.X, cell.Y});
        return kept;
    };
    // The corner (2, 0) itself goes, and (2, 1), the first cell after the turn, stays.
    EXPECT_EQ(simplified({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}),
              (std::vector<AxialPosition>{{0, 0}, {1, 0}, {2, 1}, {2, 2}}));
    // A regular staircase counts as one line, so only the first two cells and the last stay.
    EXPECT_EQ(simplified({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}),
              (std::vector<AxialPosition>{{0, 0}, {1, 0}, {3, 2}}));
    EXPECT_EQ(simplified({{0, 0}, {1, 0}, {5, 0}, {6, 0}}),
              (std::vector<AxialPosition>{{0, 0}, {1, 0}, {5, 0}, {6, 0}}))
        << "a jump keeps both of its ends";
}

} // namespace
} // namespace ember::adventure
