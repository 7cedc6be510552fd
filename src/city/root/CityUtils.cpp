/*
 * Answers questions about a loaded city from three sources: the building view models, the player's
 * progress and the views in the scene.
 */
#include "city/root/CityUtils.h"

#include "city/economy/CityState.h"
#include "city/root/CityCore.h"
#include "city/view/BuildingView.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

#include <algorithm>

namespace ember::city::CityUtils {
namespace {

bool IsReady(const std::shared_ptr<BuildingViewModel>& building) {
    return building->Has(BuildingState::CanLevelUp);
}

} // namespace

bool TryGetReadyBuildings(const CityCore& cityCore, std::vector<std::shared_ptr<BuildingViewModel>>& buildings) {
    // The list is not cleared first, so pass an empty one to learn whether a building is ready
    // now.
    std::ranges::copy_if(cityCore.ViewModel().Buildings(), std::back_inserter(buildings), IsReady);
    return !buildings.empty();
}

int GetReadyBuildingsCount(const CityCore& cityCore) {
    return static_cast<int>(std::ranges::count_if(cityCore.ViewModel().Buildings(), IsReady));
}

int CountQuestsInSlots(const CityCore& cityCore, quests::QuestStage stage) {
    const CityState* record = session::GameSession::GetPlayerProgress().CitiesState.GetCityState(cityCore.CityId());
    return record ? record->GetQuestsState().CountInSlots(stage) : 0;
}

FallbackPivot GetConstPivot(const CityCore& cityCore, std::string_view buildingId, PivotType pivotType) {
    const BuildingView& view = *cityCore.GetBuildingView(buildingId);
    const std::shared_ptr<const IPivot> pivot = view.FindPivot(pivotType);
    // There are two ways to the fallback: the view has no pivot of that type, or it has one whose
    // position is not known. Either way the result is fixed at this moment and does not follow a
    // building that moves, so ask again for a newer position.
    const std::optional<Vec3> position = pivot ? pivot->TryGetWorldPosition() : std::nullopt;
    return {pivotType, position.value_or(view.WorldPosition())};
}

} // namespace ember::city::CityUtils
