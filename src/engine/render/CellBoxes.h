#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ember::inline engine {

// A box of a grid's cells, from the first column and row to the last, both included.
struct CellBox {
    int fromX, fromY, toX, toY;
};

// Finds boxes round the cells of a grid of `columns` by `rows` that are `marked`, no two of which share a cell, and at
// most `most` of them: each box costs a draw of all that reaches into it. `boxed` is left holding, by cell, whether a
// box holds it.
class CellBoxes {
public:
    const std::vector<CellBox>& Find(int columns, int rows, const std::function<bool(std::size_t)>& marked,
                                     std::size_t most);
    const std::vector<CellBox>& Boxes() const { return _boxes; }
    bool Boxed(std::size_t cell) const { return _boxed[cell] != 0; }
    // A box's pixels, for cells of `cellSize` over a target of `size`.
    static Rect Pixels(const CellBox& box, int cellSize, Vec2 size);

private:
    void Mark(const CellBox& box);

    int _columns = 0;
    std::vector<CellBox> _boxes;
    std::vector<std::uint8_t> _boxed;
};

} // namespace ember::inline engine
