#pragma once

#include "adventure/map/grid/GridCell.h"
#include "base/OrderedMap.h"

#include <functional>
#include <memory>
#include <span>

namespace ember::adventure {

class IEntity;
class MapGrid;

// A connected region of free ground. Ids count from 1 after each build; an area merged away is emptied at once, so
// whoever remembers areas keys them by id.
class NavigationArea {
public:
    explicit NavigationArea(int id) : Id(id) {}

    int Id;
    // Connected to the city.
    bool Reachable = false;
    // Cell indices.
    OrderedSet<int> Cells;
    // The entities that stand next to it; the map keeps them, the graph only moves them on a merge.
    OrderedSet<IEntity*> Entities;
};

// Sets of elements that can be joined, each known by a root, with the members of each set listed under its root.
template <class T>
class DisjointSetUnion {
public:
    void Add(T value) {
        _parents[value] = value;
        _childs[value] = {value};
    }
    bool IsExist(const T& value) const { return _parents.contains(value); }
    // Points every element on the way straight at the root. An element never added gives T{}.
    T FindParent(T value) {
        const auto found = _parents.find(value);
        if (found == _parents.end())
            return T{};
        T root = value;
        while (_parents.at(root) != root)
            root = _parents.at(root);
        while (value != root) {
            T& parent = _parents[value];
            value = std::exchange(parent, root);
        }
        return root;
    }
    const std::vector<T>& GetChilds(T value) { return _childs.at(FindParent(value)); }
    // The smaller set joins the larger; on equal sizes b's joins a's.
    void Union(T a, T b) {
        T rootA = FindParent(a);
        T rootB = FindParent(b);
        if (rootA == rootB)
            return;
        if (_childs.at(rootA).size() < _childs.at(rootB).size())
            std::swap(rootA, rootB);
        std::vector<T>& into = _childs.at(rootA);
        const std::vector<T>& from = _childs.at(rootB);
        into.insert(into.end(), from.begin(), from.end());
        _childs.erase(rootB);
        _parents[rootB] = rootA;
    }
    void Clear() {
        _parents.clear();
        _childs.clear();
    }

private:
    OrderedMap<T, T> _parents;
    OrderedMap<T, std::vector<T>> _childs;
};

// Divides the free ground of a map into connected areas and keeps them true as cells are taken and freed: a freed
// cell joins its neighbours' areas, merging them, and a taken one floods out from its neighbours to see whether its
// area fell apart. Only ground cells given to `Build` take part; high fog does not matter here.
class NavigationGraph {
public:
    // Called with the area that survives, the entities that came from the one merged into it, and that one, which is
    // already empty.
    using UnionListener = std::function<void(NavigationArea& united, std::span<IEntity* const> entities,
                                             const NavigationArea& destroyed)>;

    NavigationGraph();
    ~NavigationGraph();

    void Initialize(const MapGrid& grid, UnionListener onUnionAreas);
    // From the map's ground cells; every one that is not taken joins.
    void Build(std::span<GridCell* const> cells);
    // True when the cell's walkability changed, and so the graph did.
    bool UpdateTile(const GridCell& cell, GridCellFlags newFlags);
    NavigationArea* TryGetNavigationArea(const GridCell& cell) const { return TryGetNavigationArea(cell.Index()); }
    NavigationArea* TryGetNavigationArea(int x, int y) const;
    NavigationArea* TryGetNavigationArea(int index) const;
    void Clear();
    // In the order they were made.
    const std::vector<std::unique_ptr<NavigationArea>>& NavigationAreas() const { return _navigationAreas; }

    // Whether the restricted bit differs, and the new one.
    static bool IsMovementRestrictedUpdated(GridCellFlags previous, GridCellFlags next, bool& restricted);

private:
    void AddCell(int index);
    void RemoveCell(int index);
    void AddTwoDirectionalEdge(int a, int b);
    NavigationArea& CreateNavigationArea();
    void DestroyNavigationArea(NavigationArea& area);
    void TryToUnionNavigationAreas(NavigationArea& a, NavigationArea& b);
    void RefreshNavigationAreas(const std::vector<int>& seeds);

    const MapGrid* _grid = nullptr;
    // By cell index: the last flags seen of each ground cell given to `Build`, its area and its free neighbours.
    std::vector<std::optional<GridCellFlags>> _cellsFlags;
    std::vector<NavigationArea*> _nodes;
    std::vector<std::vector<int>> _edges;
    int _navigationAreaCounter = 0;
    UnionListener _onUnionAreas;
    std::vector<std::unique_ptr<NavigationArea>> _navigationAreas;
};

} // namespace ember::adventure
