/*
 * Runs an A* search over the map's live cells and turns the node it reaches into a path. FindPath
 * hands the work to Search, which pops the smallest F, expands that cell and pushes the neighbours
 * whose way improved; CreateFinalPath then follows the parents back and runs the post-processors.
 * They share one graph, emptied after each search, so an instance can serve only one search at a
 * time.
 */
#include "adventure/map/pathfinding/PathFinder.h"

#include "adventure/map/grid/MapGrid.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/ScopeExit.h"

#include <algorithm>
#include <array>

namespace ember::adventure {

PathFinderGraph::PathFinderGraph(int sizeX, int sizeY, bool diagonals)
    : _allowDiagonalTraversal(diagonals), _f(sizeX, sizeY), _newest(sizeX, sizeY) {}

void PathFinderGraph::Initialize() {
    // Resets just the cells that were opened, which spares a sweep of the whole map. The positions
    // come from the nodes, so this has to run before they are cleared. `_newest` keeps its old
    // values, as it is read only for cells opened since.
    for (const PathFinderNode& node : _nodes)
        _f[node.PositionIndex] = 0;
    _nodes.clear();
    _open.Clear();
}

PathFinder::PathFinder(MapGrid& grid, PathFinderOptions options)
    : _options(std::move(options)),
      _sizeX(grid.SizeX()),
      _sizeY(grid.SizeY()),
      _mapGrid(grid.GridCells().data()),
      _graph(_sizeX, _sizeY, _options.UseDiagonals) {
    if (grid.GridCells().size() < size_t(_sizeX) * size_t(_sizeY))
        throw ArgumentError("The grid has {} cells, not {} x {}", grid.GridCells().size(), _sizeX, _sizeY);
}

std::vector<ProcessedCell> PathFinder::FindPath(int startX, int startY, int endX, int endY,
                                                const CancellationToken& token) {
    // Runs on a throw too, so a cancelled search leaves no nodes behind for the next one.
    const ScopeExit clean([this] { _graph.Initialize(); });
    return Search(startX, startY, endX, endY, token);
}

std::vector<ProcessedCell> PathFinder::Search(int startX, int startY, int endX, int endY,
                                              const CancellationToken& token) {
    const int startIndex = startX + startY * _sizeX;
    const int endIndex = endX + endY * _sizeX;
    if (startIndex < 0 || startIndex >= _sizeX * _sizeY)
        throw OutOfRangeError("The search starts at ({}, {}), outside the map", startX, startY);
    _expansions = 0;
    // Checked before each pop and each successor when the token can be cancelled at all.
    const bool cancellable = token.CanBeCancelled();
    const bool punishTurns = _options.PunishChangeDirection;
    // The bits that keep a cell shut besides a negative cost: none, or an entity's for heroes.
    const GridCellFlags walls =
        _options.LogicType == PathFinderLogicType::HeroesPath ? GridCellFlags::MovementRestricted : GridCellFlags::None;
    const auto enterable = [walls](const std::optional<GridCell>& cell) {
        return cell && cell->Data.Cost >= 0 && !HasAny(cell->Flags, walls);
    };
    std::array<Vec2Int, 8> offsets;
    std::ranges::copy(GridOffsets::CardinalDirectionOffsets, offsets.begin());
    std::ranges::copy(GridOffsets::DiagonalsOffsets, offsets.begin() + 4);
    const size_t successors = _options.UseDiagonals ? 8 : 4;
    // Fixed values, not the heuristic.
    _graph.OpenNode(startIndex, 0, 2, startIndex);
    while (_graph.HasOpenNodes()) {
        if (cancellable)
            token.ThrowIfCancellationRequested();
        // A copy: opening nodes may move the one that came out.
        const PathFinderNode current = _graph.GetOpenNodeWithSmallestF();
        // The end counts as reached when it is popped, not when it is opened. With start and end
        // in one cell this gives a single cell flagged End, even if that cell is shut.
        if (current.PositionIndex == endIndex)
            return CreateFinalPath(current);
        if (_expansions > _options.SearchLimit)
            return {};
        // Just the start can fail here, since other cells are tested before they are opened; a
        // shut start leaves the queue empty and gives no path.
        if (!enterable(_mapGrid[current.PositionIndex]))
            continue;
        _graph.Close(current.PositionIndex);
        const int x = current.PositionIndex % _sizeX;
        const int y = current.PositionIndex / _sizeX;
        for (size_t i = 0; i < successors; ++i) {
            const int sx = x + offsets[i].x;
            const int sy = y + offsets[i].y;
            // As unsigned, -1 becomes a huge number, so one comparison covers both edges and no
            // step wraps into another row.
            if (unsigned(sx) >= unsigned(_sizeX) || unsigned(sy) >= unsigned(_sizeY))
                continue;
            if (cancellable)
                token.ThrowIfCancellationRequested();
            const int successor = sx + sy * _sizeX;
            const int known = _graph.F(successor);
            if (known == PathFinderGraph::Closed)
                continue;
            // No cost is below 0: a way that cannot beat the known one even over plain ground leaves the cell unread.
            const int h = CalculateHeuristic(sx, sy, endX, endY);
            const int least = current.G + DistanceBetweenNodes + h +
                              (punishTurns ? DirectionPenalty(current, successor, endX, endY) : 0);
            if (known >= 1 && least >= known)
                continue;
            const std::optional<GridCell>& cell = _mapGrid[successor];
            if (!enterable(cell))
                continue;
            // `least` already holds h, so h is taken out again to get G, while a turn's penalty
            // stays in G. With G 3, h 8, cost 2 and no penalty, `least` is 12, the new G 6 and F
            // 14; a known F of 13 gets past the test above but is kept here.
            if (known < 1 || least + cell->Data.Cost < known)
                _graph.OpenNode(successor, least - h + cell->Data.Cost, h, current.PositionIndex);
        }
        ++_expansions;
    }
    return {};
}

// A step that turns away from the last one costs the distance still to go.
int PathFinder::DirectionPenalty(const PathFinderNode& from, int to, int endX, int endY) const {
    // The start is its own parent and has no last step to turn from.
    if (from.ParentNodePositionIndex == from.PositionIndex)
        return 0;
    const Vec2Int parent = ToCellXY(from.ParentNodePositionIndex);
    const Vec2Int here = ToCellXY(from.PositionIndex);
    const Vec2Int next = ToCellXY(to);
    if (here - parent == next - here)
        return 0;
    // Going from (1, 2) over (2, 2) to (2, 3) with the end at (6, 5) costs 4 + 2 = 6.
    return std::abs(next.x - endX) + std::abs(next.y - endY);
}

std::vector<ProcessedCell> PathFinder::CreateFinalPath(const PathFinderNode& end) {
    std::vector<ProcessedCell> path;
    for (const PathFinderNode* node = &end;;) {
        const Vec2Int position = ToCellXY(node->PositionIndex);
        const GridCell* cell = CellAt(node->PositionIndex);
        const auto add = [&](ProcessedCellFlags flags) {
            if (cell)
                path.emplace_back(*cell, flags);
            else
                path.emplace_back(position.x, position.y, node->PositionIndex, flags);
        };
        if (node->ParentNodePositionIndex == node->PositionIndex) {
            add(ProcessedCellFlags::End);
            break;
        }
        add(node == &end ? ProcessedCellFlags::Start : ProcessedCellFlags::Base);
        // The start is added without this test, so a path of 2049 cells still passes.
        if (path.size() > size_t(PathLimit)) {
            Log::Error("Path limit '{0}' reached!", PathLimit);
            return {};
        }
        // A cell is opened again only for a smaller F, so its newest node is its best.
        node = &_graph.Node(node->ParentNodePositionIndex);
    }
    for (IPathFinderPostProcessor* processor : _options.PostProcessors)
        path = processor->ProcessPath(std::move(path));
    return path;
}

} // namespace ember::adventure
