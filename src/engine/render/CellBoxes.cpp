/*
 * Covers marked grid cells with a limited number of boxes, and keeps a sign per cell for this
 * frame and the last. A frame goes through Fit, Clear, Sign for what is drawn, Boxes for the cells
 * to draw again, and Next. Clear is needed after Next, because the swap leaves older signs in the
 * current list.
 */
#include "engine/render/CellBoxes.h"

#include "engine/render/Signs.h"

#include <algorithm>
#include <limits>

namespace ember::inline engine {
namespace {

// Beyond this many pieces, one box round them all.
constexpr std::size_t MostPieces = 48;

CellBox Joined(const CellBox& a, const CellBox& b) {
    return {std::min(a.fromX, b.fromX), std::min(a.fromY, b.fromY), std::max(a.toX, b.toX), std::max(a.toY, b.toY)};
}

int Area(const CellBox& box) {
    // Both ends are included, hence the added ones: a box from 2 to 4 is 3 cells wide.
    return (box.toX - box.fromX + 1) * (box.toY - box.fromY + 1);
}

bool Overlap(const CellBox& a, const CellBox& b) {
    // Boxes that merely lie side by side do not overlap: one ending at column 3 and one starting
    // at 4 stay apart.
    return a.fromX <= b.toX && b.fromX <= a.toX && a.fromY <= b.toY && b.fromY <= a.toY;
}

} // namespace

const std::vector<CellBox>& CellBoxes::Find(int columns, int rows, const std::function<bool(std::size_t)>& marked,
                                            std::size_t most) {
    _columns = columns;
    _boxes.clear();
    GrowRuns(
        columns, rows, [&](int x, int y) { return marked(static_cast<std::size_t>(y * columns + x)); },
        RunsGo::WhileMarked, _boxes, _boxed);
    if (_boxes.size() <= most)
        return _boxes;

    // Too many to draw each apart: the pair that a box round both grows least is joined, with whatever that box then
    // overlaps, until few are left. The boxes never overlap, so no pixel is drawn twice.
    if (_boxes.size() > MostPieces) {
        CellBox all = _boxes.front();
        for (const CellBox& box : _boxes)
            all = Joined(all, box);
        _boxes.assign(1, all);
    }
    while (_boxes.size() > most) {
        std::size_t first = 0;
        std::size_t second = 1;
        int least = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < _boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < _boxes.size(); ++j) {
                // The cells that neither box held: single cells at columns 0 and 2 of one row join
                // into 3 cells, a growth of 1.
                const int growth = Area(Joined(_boxes[i], _boxes[j])) - Area(_boxes[i]) - Area(_boxes[j]);
                if (growth < least) {
                    least = growth;
                    first = i;
                    second = j;
                }
            }
        }
        CellBox box = Joined(_boxes[first], _boxes[second]);
        // The later one goes first, since erasing the earlier would shift its index.
        _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(second));
        _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(first));
        for (bool grew = true; grew;) {
            grew = false;
            for (auto other = _boxes.begin(); other != _boxes.end(); ++other) {
                if (Overlap(box, *other)) {
                    box = Joined(box, *other);
                    _boxes.erase(other);
                    grew = true;
                    // The search starts over, because the erase invalidated the iterator and the
                    // larger box may now reach boxes already passed.
                    break;
                }
            }
        }
        _boxes.push_back(box);
    }
    // GrowRuns flagged only the cells of its own boxes; a joined box also holds the cells between
    // them.
    for (const CellBox& box : _boxes)
        Mark(box);
    return _boxes;
}

void CellBoxes::Mark(const CellBox& box) {
    for (int y = box.fromY; y <= box.toY; ++y)
        std::fill_n(_boxed.begin() + y * _columns + box.fromX, box.toX - box.fromX + 1, 1);
}

bool CellSigns::Fit(int width, int height) {
    if (width == _width && height == _height)
        return false;
    _width = width;
    _height = height;
    // Rounded up, so a partly filled cell counts: 100 pixels in cells of 32 make 4 columns.
    _columns = (width + _cellSize - 1) / _cellSize;
    _rows = (height + _cellSize - 1) / _cellSize;
    _signs.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), 0);
    // A new size resets both lists even if the number of cells stays the same.
    _last.assign(_signs.size(), 0);
    return true;
}

void CellSigns::Clear() {
    std::ranges::fill(_signs, 0);
}

void CellSigns::Sign(const CellBox& cells, std::uint64_t sign) {
    for (int y = cells.fromY; y <= cells.toY; ++y) {
        for (int x = cells.fromX; x <= cells.toX; ++x) {
            std::uint64_t& cell = _signs[static_cast<std::size_t>(y * _columns + x)];
            // The lowest bit is forced on, which keeps zero for cells that nothing reached.
            cell = signs::Mix(cell, sign) | 1;
        }
    }
}

CellBox CellSigns::Holding(const Rect& pixels) const {
    const auto cell = [&](float pixel) { return static_cast<int>(pixel) / _cellSize; };
    // The far edge is exclusive: with cells of 32, pixels from 0 to 32 end at 31 and stay in cell
    // 0.
    return {cell(pixels.Min().x), cell(pixels.Min().y), cell(pixels.Max().x - 1), cell(pixels.Max().y - 1)};
}

std::span<const Rect> CellSigns::Boxes(const std::function<bool(std::size_t)>& marked, std::size_t most) {
    _pixelBoxes.clear();
    for (const CellBox& box : _boxes.Find(_columns, _rows, marked, most))
        _pixelBoxes.push_back(Pixels(box));
    // The span looks into a member that the next call of Boxes or All refills.
    return _pixelBoxes;
}

std::span<const Rect> CellSigns::All(Vec2 size) {
    _pixelBoxes.assign(1, Rect::FromCorners(Vec2(0), size));
    return _pixelBoxes;
}

Rect CellSigns::Pixels(const CellBox& box) const {
    const Vec2 from = Vec2(box.fromX, box.fromY) * static_cast<float>(_cellSize);
    // With cells of 32 and a width of 100, the fourth column would end at 128 and is cut to 100.
    const Vec2 to = glm::min(Vec2(box.toX + 1, box.toY + 1) * static_cast<float>(_cellSize), Vec2(_width, _height));
    return Rect::FromCorners(from, to);
}

} // namespace ember::inline engine
