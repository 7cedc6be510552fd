// Path finding on a map of the size that each city reserves round itself.
#include "adventure/map/grid/MapGrid.h"
#include "adventure/map/grid/TextMap.h"
#include "adventure/map/pathfinding/PathFinder.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <queue>

namespace ember::adventure {
namespace {

constexpr int Side = 128;

// Ground with obstacles scattered over a fifth of it, like pines and rocks, each of cost 1000.
MapGrid Land() {
    TextMap map;
    map.SizeX = map.SizeY = Side;
    map.Cells.resize(Side * Side);
    uint32_t seed = 12345;
    for (GridCell& cell : map.Cells) {
        seed = seed * 1664525 + 1013904223;
        cell.SetIsGround(true);
        cell.SetIsMovementRestricted(seed >> 24 < 52);
    }
    MapGrid grid;
    grid.Assign(map);
    grid.Initialize();
    for (std::optional<GridCell>& cell : grid.GridCells())
        if (cell->IsMovementRestricted())
            cell->SetCost(1000);
    return grid;
}

// From free cells near the city in the middle to free cells near the edges.
std::vector<std::pair<AxialPosition, AxialPosition>> Queries(const MapGrid& grid) {
    std::vector<std::pair<AxialPosition, AxialPosition>> queries;
    uint32_t seed = 777;
    const auto free = [&](int from, int span) {
        for (;;) {
            seed = seed * 1664525 + 1013904223;
            const AxialPosition cell{from + int(seed >> 8) % span, from + int(seed >> 20) % span};
            if (!grid.GetCell(cell)->IsMovementRestricted())
                return cell;
        }
    };
    while (queries.size() < 32) {
        AxialPosition far = free(0, Side);
        if (far.GetDistance({Side / 2, Side / 2}) > Side / 2)
            queries.emplace_back(free(Side / 2 - 8, 16), far);
    }
    return queries;
}

void PathFind(benchmark::State& state) {
    MapGrid grid = Land();
    const auto queries = Queries(grid);
    PathFinder finder(grid, {.LogicType = PathFinderLogicType::HeroesPath});
    int64_t expansions = 0;
    for (auto _ : state)
        for (const auto& [hero, target] : queries) {
            benchmark::DoNotOptimize(finder.FindPath(target.X, target.Y, hero.X, hero.Y));
            expansions += finder.Expansions();
        }
    state.counters["expansions"] = benchmark::Counter(double(expansions), benchmark::Counter::kIsRate);
}
BENCHMARK(PathFind)->Unit(benchmark::kMicrosecond);

// The textbook search on the same cells and queries: a consistent heuristic, a closed set and a binary heap.
int ReferenceSearch(const MapGrid& grid, AxialPosition start, AxialPosition end, std::vector<int>& costs,
                    std::vector<uint8_t>& closed) {
    std::ranges::fill(costs, INT_MAX);
    std::ranges::fill(closed, 0);
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int goal = grid.ToCellIndex(end.X, end.Y);
    const auto heuristic = [&](int index) { return std::abs(index % Side - end.X) + std::abs(index / Side - end.Y); };
    const int first = grid.ToCellIndex(start.X, start.Y);
    costs[size_t(first)] = 0;
    open.emplace(heuristic(first), first);
    int expansions = 0;
    while (!open.empty()) {
        const int index = open.top().second;
        open.pop();
        if (index == goal)
            break;
        if (closed[size_t(index)])
            continue;
        closed[size_t(index)] = 1;
        ++expansions;
        const int x = index % Side;
        const int y = index / Side;
        for (const Vec2Int& step : {Vec2Int{0, -1}, Vec2Int{1, 0}, Vec2Int{0, 1}, Vec2Int{-1, 0}}) {
            const GridCell* cell = grid.GetCell(x + step.x, y + step.y);
            if (!cell || cell->Cost() < 0 || cell->IsMovementRestricted())
                continue;
            const int g = costs[size_t(index)] + 1 + cell->Cost();
            if (g < costs[size_t(cell->Index())]) {
                costs[size_t(cell->Index())] = g;
                open.emplace(g + heuristic(cell->Index()), cell->Index());
            }
        }
    }
    return expansions;
}

void PathFindReference(benchmark::State& state) {
    const MapGrid grid = Land();
    const auto queries = Queries(grid);
    std::vector<int> costs(Side * Side);
    std::vector<uint8_t> closed(Side * Side);
    int64_t expansions = 0;
    for (auto _ : state)
        for (const auto& [hero, target] : queries)
            expansions += ReferenceSearch(grid, target, hero, costs, closed);
    state.counters["expansions"] = benchmark::Counter(double(expansions), benchmark::Counter::kIsRate);
}
BENCHMARK(PathFindReference)->Unit(benchmark::kMicrosecond);

// The way from the city to a target in the far corner, walled off by a ring of obstacles, through walls of
// obstacles across the whole map: the search alone that showing the way to an unreachable entity runs.
void PathDisplaySearch(benchmark::State& state) {
    MapGrid grid = Land();
    const auto wall = [&](int x, int y) {
        GridCell& cell = *grid.GetCell(x, y);
        cell.SetIsMovementRestricted(true);
        cell.SetCost(1000);
    };
    for (int across = 16; across < Side; across += 16)
        for (int i = 0; i < Side; ++i)
            wall(across, i);
    for (int i = 0; i < 5; ++i) {
        wall(2 + i, 2);
        wall(2 + i, 6);
        wall(2, 2 + i);
        wall(6, 2 + i);
    }
    PathFinder finder(grid);
    for (auto _ : state) {
        const std::vector<ProcessedCell> path = finder.FindPath(4, 4, Side / 2, Side / 2);
        if (path.empty())
            state.SkipWithError("no way was found");
    }
}
BENCHMARK(PathDisplaySearch)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ember::adventure
