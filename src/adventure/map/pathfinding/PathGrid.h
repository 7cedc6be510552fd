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

private:
    int _sizeX;
    int _sizeY;
    std::vector<T> _cells;
};

} // namespace ember::adventure
