#pragma once

#include "engine/Math.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace ember::inline engine {

// A box of a grid's cells, from the first column and row to the last, both included.
struct CellBox {
    int fromX, fromY, toX, toY;
};

// How a run of marked cells along a row goes on over the rows after it.
enum class RunsGo {
    WhileMarked,   // over each row in which all of its cells are marked, whatever lies beside them
    WhileRepeated, // over each row whose run there is the same: its cells marked, and those either side of them not
};

// Boxes round the cells of a grid of `columns` by `rows` for which `marked(x, y)` holds, no two of which share a cell:
// the runs of marked cells along each row that no box holds yet, from the first row on, each grown over the rows after
// it as `go` says. They are added to `boxes` in that order, and `boxed` is left holding, by cell, whether a box holds
// it.
template <typename Marked>
void GrowRuns(int columns, int rows, const Marked& marked, RunsGo go, std::vector<CellBox>& boxes,
              std::vector<std::uint8_t>& boxed) {
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + x; };
    boxed.assign(static_cast<std::size_t>(std::max(columns, 0)) * static_cast<std::size_t>(std::max(rows, 0)), 0);
    const auto open = [&](int x, int y) { return !boxed[at(x, y)] && marked(x, y); };
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (!open(x, y))
                continue;
            CellBox box{x, y, x, y};
            while (box.toX + 1 < columns && open(box.toX + 1, y))
                ++box.toX;
            const auto goesOn = [&](int row) {
                for (int column = box.fromX; column <= box.toX; ++column) {
                    if (!open(column, row))
                        return false;
                }
                return go == RunsGo::WhileMarked || ((box.fromX == 0 || !marked(box.fromX - 1, row)) &&
                                                     (box.toX + 1 == columns || !marked(box.toX + 1, row)));
            };
            while (box.toY + 1 < rows && goesOn(box.toY + 1))
                ++box.toY;
            for (int row = box.fromY; row <= box.toY; ++row)
                std::fill_n(boxed.begin() + static_cast<std::ptrdiff_t>(at(box.fromX, row)), box.toX - box.fromX + 1,
                            1);
            boxes.push_back(box);
            x = box.toX;
        }
    }
}

// Finds boxes round the cells of a grid of `columns` by `rows` that are `marked`, no two of which share a cell, and at
// most `most` of them: each box costs a draw of all that reaches into it. `boxed` is left holding, by cell, whether a
// box holds it.
class CellBoxes {
public:
    const std::vector<CellBox>& Find(int columns, int rows, const std::function<bool(std::size_t)>& marked,
                                     std::size_t most);
    const std::vector<CellBox>& Boxes() const { return _boxes; }
    bool Boxed(std::size_t cell) const { return _boxed[cell] != 0; }

private:
    void Mark(const CellBox& box);

    int _columns = 0;
    std::vector<CellBox> _boxes;
    std::vector<std::uint8_t> _boxed;
};

// A target's pixels cut into square cells, each signed in a frame by all that reaches it, beside the signs of the frame
// before: what keeps a part of the target's picture from one frame to the next tells by them where it changed, and
// finds the boxes round those cells to draw again.
class CellSigns {
public:
    explicit CellSigns(int cellSize) : _cellSize(cellSize) {}

    // Fits the cells to a target of `width` by `height` pixels; true when that changed their number, and then the
    // frame before's signs are all zero.
    bool Fit(int width, int height);
    // Begins the frame's signs: zero, for a cell that nothing reaches.
    void Clear();
    // Mixes a sign into each of the cells of `cells`; a cell once signed is never zero.
    void Sign(const CellBox& cells, std::uint64_t sign);
    // The cells that hold the pixels of `pixels`, which lie within the target.
    CellBox Holding(const Rect& pixels) const;
    // Ends the frame: its signs become the frame before's.
    void Next() { _last.swap(_signs); }

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    std::size_t Count() const { return _signs.size(); }
    std::uint64_t Of(std::size_t cell) const { return _signs[cell]; }
    std::uint64_t Last(std::size_t cell) const { return _last[cell]; }
    std::span<const std::uint64_t> Signs() const { return _signs; }

    // Finds the boxes round the `marked` cells (as CellBoxes does), and gives their pixels.
    std::span<const Rect> Boxes(const std::function<bool(std::size_t)>& marked, std::size_t most);
    // One box of the pixels of a target of `size`.
    std::span<const Rect> All(Vec2 size);
    const std::vector<CellBox>& CellBoxesFound() const { return _boxes.Boxes(); }
    bool Boxed(std::size_t cell) const { return _boxes.Boxed(cell); }
    // A box's pixels, held to the target.
    Rect Pixels(const CellBox& box) const;

private:
    int _cellSize;
    int _width = 0;
    int _height = 0;
    int _columns = 0;
    int _rows = 0;
    std::vector<std::uint64_t> _signs;
    std::vector<std::uint64_t> _last;
    CellBoxes _boxes;
    std::vector<Rect> _pixelBoxes;
};

} // namespace ember::inline engine
