/*
 * Pins down what the path finder returns: the cells from the target back to the start, or nothing
 * when there is no way or a limit is passed. Small drawn grids cover flags, costs, taken cells,
 * edges, cancelling, limits and post-processors. FirstSearch is a second, plain search used as a
 * yardstick: the last test runs both over pseudo-random land and demands the same cells in the
 * same order and the same number of expansions. A change to the finder's heap or neighbour order
 * that alters ties is meant to fail there.
 */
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
    // The flags go by place in the returned list, not by walking direction: the target, being
    // first, has Start, and the cell the search began from has End.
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
    // The target is recognized before the finder asks whether a cell can be entered, so a one-cell
    // path comes out although (2, 1) is taken.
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
    // (3, 0) has index 3 and (0, 1) index 4, so a search stepping by index alone would arrive in 2
    // cells. A real way is (3, 0), (2, 0), (1, 0), (1, 1), (0, 1).
    EXPECT_EQ(finder.FindPath(3, 0, 0, 1).size(), 5u);
}

TEST(PathFinder, StopsWhenCancelledAndIsCleanForTheNextSearch) {
    MapGrid grid = OpenGrid(8, 8);
    PathFinder finder(grid);
    CancellationSource source;
    source.Cancel();
    EXPECT_THROW(finder.FindPath(0, 0, 7, 7, source.Token()), CancelledError);
    // 14 steps and the start make 15 cells. The same finder is used again, so marks left by the
    // search that was broken off would show here.
    EXPECT_EQ(finder.FindPath(0, 0, 7, 7).size(), 15u);
    EXPECT_EQ(finder.FindPath(7, 7, 0, 0).size(), 15u);
}

TEST(PathFinder, GivesNothingPastItsLimits) {
    MapGrid open = OpenGrid(30, 30);
    PathFinder limited(open, {.SearchLimit = 10});
    EXPECT_TRUE(limited.FindPath(0, 0, 29, 29).empty());
    // Only a count above the limit stops the search: after 10 expansions an eleventh still runs,
    // and the next cell finds 11 > 10.
    EXPECT_EQ(limited.Expansions(), 11);

    // A winding corridor of more than 2,048 cells.
    std::vector<std::string> rows;
    // The openings alternate between the right and the left end, so each open row has to be walked
    // whole: 36 rows of 64 cells and 35 gaps make 2,339.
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
            // The path runs from the target back, so this drops the cell nearest the start. The
            // second drop works on the first one's result, which leaves three of five cells.
            path.pop_back();
            return path;
        }
    } first, second;
    MapGrid grid = OpenGrid(5, 1);
    PathFinder finder(grid, {.PostProcessors = {&first, &second}});
    EXPECT_EQ(Cells(finder.FindPath(0, 0, 4, 0)), (std::vector<AxialPosition>{{4, 0}, {3, 0}, {2, 0}}));
}

// The search as first written, kept to hold the finder to its order: whole nodes in a heap that swaps, a node store
// of whole nodes and a closed set apart. Heroes' walks, plays and recorded runs follow the order among ties.
class FirstSearch {
public:
    FirstSearch(const MapGrid& grid, PathFinderOptions options)
        : _grid(grid), _options(options), _nodes(grid.GridCells().size()), _closed(grid.GridCells().size()) {}

    std::vector<int> FindPath(int startX, int startY, int endX, int endY) {
        const int sizeX = _grid.SizeX();
        const int end = endX + endY * sizeX;
        // A default node has an F below 1, which the loop reads as not opened yet.
        std::ranges::fill(_nodes, PathFinderNode());
        std::ranges::fill(_closed, 0);
        _heap.clear();
        Expansions = 0;
        const bool walls = _options.LogicType == PathFinderLogicType::HeroesPath;
        const auto cannotEnter = [&](int index) {
            const GridCell& cell = *_grid.GridCells()[size_t(index)];
            return cell.Cost() < 0 || (walls && cell.IsMovementRestricted());
        };
        // The start is its own parent, which ends the walk back and spares the first step the
        // charge for a turn.
        Open({startX + startY * sizeX, 0, 2, startX + startY * sizeX});
        while (!_heap.empty()) {
            // An improved cell is pushed again and its old entry stays in the heap. Nothing skips
            // the old one here, so it is expanded and counted once more, and the finder has to
            // count alike.
            const PathFinderNode q = Pop();
            if (q.PositionIndex == end) {
                std::vector<int> path;
                for (int at = end;; at = _nodes[size_t(at)].ParentNodePositionIndex) {
                    path.push_back(at);
                    if (_nodes[size_t(at)].ParentNodePositionIndex == at)
                        return path.size() > size_t(PathFinder::PathLimit) + 1 ? std::vector<int>() : path;
                }
            }
            // Comes after the check for the target, so a target popped once the limit is passed is
            // still found.
            if (Expansions > _options.SearchLimit)
                return {};
            // Neighbours are tested before they are opened, so only the start can be turned away
            // here. The heap is then empty and the search fails with no expansion counted.
            if (cannotEnter(q.PositionIndex))
                continue;
            _closed[size_t(q.PositionIndex)] = 1;
            const int x = q.PositionIndex % sizeX;
            const int y = q.PositionIndex / sizeX;
            // The order of the offsets decides which of two equal cells enters the heap first, and
            // so which way wins a tie.
            std::vector<Vec2Int> offsets(GridOffsets::CardinalDirectionOffsets.begin(),
                                         GridOffsets::CardinalDirectionOffsets.end());
            if (_options.UseDiagonals)
                offsets.insert(offsets.end(), GridOffsets::DiagonalsOffsets.begin(),
                               GridOffsets::DiagonalsOffsets.end());
            for (const Vec2Int& offset : offsets) {
                const int sx = x + offset.x;
                const int sy = y + offset.y;
                if (sx < 0 || sx >= sizeX || sy < 0 || sy >= _grid.SizeY())
                    continue;
                const int s = sx + sy * sizeX;
                if (_closed[size_t(s)] || cannotEnter(s))
                    continue;
                int g = q.G + 1 + _grid.GridCells()[size_t(s)]->Cost();
                // A step that departs from the direction of the one before costs the remaining
                // distance on top: turning into a cell 3 across and 4 up from the target adds 7.
                if (_options.PunishChangeDirection && q.ParentNodePositionIndex != q.PositionIndex) {
                    const Vec2Int parent{q.ParentNodePositionIndex % sizeX, q.ParentNodePositionIndex / sizeX};
                    if (Vec2Int(x, y) - parent != offset)
                        g += std::abs(sx - endX) + std::abs(sy - endY);
                }
                // Twice the longer axis can exceed the true cost: 4 cells of cost 0 straight ahead
                // cost 4 but are rated 8. The search therefore leans towards the target, and the
                // way found need not be the cheapest.
                const int h = 2 * std::max(std::abs(sx - endX), std::abs(sy - endY));
                // Strictly less, so the first of two equal ways to a cell keeps it.
                if (_nodes[size_t(s)].F < 1 || g + h < _nodes[size_t(s)].F)
                    Open({s, g, h, q.PositionIndex});
            }
            ++Expansions;
        }
        return {};
    }

