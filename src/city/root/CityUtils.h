#pragma once

#include "city/root/Pivots.h"

namespace ember::quests {
enum class QuestStage;
}

namespace ember::city {

class BuildingViewModel;
class CityCore;

namespace CityUtils {

// Adds the buildings that can be levelled up now, and tells whether the list then holds any.
bool TryGetReadyBuildings(const CityCore& cityCore, std::vector<std::shared_ptr<BuildingViewModel>>& buildings);
int GetReadyBuildingsCount(const CityCore& cityCore);

// The quests in the slots of its book that are at that stage.
int CountQuestsInSlots(const CityCore& cityCore, quests::QuestStage stage);

// Where the building's pivot of that type is now, or else the building itself. Throws unless the scene shows it.
FallbackPivot GetConstPivot(const CityCore& cityCore, std::string_view buildingId, PivotType pivotType);

} // namespace CityUtils
} // namespace ember::city
