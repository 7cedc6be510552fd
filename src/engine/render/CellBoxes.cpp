#include "engine/render/CellBoxes.h"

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
    return (box.toX - box.fromX + 1) * (box.toY - box.fromY + 1);
}

bool Overlap(const CellBox& a, const CellBox& b) {
    return a.fromX <= b.toX && b.fromX <= a.toX && a.fromY <= b.toY && b.fromY <= a.toY;
}

} // namespace

const std::vector<CellBox>& CellBoxes::Find(int columns, int rows, const std::function<bool(std::size_t)>& marked,
                                            std::size_t most) {
    _columns = columns;
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * columns + x); };
    const auto open = [&](int x, int y) { return !_boxed[at(x, y)] && marked(at(x, y)); };
    _boxes.clear();
    _boxed.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(std::max(rows, 0)), 0);
    // Runs of marked cells along each row, each grown upwards over the rows where the same cells are marked.
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (!open(x, y))
                continue;
            CellBox box{x, y, x, y};
            while (box.toX + 1 < columns && open(box.toX + 1, y))
                ++box.toX;
            const auto rowMarked = [&](int row) {
                for (int column = box.fromX; column <= box.toX; ++column) {
                    if (!open(column, row))
                        return false;
                }
                return true;
            };
            while (box.toY + 1 < rows && rowMarked(box.toY + 1))
                ++box.toY;
            Mark(box);
            _boxes.push_back(box);
        }
    }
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
                const int growth = Area(Joined(_boxes[i], _boxes[j])) - Area(_boxes[i]) - Area(_boxes[j]);
                if (growth < least) {
                    least = growth;
                    first = i;
                    second = j;
                }
            }
        }
        CellBox box = Joined(_boxes[first], _boxes[second]);
        _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(second));
        _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(first));
        for (bool grew = true; grew;) {
            grew = false;
            for (auto other = _boxes.begin(); other != _boxes.end(); ++other) {
                if (Overlap(box, *other)) {
                    box = Joined(box, *other);
                    _boxes.erase(other);
                    grew = true;
                    break;
                }
            }
        }
        _boxes.push_back(box);
    }
    for (const CellBox& box : _boxes)
        Mark(box);
    return _boxes;
}

Rect CellBoxes::Pixels(const CellBox& box, int cellSize, Vec2 size) {
    const Vec2 from = Vec2(box.fromX, box.fromY) * static_cast<float>(cellSize);
    const Vec2 to = glm::min(Vec2(box.toX + 1, box.toY + 1) * static_cast<float>(cellSize), size);
    return Rect::FromCorners(from, to);
}

void CellBoxes::Mark(const CellBox& box) {
    for (int y = box.fromY; y <= box.toY; ++y)
        std::fill_n(_boxed.begin() + y * _columns + box.fromX, box.toX - box.fromX + 1, 1);
}

} // namespace ember::inline engine
