/*
 * Cuts a found path down to the part next to its target and leaves the given path as it was. Cells
 * are collected from the target backwards, shortened near the city, reversed into walking order,
 * given new flags at both ends and then thinned out. The order matters: the city cut drops cells
 * from the back, so it needs the target in front.
 */
#include "adventure/map/pathfinding/PathFinderHeroesPostProcessor.h"

#include "adventure/map/grid/MapGrid.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace ember::adventure {
namespace {

// Start, End and Base: the roles cleared from an end cell before it gets its new one, while
// Visible survives.
constexpr ProcessedCellFlags LowBits = ProcessedCellFlags(7);
constexpr ProcessedCellFlags Appear = ProcessedCellFlags::Start | ProcessedCellFlags::Teleport;

} // namespace

PathFinderHeroesPostProcessor::PathFinderHeroesPostProcessor(const MapGrid& grid, Handle<Camera> camera)
    : _grid(grid), _camera(std::move(camera)) {}

std::vector<ProcessedCell> PathFinderHeroesPostProcessor::ProcessPath(std::vector<ProcessedCell> path) {
    if (path.empty())
        return {};
    return ProcessPath(path, _camera->GetFrustum());
}

std::vector<ProcessedCell> PathFinderHeroesPostProcessor::ProcessPath(const std::vector<ProcessedCell>& path,
                                                                      const Frustum& view) const {
    if (path.empty())
        return {};
    // From the target backwards: what is seen next to it, then at most two cells more.
    std::vector<ProcessedCell> tail;
    for (size_t i = path.size(); i-- > 0;) {
        const Vec3 centre = _grid.ToWorldPosition(path[i].X, path[i].Y, true);
        if (view.Intersects({centre, Vec3(0.5f)})) {
            tail.emplace_back(path[i], path[i].Flags | ProcessedCellFlags::Visible);
            continue;
        }
        // The first unseen cell ends the walk, even if earlier ones are in view. Of cells 0 to 9
        // with 7 to 9 seen, 9 down to 5 are kept.
        tail.push_back(path[i]);
        if (i > 0)
            tail.push_back(path[i - 1]);
        break;
    }
    if (tail.empty())
        return {};

    ProcessedCellFlags first = ProcessedCellFlags::Start;
    const auto inCity = [&](const ProcessedCell& cell) {
        const GridCell* gridCell = _grid.GetCell(cell.X, cell.Y);
        return gridCell && _grid.InCity(*gridCell);
    };
    if (tail.size() > size_t(MaxCityPathLength) && (inCity(tail.front()) || inCity(tail.back()))) {
        tail.resize(MaxCityPathLength);
        first = Appear;
    }
    std::ranges::reverse(tail);

    // Both are read before either is written: in a tail of one cell the second write replaces the
    // first and leaves End without Start.
    const ProcessedCellFlags firstFlags = tail.front().Flags;
    const ProcessedCellFlags lastFlags = tail.back().Flags;
    tail.front().Flags = (firstFlags & ~LowBits) | (HasAny(firstFlags, ProcessedCellFlags::Visible) ? first : Appear);
    tail.back().Flags = (lastFlags & ~LowBits) | ProcessedCellFlags::End;
    return SimplifyStraightLines(tail);
}

// The path must not be empty. Of (0, 0), (1, 0), (1, 1), (2, 1), (2, 2) only (1, 1) is left out:
// the cell two on from (1, 0) is one off in both axes, so the corner between them is skipped.
std::vector<ProcessedCell>
PathFinderHeroesPostProcessor::SimplifyStraightLines(const std::vector<ProcessedCell>& path) {
    enum class Step { None, Straight, Diagonal };
    const int n = int(path.size());
    std::vector<ProcessedCell> result{path.front()};
    Step previous = Step::None;
    for (int i = 1; i <= n - 2; ++i) {
        const ProcessedCell& here = path[size_t(i)];
        const ProcessedCell& next = path[size_t(i + 1)];
        Step step;
        if (i < n - 2 && std::abs(path[size_t(i + 2)].X - here.X) == 1 &&
            std::abs(path[size_t(i + 2)].Y - here.Y) == 1) {
            step = Step::Diagonal;
        } else if (std::abs(next.X - here.X) + std::abs(next.Y - here.Y) == 1) {
            step = Step::Straight;
        } else {
            // Neither a side step nor a cut corner: this cell is kept, and so is the one after it.
            result.push_back(here);
            previous = Step::None;
            continue;
        }
        if (step != previous) {
            result.push_back(here);
            previous = step;
        }
        if (step == Step::Diagonal)
            ++i;
    }
    result.push_back(path.back());
    return result;
}

} // namespace ember::adventure