    int Expansions = 0;

private:
    void Open(const PathFinderNode& node) {
        _nodes[size_t(node.PositionIndex)] = node;
        _heap.push_back(node);
        // Only a strictly smaller F rises, so a new entry stays below an equal parent.
        for (size_t i = _heap.size() - 1; i > 0 && _heap[i].F < _heap[(i - 1) / 2].F; i = (i - 1) / 2)
            std::swap(_heap[i], _heap[(i - 1) / 2]);
    }

    // The heap must not be empty. The last entry moves to the root and sinks; as the comparisons
    // are strict, the left child wins over an equal right one, so with 5 and 5 under a 7 the left
    // goes up.
    PathFinderNode Pop() {
        const PathFinderNode root = _heap.front();
        _heap.front() = _heap.back();
        _heap.pop_back();
        for (size_t p = 0;;) {
            size_t best = p;
            if (2 * p + 1 < _heap.size() && _heap[p].F > _heap[2 * p + 1].F)
                best = 2 * p + 1;
            if (2 * p + 2 < _heap.size() && _heap[best].F > _heap[2 * p + 2].F)
                best = 2 * p + 2;
            if (best == p)
                return root;
            std::swap(_heap[p], _heap[best]);
            p = best;
        }
    }

    const MapGrid& _grid;
    PathFinderOptions _options;
    std::vector<PathFinderNode> _nodes;
    std::vector<uint8_t> _closed;
    std::vector<PathFinderNode> _heap;
};

// Land of ground, taken cells, holes and cells of small and large costs, so that ties, improved nodes and stale
// entries are common, searched between random cells with every combination of options.
TEST(PathFinder, KeepsItsOrderAmongTiesOverManySearches) {
    // A fixed seed and unsigned arithmetic that wraps give the same lands and queries on every
    // run.
    uint32_t seed = 2024;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1664525 + 1013904223;
        return (seed >> 8) % below;
    };
    int found = 0;
    int searches = 0;
    for (int land = 0; land < 4; ++land) {
        const int side = 24 + 12 * land;
        std::vector<std::string> rows(size_t(side), std::string(size_t(side), '.'));
        for (std::string& row : rows)
            for (char& glyph : row)
                glyph = ".........x#1239"[next(15)];
        MapGrid grid = DrawnGrid(rows);
        for (std::optional<GridCell>& cell : grid.GridCells())
            if (cell->IsMovementRestricted() && next(2) == 0)
                cell->SetCost(1000);
        for (const bool diagonals : {false, true})
            for (const bool punish : {false, true})
                for (const PathFinderLogicType logic :
                     {PathFinderLogicType::Default, PathFinderLogicType::HeroesPath}) {
                    // The last land gets a low limit, so that searches given up midway are
                    // compared too.
                    const PathFinderOptions options{.UseDiagonals = diagonals,
                                                    .PunishChangeDirection = punish,
                                                    .SearchLimit = land == 3 ? 200 : 100000,
                                                    .LogicType = logic};
                    PathFinder finder(grid, options);
                    FirstSearch first(grid, options);
                    for (int query = 0; query < 40; ++query) {
                        // Braces fix the order of the four draws from left to right; as arguments
                        // of a plain call they could be drawn in another order.
                        const auto [sx, sy, ex, ey] = std::array{int(next(uint32_t(side))), int(next(uint32_t(side))),
                                                                 int(next(uint32_t(side))), int(next(uint32_t(side)))};
                        std::vector<int> path;
                        for (const ProcessedCell& cell : finder.FindPath(sx, sy, ex, ey))
                            path.push_back(cell.Index);
                        ASSERT_EQ(path, first.FindPath(sx, sy, ex, ey))
                            << "land " << land << ", diagonals " << diagonals << ", turns " << punish << ", logic "
                            << int(logic) << ", from (" << sx << ", " << sy << ") to (" << ex << ", " << ey << ")";
                        ASSERT_EQ(finder.Expansions(), first.Expansions);
                        found += !path.empty();
                        ++searches;
                    }
                }
    }
    EXPECT_GT(found, searches / 3) << "most searches find a way";
    EXPECT_LT(found, searches) << "and some find none";
}

} // namespace
} // namespace ember::adventure
