/*
 * Enters the map's classes in the type registry, then ties the ".map" extension to the grid's
 * type, so such files become grids.
 */
#include "adventure/map/MapTypes.h"

#include "adventure/map/AdventureFogView.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "base/TypeOf.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/Template.h"

namespace ember::adventure {

void RegisterMapTypes() {
    RegisterTypes<MapGrid, AdventureMap, AdventureFogView>();
    AssetCatalogue::RegisterExtension(".map", RecordTypeOf<MapGrid>());
}

} // namespace ember::adventure
