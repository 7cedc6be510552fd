#pragma once

#include "adventure/map/pathfinding/PathGrid.h"
#include "adventure/map/pathfinding/ProcessedCell.h"
#include "base/Cancellation.h"
#include "foundation/SortedQueue.h"

#include <optional>

namespace ember::adventure {

class MapGrid;

// The best way known to one cell. F = 0 marks a node never opened; the start is its own parent.
struct PathFinderNode {
    PathFinderNode() = default;
    PathFinderNode(int position, int g, int h, int parent)
        : PositionIndex(position), ParentNodePositionIndex(parent), G(g), H(h), F(g + h) {}

    bool HasBeenVisited() const { return F > 0; }

    int PositionIndex = 0;
    int ParentNodePositionIndex = 0;
    int G = 0;
    int H = 0;
    int F = 0;
};

// Orders by F alone, so that the heap's own rules settle ties.
struct PathFinderNodeComparer {
    bool operator()(const PathFinderNode& a, const PathFinderNode& b) const { return a.F < b.F; }
};

// The nodes of one search and its open queue.
class PathFinderGraph {
public:
    PathFinderGraph(int sizeX, int sizeY, bool diagonals);

    // Forgets the search: every node written since the last time is fresh again, and the queue is empty.
    void Initialize();
    void OpenNode(const PathFinderNode& node) {
        _internalGrid[node.PositionIndex] = node;
        _written.push_back(node.PositionIndex);
        _open.Push(node);
    }
    PathFinderNode GetOpenNodeWithSmallestF() { return _open.Pop(); }
    bool HasOpenNodes() const { return _open.Count() > 0; }
    const PathFinderNode& Node(int index) const { return _internalGrid[index]; }
    bool AllowsDiagonals() const { return _allowDiagonalTraversal; }

private:
    bool _allowDiagonalTraversal;
    PathGrid<PathFinderNode> _internalGrid;
    SortedQueue<PathFinderNode, PathFinderNodeComparer> _open;
    std::vector<int> _written;
};

// A* over the live cells of a map, towards the four side neighbours (and the corners, with diagonals). Its heuristic
// is twice the larger of the two distances, more than a step can cost, so it heads for the target rather than
// proving the cheapest way. A node that improves is pushed again and the stale one stays queued.
class PathFinder {
public:
    static constexpr int DistanceBetweenNodes = 1;
    static constexpr int PathLimit = 2048;
    // Whether users mark the paths they find on the map.
    static inline bool DebugPath = false;

    explicit PathFinder(MapGrid& grid, PathFinderOptions options = {});

    // From the end back to the start: the end flagged Start, the start End. Empty for no way, a search over its
    // limit or a path longer than `PathLimit`. Throws `CancelledError` when `token` asks.
    std::vector<ProcessedCell> FindPath(int startX, int startY, int endX, int endY,
                                        const CancellationToken& token = {});

    static int CalculateHeuristic(int x, int y, int destinationX, int destinationY) {
        return 2 * std::max(std::abs(x - destinationX), std::abs(y - destinationY));
    }

    const PathFinderOptions& Options() const { return _options; }
    // Cells expanded by the last search.
    int Expansions() const { return _expansions; }

private:
    std::vector<ProcessedCell> Search(int startX, int startY, int endX, int endY, const CancellationToken& token);
    std::vector<ProcessedCell> CreateFinalPath(const PathFinderNode& end);
    const GridCell* CellAt(int index) const {
        const std::optional<GridCell>& cell = _mapGrid[index];
        return cell ? &*cell : nullptr;
    }
    Vec2Int ToCellXY(int index) const { return {index % _sizeX, index / _sizeX}; }
    int DirectionPenalty(const PathFinderNode& from, int to, int endX, int endY) const;

    PathFinderOptions _options;
    int _sizeX;
    int _sizeY;
    // The map's own cells, read live.
    const std::optional<GridCell>* _mapGrid;
    PathFinderGraph _graph;
    // The closed set, and the cells in it.
    std::vector<uint8_t> _closed;
    std::vector<int> _indexesCache;
    int _expansions = 0;
};

} // namespace ember::adventure
