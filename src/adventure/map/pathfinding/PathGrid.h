#pragma once

#include "adventure/map/AxialPosition.h"
#include "base/Error.h"

#include <array>
#include <vector>

namespace ember::adventure {

// The steps to a cell's neighbours: the four sides, in this order, then the corners.
struct GridOffsets {
    static constexpr std::array<Vec2Int, 4> CardinalDirectionOffsets{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    static constexpr std::array<Vec2Int, 4> DiagonalsOffsets{{{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};
};

// A rectangle of values, (x, y) at x + y * SizeX, read without range checks beyond the vector's own.
template <class T>
class PathGrid {
public:
    PathGrid(int sizeX, int sizeY) : _sizeX(sizeX), _sizeY(sizeY) {
        if (sizeX < 1)
            throw OutOfRangeError("sizeX");
        if (sizeY < 1)
            throw OutOfRangeError("sizeY");
        _cells.resize(size_t(sizeX) * size_t(sizeY));
    }

    int SizeX() const { return _sizeX; }
    int SizeY() const { return _sizeY; }
    int ToCellIndex(int x, int y) const { return x + y * _sizeX; }
    Vec2Int ToCellXY(int index) const { return {index - index / _sizeX * _sizeX, index / _sizeX}; }

    T& operator[](int index) { return _cells[size_t(index)]; }
    const T& operator[](int index) const { return _cells[size_t(index)]; }
    T& operator[](AxialPosition position) { return (*this)[ToCellIndex(position.X, position.Y)]; }
    const T& operator[](AxialPosition position) const { return (*this)[ToCellIndex(position.X, position.Y)]; }

    // Calls `visit` with the index of each neighbour inside the grid, never wrapping round an edge.
    template <class Visit>
    void ForEachSuccessorPosition(int index, bool diagonals, Visit&& visit) const {
        const Vec2Int cell = ToCellXY(index);
        const auto step = [&](Vec2Int offset) {
            const int x = cell.x + offset.x;
            const int y = cell.y + offset.y;
            if (x >= 0 && x < _sizeX && y >= 0 && y < _sizeY)
                visit(x + _sizeX * y);
        };
        for (const Vec2Int& offset : GridOffsets::CardinalDirectionOffsets)
            step(offset);
        if (diagonals)
            for (const Vec2Int& offset : GridOffsets::DiagonalsOffsets)
                step(offset);
    }

private:
    int _sizeX;
    int _sizeY;
    std::vector<T> _cells;
};

} // namespace ember::adventure
