#include "adventure/map/MapTypes.h"

#include "adventure/map/grid/MapGrid.h"
#include "base/TypeOf.h"
#include "engine/assets/AssetCatalogue.h"

namespace ember::adventure {

void RegisterMapTypes() {
    RegisterTypes<MapGrid>();
    AssetCatalogue::RegisterExtension(".map", RecordTypeOf<MapGrid>());
}

} // namespace ember::adventure
