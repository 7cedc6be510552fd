#pragma once

#include "adventure/map/grid/GridCell.h"
#include "adventure/map/grid/TextMap.h"
#include "base/OrderedMap.h"
#include "engine/assets/Asset.h"

#include <optional>

namespace ember::adventure {

class EntityConfig;

// The square grid of an adventure map, laid on the ground: its X runs along the world's x, its Y along z, one unit a
// cell, and cell (x, y) has index x + y * SizeX. Authored as a text map; the adventure map plays on a clone, so that
// nothing it changes reaches the asset.
class MapGrid final : public Asset {
public:
    static constexpr int DefaultSizeX = 10;
    static constexpr int DefaultSizeY = 10;
    static constexpr float GridCellSize = 1;

    int SizeX() const { return _sizeX; }
    int SizeY() const { return _sizeY; }
    float CellSize() const { return GridCellSize; }
    // The corner of cell (0, 0).
    Vec3 OriginPosition() const { return _originPosition; }
    void SetOriginPosition(Vec3 origin) { _originPosition = origin; }
    // Slots are empty only after `SetSize` has grown the grid.
    std::vector<std::optional<GridCell>>& GridCells() { return _gridCells; }
    const std::vector<std::optional<GridCell>>& GridCells() const { return _gridCells; }
    // High-fog zone → the low-fog zones under it.
    OrderedMap<uint8_t, HighFogData>& HighFog() { return _highFog; }
    const OrderedMap<uint8_t, HighFogData>& HighFog() const { return _highFog; }
    // The city's safe cells; the first is the city's own cell for reachability.
    std::vector<AxialPosition>& SafeAreaPositions() { return _safeAreaPositions; }
    const std::vector<AxialPosition>& SafeAreaPositions() const { return _safeAreaPositions; }
    Vec3 CityPosition() const { return _cityPosition; }
    void SetCityPosition(Vec3 position) { _cityPosition = position; }
    // Within it the city counts as being on screen.
    float CityRadius() const { return _cityRadius; }
    void SetCityRadius(float radius) { _cityRadius = radius; }
    // Within it a hero's path counts as part of the city's.
    float CityFarRadius() const { return _cityFarRadius; }
    void SetCityFarRadius(float radius) { _cityFarRadius = radius; }

    // No range check.
    int ToCellIndex(int x, int y) const { return x + y * _sizeX; }
    // Nothing outside the grid or in an empty slot.
    GridCell* GetCell(int x, int y);
    const GridCell* GetCell(int x, int y) const;
    GridCell* GetCell(AxialPosition position) { return GetCell(position.X, position.Y); }
    const GridCell* GetCell(AxialPosition position) const { return GetCell(position.X, position.Y); }
    GridCell* GetCell(int index);
    const GridCell* GetCell(int index) const;
    // The cell under a world position.
    GridCell* GetCellAt(Vec3 worldPosition);

    // May lie outside the grid.
    AxialPosition ToAxialPosition(Vec3 worldPosition) const;
    // At the cell's height, or 0 outside the grid.
    Vec3 ToWorldPosition(int x, int z, bool centre) const;
    Vec3 ToWorldPosition(AxialPosition position, bool centre) const {
        return ToWorldPosition(position.X, position.Y, centre);
    }
    // Snapped to the cell under it.
    Vec3 ToGridPosition(Vec3 worldPosition, bool centre) const;
    // Within `CityFarRadius` of the city, height included.
    bool InCity(const GridCell& cell) const;

    // Keeps the cells of the rectangle that both sizes share, at the same (x, y); the rest of the slots are empty.
    void SetSize(int sizeX, int sizeY);
    // Readies a clone for play: every slot gets a cell, and each cell its place, index and base cost.
    void Initialize();

    // Reads a text map.
    void Assign(const TextMap& map);
    // The entities that the text map's legend places, in its order.
    const std::vector<TextMapEntity>& Placements() const { return _placements; }
    // The configuration that a placement names. Throws a `ContentError` against this map's file and the legend's
    // line when there is none, or the asset is of another kind.
    const EntityConfig& PlacedConfig(const TextMapEntity& placed) const;

private:
    void Import(std::string_view bytes, std::string_view extension) override;

    int _sizeX = DefaultSizeX;
    int _sizeY = DefaultSizeY;
    Vec3 _originPosition{0};
    std::vector<std::optional<GridCell>> _gridCells;
    OrderedMap<uint8_t, HighFogData> _highFog;
    std::vector<AxialPosition> _safeAreaPositions;
    Vec3 _cityPosition{0};
    float _cityRadius = 10;
    float _cityFarRadius = 50;
    std::vector<TextMapEntity> _placements;
    DESCRIBE(MapGrid, Asset);
};

struct GridUtils {
    static Vec3 ToWorldPosition(const MapGrid& grid, AxialPosition position, bool centre) {
        return grid.ToWorldPosition(position.X, position.Y, centre);
    }
    // (0, 0) before the grid is initialised.
    static AxialPosition ToAxialPosition(const GridCell& cell) { return {cell.Data.X, cell.Data.Y}; }
};

} // namespace ember::adventure
