#pragma once

#include "adventure/map/pathfinding/ProcessedCell.h"
#include "base/Handle.h"

#include <span>
#include <vector>

namespace ember::inline engine {
class SceneObject;
}

namespace ember::adventure {

class IAdventureMap;
class IEntity;

// The markers that show a found way on the map while `PathFinder::DebugPath` is on: a point at the centre of each of
// its cells and a mark at each entity listed in it, under the map's own object. Whoever shows a way keeps its markers,
// and each new way takes the place of the last. Nothing is shown when the map lacks either marker.
void ShowDebugPath(const IAdventureMap& map, std::span<const ProcessedCell> cells, std::span<IEntity* const> entities,
                   std::vector<Handle<SceneObject>>& markers);

} // namespace ember::adventure
