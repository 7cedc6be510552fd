#include "adventure/map/pathfinding/PathFinder.h"

#include "adventure/map/MapFixture.h"
#include "base/Error.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using test::DrawnGrid;
using test::OpenGrid;
using F = ProcessedCellFlags;

std::vector<AxialPosition> Cells(const std::vector<ProcessedCell>& path) {
    std::vector<AxialPosition> cells;
    for (const ProcessedCell& cell : path)
        cells.push_back({cell.X, cell.Y});
    return cells;
}

std::vector<F> Flags(const std::vector<ProcessedCell>& path) {
    std::vector<F> flags;
    for (const ProcessedCell& cell : path)
        flags.push_back(cell.Flags);
    return flags;
}

TEST(PathFinder, GivesThePathFromTheEndBackToTheStart) {
    MapGrid grid = OpenGrid(5, 1);
    PathFinder finder(grid);
    EXPECT_EQ(Cells(finder.FindPath(2, 0, 2, 0)), (std::vector<AxialPosition>{{2, 0}}));
    EXPECT_EQ(Flags(finder.FindPath(2, 0, 2, 0)), std::vector<F>{F::End});
    EXPECT_EQ(Cells(finder.FindPath(0, 0, 1, 0)), (std::vector<AxialPosition>{{1, 0}, {0, 0}}));
    EXPECT_EQ(Flags(finder.FindPath(0, 0, 1, 0)), (std::vector<F>{F::Start, F::End}));
    const std::vector<ProcessedCell> corridor = finder.FindPath(0, 0, 4, 0);
    EXPECT_EQ(Cells(corridor), (std::vector<AxialPosition>{{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(Flags(corridor), (std::vector<F>{F::Start, F::Base, F::Base, F::Base, F::End}));
    EXPECT_EQ(corridor[2].Cell, grid.GetCell(2, 0));
}

TEST(PathFinder, HeroesWalkRoundTakenCellsThatTheDefaultSearchCrosses) {
    MapGrid grid = DrawnGrid({
        ".....",
        "..x..",
        "..#..",
    });
    PathFinder heroes(grid, {.LogicType = PathFinderLogicType::HeroesPath});
    PathFinder plain(grid);
    EXPECT_EQ(Cells(plain.FindPath(1, 1, 3, 1)), (std::vector<AxialPosition>{{3, 1}, {2, 1}, {1, 1}}));
    EXPECT_EQ(heroes.FindPath(1, 1, 3, 1).size(), 5u) << "over the top";
    EXPECT_TRUE(heroes.FindPath(0, 0, 2, 1).empty()) << "a taken target";
    EXPECT_TRUE(plain.FindPath(0, 0, 2, 0).empty()) << "a target of negative cost";
    EXPECT_EQ(heroes.FindPath(2, 1, 2, 1).size(), 1u) << "an unenterable start that is the target";
    EXPECT_TRUE(heroes.FindPath(2, 1, 0, 0).empty()) << "an unenterable start";
}

TEST(PathFinder, PrefersCheaperCellsAndSettlesTiesByTheHeap) {
    MapGrid grid = DrawnGrid({
        "....",
        ".9..",
        "....",
    });
    PathFinder finder(grid);
    // Two ways of equal length round the dear cell; the heap's order picks one, and it must not change.
    EXPECT_EQ(Cells(finder.FindPath(0, 1, 2, 1)), (std::vector<AxialPosition>{{2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}}));
    EXPECT_EQ(Cells(finder.FindPath(0, 0, 3, 2)),
              (std::vector<AxialPosition>{{3, 2}, {3, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}));
}

TEST(PathFinder, NeverWrapsRoundAnEdge) {
    MapGrid grid = DrawnGrid({
        "...#",
        "#...",
    });
    PathFinder finder(grid);
    EXPECT_EQ(finder.FindPath(3, 0, 0, 1).size(), 5u);
}

TEST(PathFinder, StopsWhenCancelledAndIsCleanForTheNextSearch) {
    MapGrid grid = OpenGrid(8, 8);
    PathFinder finder(grid);
    CancellationSource source;
    source.Cancel();
    EXPECT_THROW(finder.FindPath(0, 0, 7, 7, source.Token()), CancelledError);
    EXPECT_EQ(finder.FindPath(0, 0, 7, 7).size(), 15u);
    EXPECT_EQ(finder.FindPath(7, 7, 0, 0).size(), 15u);
}

TEST(PathFinder, GivesNothingPastItsLimits) {
    MapGrid open = OpenGrid(30, 30);
    PathFinder limited(open, {.SearchLimit = 10});
    EXPECT_TRUE(limited.FindPath(0, 0, 29, 29).empty());
    EXPECT_EQ(limited.Expansions(), 11);

    // A winding corridor of more than 2,048 cells.
    std::vector<std::string> rows;
    for (int row = 0; row < 71; ++row)
        rows.push_back(row % 2 == 0 ? std::string(64, '.')
                                    : (row % 4 == 1 ? std::string(63, '#') + "." : "." + std::string(63, '#')));
    MapGrid winding = DrawnGrid(rows);
    PathFinder finder(winding);
    ember::test::LogCapture log;
    EXPECT_TRUE(finder.FindPath(0, 0, 0, 70).empty());
    EXPECT_EQ(log.TakeErrors(), std::vector<std::string>{"Path limit '2048' reached!"});
    EXPECT_EQ(finder.FindPath(0, 0, 0, 8).size(), 4u * 64 + 5) << "four rows and the gaps between them";
}

TEST(PathFinder, RunsItsPostProcessorsInOrder) {
    struct Drop final : IPathFinderPostProcessor {
        std::vector<ProcessedCell> ProcessPath(std::vector<ProcessedCell> path) override {
            path.pop_back();
            return path;
        }
    } first, second;
    MapGrid grid = OpenGrid(5, 1);
    PathFinder finder(grid, {.PostProcessors = {&first, &second}});
    EXPECT_EQ(Cells(finder.FindPath(0, 0, 4, 0)), (std::vector<AxialPosition>{{4, 0}, {3, 0}, {2, 0}}));
}

} // namespace
} // namespace ember::adventure
