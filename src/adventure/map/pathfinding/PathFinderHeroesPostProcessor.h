#pragma once

#include "adventure/map/pathfinding/ProcessedCell.h"
#include "base/Handle.h"
#include "engine/render/Frustum.h"

namespace ember::inline engine {
class Camera;
}

namespace ember::adventure {

class MapGrid;

// Turns a hero's path, in walking order, into what the hero walks on screen: only the stretch next to the target that
// the camera sees, and two cells beyond it; a long walk from or to the city cut to its last cells; the first cell
// flagged Teleport when the hero must appear there; and only the cells where the way turns.
class PathFinderHeroesPostProcessor final : public IPathFinderPostProcessor {
public:
    static constexpr int MaxCityPathLength = 20;

    PathFinderHeroesPostProcessor(const MapGrid& grid, Handle<Camera> camera);

    std::vector<ProcessedCell> ProcessPath(std::vector<ProcessedCell> path) override;
    std::vector<ProcessedCell> ProcessPath(const std::vector<ProcessedCell>& path, const Frustum& view) const;

    // Keeps the ends and the cells where the kind of step changes; a corner between two side steps is cut.
    static std::vector<ProcessedCell> SimplifyStraightLines(const std::vector<ProcessedCell>& path);

private:
    const MapGrid& _grid;
    Handle<Camera> _camera;
};

} // namespace ember::adventure
