#include "adventure/map/pathfinding/PathFinder.h"

#include "adventure/map/grid/MapGrid.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/ScopeExit.h"

namespace ember::adventure {

PathFinderGraph::PathFinderGraph(int sizeX, int sizeY, bool diagonals)
    : _allowDiagonalTraversal(diagonals), _internalGrid(sizeX, sizeY) {
    for (int index = 0; index < sizeX * sizeY; ++index)
        _internalGrid[index] = {index, 0, 0, 0};
}

void PathFinderGraph::Initialize() {
    for (const int index : _written)
        _internalGrid[index] = {index, 0, 0, 0};
    _written.clear();
    _open.Clear();
}

PathFinder::PathFinder(MapGrid& grid, PathFinderOptions options)
    : _options(std::move(options)),
      _sizeX(grid.SizeX()),
      _sizeY(grid.SizeY()),
      _mapGrid(grid.GridCells().data()),
      _graph(_sizeX, _sizeY, _options.UseDiagonals),
      _closed(size_t(_sizeX) * size_t(_sizeY)) {
    if (grid.GridCells().size() < size_t(_sizeX) * size_t(_sizeY))
        throw ArgumentError("The grid has {} cells, not {} x {}", grid.GridCells().size(), _sizeX, _sizeY);
}

std::vector<ProcessedCell> PathFinder::FindPath(int startX, int startY, int endX, int endY,
                                                const CancellationToken& token) {
    const ScopeExit clean([this] {
        for (const int index : _indexesCache)
            _closed[size_t(index)] = 0;
        _indexesCache.clear();
        _graph.Initialize();
    });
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
    const bool diagonals = _options.UseDiagonals;
    const bool punishTurns = _options.PunishChangeDirection;
    const bool walls = _options.LogicType == PathFinderLogicType::HeroesPath;
    const auto cannotEnter = [walls](const GridCell* cell) {
        return !cell || cell->Cost() < 0 || (walls && cell->IsMovementRestricted());
    };
    // Fixed values, not the heuristic.
    _graph.OpenNode({startIndex, 0, 2, startIndex});
    while (_graph.HasOpenNodes()) {
        if (cancellable)
            token.ThrowIfCancellationRequested();
        const PathFinderNode current = _graph.GetOpenNodeWithSmallestF();
        if (current.PositionIndex == endIndex)
            return CreateFinalPath(current);
        if (_expansions > _options.SearchLimit)
            return {};
        if (cannotEnter(CellAt(current.PositionIndex)))
            continue;
        if (!_closed[size_t(current.PositionIndex)]) {
            _closed[size_t(current.PositionIndex)] = 1;
            _indexesCache.push_back(current.PositionIndex);
        }
        const int x = current.PositionIndex % _sizeX;
        const int y = current.PositionIndex / _sizeX;
        const auto visit = [&](Vec2Int offset) {
            const int sx = x + offset.x;
            const int sy = y + offset.y;
            if (sx < 0 || sx >= _sizeX || sy < 0 || sy >= _sizeY)
                return;
            if (cancellable)
                token.ThrowIfCancellationRequested();
            const int successor = sx + sy * _sizeX;
            const GridCell* cell = CellAt(successor);
            if (_closed[size_t(successor)] || cannotEnter(cell))
                return;
            const int g = current.G + DistanceBetweenNodes + cell->Cost() +
                          (punishTurns ? DirectionPenalty(current, successor, endX, endY) : 0);
            const int h = CalculateHeuristic(sx, sy, endX, endY);
            const PathFinderNode& known = _graph.Node(successor);
            if (known.F < 1 || g + h < known.F)
                _graph.OpenNode({successor, g, h, current.PositionIndex});
        };
        for (const Vec2Int& offset : GridOffsets::CardinalDirectionOffsets)
            visit(offset);
        if (diagonals)
            for (const Vec2Int& offset : GridOffsets::DiagonalsOffsets)
                visit(offset);
        ++_expansions;
    }
    return {};
}

// A step that turns away from the last one costs the distance still to go.
int PathFinder::DirectionPenalty(const PathFinderNode& from, int to, int endX, int endY) const {
    if (from.ParentNodePositionIndex == from.PositionIndex)
        return 0;
    const Vec2Int parent = ToCellXY(from.ParentNodePositionIndex);
    const Vec2Int here = ToCellXY(from.PositionIndex);
    const Vec2Int next = ToCellXY(to);
    if (here - parent == next - here)
        return 0;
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
        if (path.size() > size_t(PathLimit)) {
            Log::Error("Path limit '{0}' reached!", PathLimit);
            return {};
        }
        node = &_graph.Node(node->ParentNodePositionIndex);
    }
    for (IPathFinderPostProcessor* processor : _options.PostProcessors)
        path = processor->ProcessPath(std::move(path));
    return path;
}

} // namespace ember::adventure
