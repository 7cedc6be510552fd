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

// The nodes of one search and its open queue. Every node opened is kept, in the order opened. Each cell knows the F
// of the newest node opened there, in an array of its own that the search reads for every neighbour, and where that
// node is kept; the queue holds only F and that place, so that the heap moves small entries. A node opened again
// leaves its old entry queued, which is expanded again when it comes out.
class PathFinderGraph {
public:
    // F of a cell already expanded; 0 is a cell never opened.
    static constexpr int Closed = -1;

    PathFinderGraph(int sizeX, int sizeY, bool diagonals);

    // Forgets the search: every cell opened since the last time is fresh again, and the queue is empty.
    void Initialize();
    // Made in place: a node put together first and then copied waits for its own parts to be written.
    void OpenNode(int position, int g, int h, int parent) {
        const int at = int(_nodes.size());
        _nodes.emplace_back(position, g, h, parent);
        _f[position] = g + h;
        _newest[position] = at;
        _open.Push({g + h, at});
    }
    const PathFinderNode& GetOpenNodeWithSmallestF() { return _nodes[size_t(_open.Pop().Node)]; }
    bool HasOpenNodes() const { return _open.Count() > 0; }
    int F(int index) const { return _f[index]; }
    void Close(int index) { _f[index] = Closed; }
    // The newest node opened in a cell that has been opened.
    const PathFinderNode& Node(int index) const { return _nodes[size_t(_newest[index])]; }
    bool AllowsDiagonals() const { return _allowDiagonalTraversal; }

private:
    // Orders by F alone, so that the heap's own rules settle ties.
    struct Entry {
        int F;
        int Node;
    };
    struct PathFinderNodeComparer {
        bool operator()(const Entry& a, const Entry& b) const { return a.F < b.F; }
    };

    bool _allowDiagonalTraversal;
    PathGrid<int> _f;
    PathGrid<int> _newest;
    std::vector<PathFinderNode> _nodes;
    SortedQueue<Entry, PathFinderNodeComparer> _open;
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
    int _expansions = 0;
};

} // namespace ember::adventure
