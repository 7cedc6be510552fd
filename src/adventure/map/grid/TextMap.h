#pragma once

#include "adventure/map/grid/GridCell.h"
#include "base/OrderedMap.h"
#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember::adventure {

// An entity placed by the map's legend.
struct TextMapEntity {
    int InstanceId = 0;
    // The key of its configuration.
    std::string Template;
    std::vector<std::string> Tags;
    // Its first cell in index order.
    AxialPosition Position;
    // The indices of the cells that carry its glyph.
    std::vector<int> RestrictCells;
    // From the centre of its first cell to where it stands: the middle of all its cells, on the highest of them, so
    // that it is drawn, tapped and pointed at over all of it.
    Vec3 Offset{0};
    // The high-fog zone that it lifts when it goes.
    std::optional<uint8_t> LiftsHighFog;
    // Where the legend names it, for messages.
    int Line = 0;
};

// A map as written by hand: a header, a legend of glyphs, then one glyph a cell for the land and for the fog zones.
// The first row is the far edge of the map, the one with the largest y. docs/adventure-map.md has the whole format.
struct TextMap {
    int SizeX = 0;
    int SizeY = 0;
    Vec3 Origin{0};
    Vec3 CityPosition{0};
    float CityRadius = 10;
    float CityFarRadius = 50;
    std::vector<AxialPosition> SafeAreaPositions;
    OrderedMap<uint8_t, HighFogData> HighFog;
    // Flags and heights, cell (x, y) at x + y * SizeX.
    std::vector<GridCell> Cells;
    std::vector<TextMapEntity> Entities;
};

// Throws `InvalidDataError` naming the line and what is wrong with it.
TextMap ParseTextMap(std::string_view text);

// The glyph of a fog zone in the zones layer: '.' for none, then 1-9, a-z and A-Z for 1 to 61.
std::optional<uint8_t> FogZoneOfGlyph(char glyph);

class MapGrid;

// What would keep the map's fog or ids from working, one line each. Empty for a sound map.
std::vector<std::string> FindMapMistakes(const MapGrid& map);

} // namespace ember::adventure
