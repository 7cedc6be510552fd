/*
 * Keeps the cells row by row in one vector and converts between world positions, (x, y) pairs and
 * indices. Cell lookups end in the const `GetCell(x, y)`, which gives null outside the grid or for
 * an empty slot. `Import` parses a text map and hands it to `Assign`. `Initialize` must run before
 * a cell's own place, index or cost is relied on, and again after `SetSize`, which moves cells
 * without renumbering them.
 */
#include "adventure/map/grid/MapGrid.h"

#include "adventure/entities/EntityConfig.h"
#include "base/Error.h"
#include "engine/assets/AssetCatalogue.h"

#include <cmath>

namespace ember::adventure {

GridCell* MapGrid::GetCell(int x, int y) {
    return const_cast<GridCell*>(std::as_const(*this).GetCell(x, y));
}

const GridCell* MapGrid::GetCell(int x, int y) const {
    // Checked per axis, since an x past the edge would land in the next row: at width 10, (10, 0)
    // has index 10, which is cell (0, 1).
    if (x < 0 || y < 0 || x >= _sizeX || y >= _sizeY)
        return nullptr;
    const size_t index = size_t(ToCellIndex(x, y));
    return index < _gridCells.size() && _gridCells[index] ? &*_gridCells[index] : nullptr;
}

GridCell* MapGrid::GetCell(int index) {
    return const_cast<GridCell*>(std::as_const(*this).GetCell(index));
}

const GridCell* MapGrid::GetCell(int index) const {
    // A width of 0 would make the division below undefined.
    if (index < 0 || _sizeX <= 0)
        return nullptr;
    return GetCell(index % _sizeX, index / _sizeX);
}

GridCell* MapGrid::GetCellAt(Vec3 worldPosition) {
    return GetCell(ToAxialPosition(worldPosition));
}

AxialPosition MapGrid::ToAxialPosition(Vec3 worldPosition) const {
    // A bare cast would round towards zero: 0.3 before the origin must give -1, outside the grid,
    // and not cell 0.
    return {int(std::floor(worldPosition.x - _originPosition.x)), int(std::floor(worldPosition.z - _originPosition.z))};
}

Vec3 MapGrid::ToWorldPosition(int x, int z, bool centre) const {
    const float shift = centre ? 0.5f : 0;
    const GridCell* cell = GetCell(x, z);
    return {_originPosition.x + float(x) + shift, cell ? cell->Offset : 0, _originPosition.z + float(z) + shift};
}

Vec3 MapGrid::ToGridPosition(Vec3 worldPosition, bool centre) const {
    return ToWorldPosition(ToAxialPosition(worldPosition), centre);
}

bool MapGrid::InCity(const GridCell& cell) const {
    // Uses the place stored in the cell, not its slot; a distance equal to the radius still
    // counts.
    return glm::distance(ToWorldPosition(cell.X(), cell.Y(), true), _cityPosition) <= _cityFarRadius;
}

void MapGrid::SetSize(int sizeX, int sizeY) {
    if (sizeX < 0 || sizeY < 0)
        throw ArgumentError("A grid of {} x {} cells", sizeX, sizeY);
    std::vector<std::optional<GridCell>> old = std::move(_gridCells);
    const int oldX = _sizeX;
    const int oldY = _sizeY;
    _sizeX = sizeX;
    _sizeY = sizeY;
    _gridCells.assign(size_t(sizeX) * size_t(sizeY), std::nullopt);
    // Old slots are found by the old width: growing from 3 to 5 wide, cell (1, 2) goes from slot 7
    // to slot 11.
    for (int y = 0; y < std::min(oldY, sizeY); ++y)
        for (int x = 0; x < std::min(oldX, sizeX); ++x)
            if (const size_t from = size_t(x + y * oldX); from < old.size())
                _gridCells[size_t(ToCellIndex(x, y))] = std::move(old[from]);
}

void MapGrid::Initialize() {
    _gridCells.resize(size_t(_sizeX) * size_t(_sizeY));
    for (int x = 0; x < _sizeX; ++x)
        for (int y = 0; y < _sizeY; ++y) {
            const int index = ToCellIndex(x, y);
            // A slot that `SetSize` left empty becomes a cell that is no ground.
            std::optional<GridCell>& cell = _gridCells[size_t(index)];
            if (!cell)
                cell.emplace();
            // Flags and height stay, but a cost set earlier is lost.
            cell->Data = {x, y, cell->IsGround() ? 0 : -1, index};
        }
}

void MapGrid::Assign(const TextMap& map) {
    _sizeX = map.SizeX;
    _sizeY = map.SizeY;
    _originPosition = map.Origin;
    _gridCells.assign(map.Cells.begin(), map.Cells.end());
    _highFog = map.HighFog;
    _safeAreaPositions = map.SafeAreaPositions;
    _cityPosition = map.CityPosition;
    _cityRadius = map.CityRadius;
    _cityFarRadius = map.CityFarRadius;
    _placements = map.Entities;
}

const EntityConfig& MapGrid::PlacedConfig(const TextMapEntity& placed) const {
    try {
        return Assets().Load<EntityConfig>(placed.Template);
    } catch (const std::exception& error) {
        // Rewraps any standard exception, so the author sees which legend line failed.
        throw ContentError("{}.map: line {}: entity \"{}\": {}", Key(), placed.Line, placed.Template, error.what());
    }
}

void MapGrid::Import(std::string_view bytes, std::string_view) {
    // Parsing comes first, so if it throws, the grid is unchanged.
    Assign(ParseTextMap(bytes));
}

} // namespace ember::adventure
