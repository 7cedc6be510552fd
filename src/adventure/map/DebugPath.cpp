/*
 * Redraws the debug markers of a path: the old set is destroyed, then new markers are instantiated
 * under the map's object and recorded in the caller's list, which is all that is kept between
 * calls.
 */
#include "adventure/map/DebugPath.h"

#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace ember::adventure {

void ShowDebugPath(const IAdventureMap& map, std::span<const ProcessedCell> cells, std::span<IEntity* const> entities,
                   std::vector<Handle<SceneObject>>& markers) {
    // The list is emptied before the early return below, so an empty path clears the display.
    // Markers that are gone already are skipped.
    for (const Handle<SceneObject>& marker : std::exchange(markers, {}))
        if (marker)
            marker->Destroy();
    const Template* point = map.PathPointTemplate();
    const Template* mark = map.PathEntityTemplate();
    if (cells.empty() || !point || !mark)
        return;
    const Handle<SceneObject> parent(&map.MapObject());
    const auto place = [&](const Template& marker, Vec3 position) {
        const Handle<SceneObject> placed = marker.Instantiate(parent);
        placed->SetPosition(position);
        markers.push_back(placed);
    };
    for (const ProcessedCell& cell : cells)
        place(*point, map.Grid().ToWorldPosition(cell.X, cell.Y, true));
    for (const IEntity* entity : entities)
        if (entity)
            place(*mark, entity->WorldPosition());
}

} // namespace ember::adventure
