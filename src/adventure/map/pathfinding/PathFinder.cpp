#include "adventure/map/pathfinding/PathFinder.h"

#include "adventure/map/grid/MapGrid.h"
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

void PathFinderGraph::OpenNode(const PathFinderNode& node) {
    _internalGrid[node.PositionIndex] = node;
    _written.push_back(node.PositionIndex);
    _open.Push(node);
}

PathFinder::PathFinder(MapGrid& grid, PathFinderOptions options)
    : _options(std::move(options)),
      _sizeX(grid.SizeX()),
      _sizeY(grid.SizeY()),
      _mapGrid(_sizeX, _sizeY),
      _graph(_sizeX, _sizeY, _options.UseDiagonals),
      _closed(size_t(_sizeX) * size_t(_sizeY)) {
    for (int y = 0; y < _sizeY; ++y)
        for (int x = 0; x < _sizeX; ++x)
            _mapGrid[_mapGrid.ToCellIndex(x, y)] = grid.GetCell(x, y);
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

bool PathFinder::CannotEnter(const GridCell* cell) const {
    return !cell || cell->Cost() < 0 ||
           (_options.LogicType == PathFinderLogicType::HeroesPath && cell->IsMovementRestricted());
}

std::vector<ProcessedCell> PathFinder::Search(int startX, int startY, int endX, int endY,
                                              const CancellationToken& token) {
    const int startIndex = startX + startY * _sizeX;
    const int endIndex = endX + endY * _sizeX;
    if (startIndex < 0 || startIndex >= _sizeX * _sizeY)
        throw OutOfRangeError("The search starts at ({}, {}), outside the map", startX, startY);
    _expansions = 0;
    // Fixed values, not the heuristic.
    _graph.OpenNode({startIndex, 0, 2, startIndex});
    while (_graph.HasOpenNodes()) {
        token.ThrowIfCancellationRequested();
        const PathFinderNode current = _graph.GetOpenNodeWithSmallestF();
        if (current.PositionIndex == endIndex)
            return CreateFinalPath(current);
        if (_expansions > _options.SearchLimit)
            return {};
        if (CannotEnter(_mapGrid[current.PositionIndex]))
            continue;
        if (!_closed[size_t(current.PositionIndex)]) {
            _closed[size_t(current.PositionIndex)] = 1;
            _indexesCache.push_back(current.PositionIndex);
        }
        _mapGrid.ForEachSuccessorPosition(current.PositionIndex, _options.UseDiagonals, [&](int successor) {
            token.ThrowIfCancellationRequested();
            const GridCell* cell = _mapGrid[successor];
            if (_closed[size_t(successor)] || CannotEnter(cell))
                return;
            const int g =
                current.G + DistanceBetweenNodes + cell->Cost() + DirectionPenalty(current, successor, endX, endY);
            const Vec2Int position = _mapGrid.ToCellXY(successor);
            const int h = CalculateHeuristic(position.x, position.y, endX, endY);
            const PathFinderNode& known = _graph.Node(successor);
            if (known.F < 1 || g + h < known.F)
                _graph.OpenNode({successor, g, h, current.PositionIndex});
        });
        ++_expansions;
    }
    return {};
}

// Only when asked: a step that turns away from the last one costs the distance still to go.
int PathFinder::DirectionPenalty(const PathFinderNode& from, int to, int endX, int endY) const {
    if (!_options.PunishChangeDirection || from.ParentNodePositionIndex == from.PositionIndex)
        return 0;
    const Vec2Int parent = _mapGrid.ToCellXY(from.ParentNodePositionIndex);
    const Vec2Int here = _mapGrid.ToCellXY(from.PositionIndex);
    const Vec2Int next = _mapGrid.ToCellXY(to);
    if (here - parent == next - here)
        return 0;
    return std::abs(next.x - endX) + std::abs(next.y - endY);
}

std::vector<ProcessedCell> PathFinder::CreateFinalPath(const PathFinderNode& end) {
    std::vector<ProcessedCell> path;
    for (const PathFinderNode* node = &end;;) {
        const Vec2Int position = _mapGrid.ToCellXY(node->PositionIndex);
        const GridCell* cell = _mapGrid[node->PositionIndex];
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
