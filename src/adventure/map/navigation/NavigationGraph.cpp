/*
 * Keeps the free cells of the grid as a graph of side-by-side neighbours, divided into areas whose
 * cells can reach each other. Build starts from nothing and adds cells one at a time; UpdateTile
 * later adds or removes a single cell. Adding merges areas through TryToUnionNavigationAreas,
 * removing may split one through RefreshNavigationAreas. A cell's entry in _nodes and its area's
 * Cells have to change together, and edges are stored at both ends, since lookups, merges and
 * floods rely on them agreeing.
 */
#include "adventure/map/navigation/NavigationGraph.h"

#include "adventure/map/grid/MapGrid.h"

#include <algorithm>
#include <deque>

namespace ember::adventure {

NavigationGraph::NavigationGraph() = default;
NavigationGraph::~NavigationGraph() = default;

// Keeps the address of the grid, so the grid has to outlive the graph. Has to run before Build,
// which reads the grid's size.
void NavigationGraph::Initialize(const MapGrid& grid, UnionListener onUnionAreas) {
    _grid = &grid;
    _onUnionAreas = std::move(onUnionAreas);
}

// Frees the areas, so pointers handed out earlier dangle, and starts the ids again at 1. The grid
// and the listener stay, which lets Build call this first.
void NavigationGraph::Clear() {
    _navigationAreaCounter = 0;
    _cellsFlags.clear();
    _nodes.clear();
    _edges.clear();
    _navigationAreas.clear();
}

void NavigationGraph::Build(std::span<GridCell* const> cells) {
    Clear();
    const size_t count = size_t(_grid->SizeX()) * size_t(_grid->SizeY());
    _cellsFlags.resize(count);
    _nodes.resize(count);
    _edges.resize(count);
    for (const GridCell* cell : cells)
        _cellsFlags.at(size_t(cell->Index())) = cell->Flags;
    // A cell links to the neighbours already added, so each edge is made once, when its second end
    // comes in. Merges made here reach the listener as well.
    for (const GridCell* cell : cells)
        if (!cell->IsMovementRestricted())
            AddCell(cell->Index());
}

NavigationArea* NavigationGraph::TryGetNavigationArea(int x, int y) const {
    if (!_grid || x < 0 || y < 0 || x >= _grid->SizeX() || y >= _grid->SizeY())
        return nullptr;
    return TryGetNavigationArea(_grid->ToCellIndex(x, y));
}

NavigationArea* NavigationGraph::TryGetNavigationArea(int index) const {
    return index >= 0 && size_t(index) < _nodes.size() ? _nodes[size_t(index)] : nullptr;
}

bool NavigationGraph::IsMovementRestrictedUpdated(GridCellFlags previous, GridCellFlags next, bool& restricted) {
    restricted = HasAny(next, GridCellFlags::MovementRestricted);
    return HasAny(previous, GridCellFlags::MovementRestricted) != restricted;
}

bool NavigationGraph::UpdateTile(const GridCell& cell, GridCellFlags newFlags) {
    const size_t index = size_t(cell.Index());
    if (index >= _cellsFlags.size() || !_cellsFlags[index])
        return false;
    // The new flags are stored even when the method then returns false, so the next call compares
    // with the latest ones.
    const GridCellFlags stored = *std::exchange(_cellsFlags[index], newFlags);
    bool restricted = false;
    if (!IsMovementRestrictedUpdated(stored, newFlags, restricted) && stored != GridCellFlags::None)
        return false;
    if (restricted)
        RemoveCell(cell.Index());
    else
        AddCell(cell.Index());
    return true;
}

NavigationArea& NavigationGraph::CreateNavigationArea() {
    return *_navigationAreas.emplace_back(std::make_unique<NavigationArea>(++_navigationAreaCounter));
}

void NavigationGraph::DestroyNavigationArea(NavigationArea& area) {
    std::erase_if(_navigationAreas, [&](const auto& live) { return live.get() == &area; });
}

void NavigationGraph::AddTwoDirectionalEdge(int a, int b) {
    _edges[size_t(a)].push_back(b);
    _edges[size_t(b)].push_back(a);
}

void NavigationGraph::AddCell(int index) {
    // A cell that is in already would be listed twice.
    if (_nodes[size_t(index)])
        return;
    NavigationArea& area = CreateNavigationArea();
    area.Cells.insert(index);
    _nodes[size_t(index)] = &area;
    const int x = index % _grid->SizeX();
    const int y = index / _grid->SizeX();
    // Working in x and y lets the lookup reject cells past the edge; index + 1 at the end of a row
    // would be the first cell of the next.
    for (const Vec2Int& next : {Vec2Int{x + 1, y}, Vec2Int{x, y - 1}, Vec2Int{x - 1, y}, Vec2Int{x, y + 1}}) {
        NavigationArea* neighbour = TryGetNavigationArea(next.x, next.y);
        if (!neighbour)
            continue;
        AddTwoDirectionalEdge(index, _grid->ToCellIndex(next.x, next.y));
        // Both areas are looked up afresh on each pass, because a merge may have destroyed the one
        // the cell was in.
        TryToUnionNavigationAreas(*_nodes[size_t(index)], *neighbour);
    }
}

void NavigationGraph::TryToUnionNavigationAreas(NavigationArea& a, NavigationArea& b) {
    if (&a == &b)
        return;
    const bool reachable = a.Reachable || b.Reachable;
    // The larger area survives so that fewer cells are relabelled: joining 40 and 3 cells moves 3.
    // On a tie a stays.
    NavigationArea& united = b.Cells.size() > a.Cells.size() ? b : a;
    NavigationArea& destroyed = &united == &a ? b : a;
    for (const int cell : destroyed.Cells) {
        united.Cells.insert(cell);
        _nodes[size_t(cell)] = &united;
    }
    const std::vector<IEntity*> entities(destroyed.Entities.begin(), destroyed.Entities.end());
    united.Entities.insert(entities.begin(), entities.end());
    destroyed.Cells.clear();
    destroyed.Entities.clear();
    // Kept until the listener has seen it.
    const auto found =
        std::ranges::find_if(_navigationAreas, [&](const auto& live) { return live.get() == &destroyed; });
    std::unique_ptr<NavigationArea> gone = std::move(*found);
    _navigationAreas.erase(found);
    united.Reachable = reachable;
    if (_onUnionAreas)
        _onUnionAreas(united, entities, *gone);
}

void NavigationGraph::RemoveCell(int index) {
    NavigationArea* area = _nodes[size_t(index)];
    if (!area)
        return;
    _nodes[size_t(index)] = nullptr;
    area->Cells.unordered_erase(index);
    // An area's last cell has no free neighbours, so nothing below touches the destroyed area.
    if (area->Cells.empty())
        DestroyNavigationArea(*area);
    std::vector<int> neighbours = std::move(_edges[size_t(index)]);
    _edges[size_t(index)].clear();
    if (neighbours.empty())
        return;
    for (const int neighbour : neighbours)
        std::erase(_edges[size_t(neighbour)], index);
    RefreshNavigationAreas(neighbours);
}

void NavigationGraph::RefreshNavigationAreas(const std::vector<int>& seeds) {
    // A cell with one free neighbour was a dead end, and taking it cannot cut anything apart.
    if (seeds.size() < 2)
        return;
    DisjointSetUnion<int> sets;
    std::vector<std::deque<int>> queues(seeds.size());
    for (size_t k = 0; k < seeds.size(); ++k) {
        queues[k].push_back(seeds[k]);
        sets.Add(seeds[k]);
    }
    // One ring of each flood a pass, until the floods have met or each has filled its part.
    for (;;) {
        bool anyLeft = false;
        for (size_t k = 0; k < seeds.size(); ++k) {
            for (size_t n = queues[k].size(); n > 0; --n) {
                const int cell = queues[k].front();
                queues[k].pop_front();
                for (const int neighbour : _edges[size_t(cell)]) {
                    if (!sets.IsExist(neighbour)) {
                        sets.Add(neighbour);
                        queues[k].push_back(neighbour);
                    }
                    sets.Union(seeds[k], neighbour);
                }
            }
            anyLeft |= !queues[k].empty();
        }
        const int main = sets.FindParent(seeds[0]);
        if (std::ranges::all_of(seeds, [&](int seed) { return sets.FindParent(seed) == main; }) || !anyLeft)
            break;
    }

    // More than one root is possible here only when every queue has run dry, so the sets then hold
    // whole parts, not half-flooded ones.
    std::vector<int> roots;
    for (const int seed : seeds)
        if (const int root = sets.FindParent(seed); std::ranges::find(roots, root) == roots.end())
            roots.push_back(root);
    if (roots.size() < 2)
        return;
    // The largest part goes last and keeps the old area with its id, entities and Reachable; the
    // others get new areas, which start unreachable. Parts of 2, 7 and 40 cells move 9 cells.
    std::ranges::stable_sort(roots, {}, [&](int root) { return sets.GetChilds(root).size(); });
    NavigationArea& old = *_nodes[size_t(seeds[0])];
    for (size_t part = 0; part + 1 < roots.size(); ++part) {
        NavigationArea& area = CreateNavigationArea();
        for (const int cell : sets.GetChilds(roots[part])) {
            old.Cells.unordered_erase(cell);
            area.Cells.insert(cell);
            _nodes[size_t(cell)] = &area;
        }
    }
}

} // namespace ember::adventure
