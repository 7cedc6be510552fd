/*
 * Builds a ready MapGrid from rows of glyphs, so that a test can show its terrain as a drawing;
 * OpenGrid is the plain case of free ground throughout.
 */
#pragma once

#include "adventure/map/grid/MapGrid.h"
#include "adventure/map/grid/TextMap.h"

#include <string>

namespace ember::adventure::test {

// A grid drawn in rows, far edge first: '.' ground, '#' no ground, 'x' taken ground, a digit ground of that cost.
inline MapGrid DrawnGrid(const std::vector<std::string>& rows) {
    MapGrid grid;
    TextMap map;
    // The first row sets the width; a shorter row, or no rows at all, throws std::out_of_range.
    map.SizeX = int(rows.at(0).size());
    map.SizeY = int(rows.size());
    map.Cells.resize(size_t(map.SizeX) * size_t(map.SizeY));
    for (int row = 0; row < map.SizeY; ++row)
        for (int x = 0; x < map.SizeX; ++x) {
            const char glyph = rows[size_t(row)].at(size_t(x));
            // The top row is the highest y: of 3 rows, row 0 becomes y 2.
            GridCell& cell = map.Cells[size_t(x + (map.SizeY - 1 - row) * map.SizeX)];
            cell.SetIsGround(glyph != '#');
            cell.SetIsMovementRestricted(glyph == 'x');
        }
    grid.Assign(map);
    grid.Initialize();
    // Costs go in after Initialize, which gives every cell its base cost and would overwrite them.
    for (int row = 0; row < map.SizeY; ++row)
        for (int x = 0; x < map.SizeX; ++x)
            if (const char glyph = rows[size_t(row)][size_t(x)]; glyph >= '0' && glyph <= '9')
                grid.GetCell(x, map.SizeY - 1 - row)->SetCost(glyph - '0');
    return grid;
}

inline MapGrid OpenGrid(int sizeX, int sizeY) {
    return DrawnGrid(std::vector<std::string>(size_t(sizeY), std::string(size_t(sizeX), '.')));
}

} // namespace ember::adventure::test
