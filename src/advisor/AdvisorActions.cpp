/*
 * Resolves a city by id, asks that city or its adventure to move the view, and then waits so that
 * a following step does not start too early. The building variants choose their building while
 * being constructed and keep only its id; their shared Execute looks the city up again when it
 * runs. The remaining steps do all their searching in Execute. A true result means that the
 * request was made and the wait has ended, not that the camera was seen to arrive.
 */
#include "advisor/AdvisorActions.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureFocus.h"
#include "adventure/AdventureManager.h"
#include "adventure/SearchResourceEvent.h"
#include "adventure/entities/IEntity.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/markers/MarkerModels.h"
#include "adventure/ui/markers/MarkersController.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingProcessConfig.h"
#include "city/config/CityConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/CityUtils.h"
#include "city/view/BuildingView.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/Waits.h"
#include "foundation/GlobalEventManager.h"
#include "session/GameSession.h"

#include <algorithm>
#include <limits>

namespace ember::advisor {
namespace {

// The handle is empty when the city is not loaded, so callers test it before use.
Handle<city::CityCore> FindCity(std::string_view cityId) {
    return session::GameSession::GetManager<city::CityCoresManager>().TryGet(cityId);
}

// In the city's order of buildings, of the city as it is loaded now.
template <class Predicate>
const city::BuildingConfig* FirstBuilding(std::string_view cityId, Predicate&& matches) {
    const Handle<city::CityCore> core = FindCity(cityId);
    if (!core)
        return nullptr;
    for (const city::BuildingConfig* building : core->GetCityConfig().Buildings())
        if (matches(*building))
            return building;
    return nullptr;
}

// A building without a structure is passed over, as the type is read through the structure.
const city::BuildingConfig* FirstOfType(std::string_view cityId, city::BuildingType type) {
    return FirstBuilding(cityId, [type](const city::BuildingConfig& building) {
        return building.Structure() && building.Structure()->Type() == type;
    });
}

// A building with a process that makes the resource, or else the train.
const city::BuildingConfig* Factory(const city::CityConfig& city, const city::CityResourceConfig* resource) {
    // The whole city is searched for a maker before the train is considered. With the train listed
    // first and a maker second, the maker is returned.
    for (const city::BuildingConfig* building : city.Buildings())
        for (const city::BuildingProcessConfig* process : building->Processes())
            for (const auto& result : process->ResultResources())
                if (result.Resource() == resource)
                    return building;
    for (const city::BuildingConfig* building : city.Buildings())
        if (building->Structure() && building->Structure()->Type() == city::BuildingType::Train)
            return building;
    return nullptr;
}

// Over the building's top where it stands now, keyed by its id, for the markers' usual time. A building with no view
// gets none.
void ShowArrow(const city::CityCore& core, const std::string& buildingId) {
    adventure::AdventureManager* adventure = adventure::AdventureManager::Of(core.CityId());
    adventure::MarkersController* markers = adventure ? adventure->Context().MarkersController() : nullptr;
    // The view is checked before the pivot is asked for, so an arrow is made only for a building
    // that stands in the scene.
    if (!markers || !core.GetBuildingView(buildingId))
        return;
    const city::FallbackPivot pivot = city::CityUtils::GetConstPivot(core, buildingId, city::PivotType::Top);
    // The model gets its own shared copy of the pivot, because the local one ends with this
    // function while the arrow lives on.
    markers->ShowOverCity(std::make_shared<adventure::WorldArrowModel>(adventure->Context(), buildingId,
                                                                       std::make_shared<city::FallbackPivot>(pivot),
                                                                       0.f, false, adventure::MarkerType::Arrow));
}

// Whole milliseconds, truncated, as every focus waits.
float Milliseconds(float seconds) {
    // The cast drops the fraction of a millisecond: 1.2345 seconds becomes 1234 and then 1.234.
    return static_cast<float>(static_cast<int>(seconds * 1000)) / 1000;
}

} // namespace

AdvisorFocusBuilding::AdvisorFocusBuilding(std::string cityId, std::string buildingId, bool openUi, float zoom,
                                           float duration, Ease ease, bool arrow)
    : _cityId(std::move(cityId)),
      _buildingId(std::move(buildingId)),
      _openUi(openUi),
      _arrow(arrow),
      _zoom(zoom),
      _duration(duration),
      _ease(ease) {}

// A missing building turns into an empty id, which Execute answers with false. This lets the
// derived constructors pass on a failed search without a check of their own.
AdvisorFocusBuilding::AdvisorFocusBuilding(std::string cityId, const city::BuildingConfig* building, bool openUi,
                                           float zoom, float duration, Ease ease, bool arrow)
    : AdvisorFocusBuilding(std::move(cityId), building ? building->Guid() : std::string(), openUi, zoom, duration, ease,
                           arrow) {}

Task<bool> AdvisorFocusBuilding::Execute(CancellationToken token) {
    if (_buildingId.empty())
        co_return false;
    // The city may have been unloaded since the constructor chose the building, so it is looked up
    // afresh.
    const Handle<city::CityCore> core = FindCity(_cityId);
    if (!core)
        co_return false;
    // Zoom counts only when the window stays closed; the selecting call is given just the duration
    // and the ease.
    if (_openUi)
        core->OnBuildingSelected(_buildingId, _duration, _ease);
    else
        core->OnBuildingFocus(_buildingId, false, _zoom, _duration, _ease);
    // The arrow is requested before the wait, so it does not hold back until the camera's time is
    // over. Failing to show one leaves the result unchanged.
    if (_arrow)
        ShowArrow(*core, _buildingId);
    co_await Delay(Milliseconds(_duration), token);
    co_return true;
}

// The id is copied, not moved, because the same argument list also searches with it, and the order
// in which arguments are evaluated is not fixed. A move could leave the search an empty id.
AdvisorFocusBuildingType::AdvisorFocusBuildingType(std::string cityId, city::BuildingType type, bool openUi)
    : AdvisorFocusBuilding(cityId, FirstOfType(cityId, type), openUi, 0, 0.5f) {}

AdvisorFocusBuildingByStructure::AdvisorFocusBuildingByStructure(std::string cityId,
                                                                 const city::BuildingStructureBase* structure,
                                                                 bool openUi)
    : AdvisorFocusBuilding(cityId,
                           FirstBuilding(cityId,
                                         [structure](const city::BuildingConfig& building) {
                                             // Structures are compared by address. The null test
                                             // matters: without it, a null structure would match
                                             // the first building that has none.
                                             return structure && building.Structure() == structure;
                                         }),
                           openUi, 0, 0.5f) {}

// An unloaded city gives a null building here, and so an empty id and a false result later.
AdvisorFocusResourceFactory::AdvisorFocusResourceFactory(std::string cityId, const city::CityResourceConfig* resource,
                                                         bool openUi)
    : AdvisorFocusBuilding(cityId, FindCity(cityId) ? Factory(FindCity(cityId)->GetCityConfig(), resource) : nullptr,
                           openUi, 0, 0.5f) {}

Task<bool> AdvisorFocusCitizen::Execute(CancellationToken token) {
    const Handle<city::CityCore> core = FindCity(_cityId);
    if (!core)
        co_return false;
    core->OnCitizenFocus(_citizenId, _zoom, _duration, _ease);
    co_await Delay(Milliseconds(_duration), token);
    co_return true;
}

Task<bool> AdvisorFocusPosition::Execute(CancellationToken token) {
    const Handle<city::CityCore> core = FindCity(_cityId);
    if (!core)
        co_return false;
    // Without a camera nothing moves, yet the step still waits and reports that it is done.
    if (core->GetCamera())
        core->GetCamera()->Focus(_position, _zoom, _duration, _ease);
    co_await Delay(Milliseconds(_duration), token);
    co_return true;
}

Task<bool> AdvisorFindCityResource::Execute(CancellationToken token) {
    const Handle<city::CityCore> core = FindCity(_cityId);
    if (!core)
        co_return false;
    // Unlike AdvisorFocusResourceFactory, this chooses the building when it runs, so it sees the
    // city's configuration of that moment.
    const city::BuildingConfig* building = Factory(core->GetCityConfig(), _resourceConfig);
    const auto viewModel = building ? core->ViewModel().GetBuilding(building->Guid()) : nullptr;
    // The building's view model runs the search when there is one. Otherwise a search event goes
    // out with a zero position, provided there is a resource; with neither, only the wait remains.
    if (viewModel)
        viewModel->SearchResource(_resourceConfig);
    else if (_resourceConfig)
        GlobalEventManager::Publish(
            adventure::SearchResourceEvent::For(*_resourceConfig, Vec3(0), adventure::SearchReason::Building));
    co_await Delay(0.5f, token);
    co_return true;
}

Task<bool> AdvisorFocusAdventure::Execute(CancellationToken token) {
    if (!FindCity(_cityId))
        co_return false;
    // A loaded city without an adventure still counts as done after the wait.
    if (adventure::AdventureManager* adventure = adventure::AdventureManager::Of(_cityId))
        adventure->FocusOnAdventure();
    co_await Delay(0.5f, token);
    co_return true;
}

Task<bool> AdvisorFocusAdventureLowFogId::Execute(CancellationToken token) {
    if (!FindCity(_cityId))
        co_return false;
    // Zones are numbered within a byte: a larger id names none, and nothing moves.
    adventure::AdventureManager* adventure = adventure::AdventureManager::Of(_cityId);
    // The range test has to come before the cast, which would wrap: 255 passes as it is, but 256
    // would become zone 0.
    if (adventure && _lowFogId <= std::numeric_limits<uint8_t>::max())
        adventure->FocusOnLowFogZone(static_cast<uint8_t>(_lowFogId));
    co_await Delay(0.5f, token);
    co_return true;
}

Task<bool> AdvisorFocusAdventureTag::Execute(CancellationToken token) {
    if (_tagSelectors.empty() || !FindCity(_cityId))
        co_return false;
    adventure::AdventureManager* adventure = adventure::AdventureManager::Of(_cityId);
    const adventure::TagsController* tags = adventure ? adventure->Context().MapEntitiesTags() : nullptr;
    if (!tags)
        co_return false;
    // Selectors are tried in order and the first with a match ends the search. If the first finds
    // nothing and the second finds two entities, the second's first entity is shown and later
    // selectors are not tried.
    for (const adventure::TagSelector& selector : _tagSelectors) {
        const std::vector<adventure::IEntity*> found = tags->Get<adventure::IEntity>(selector);
        if (found.empty())
            continue;
        adventure::IEntity& entity = *found.front();
        // For a float, min() is the smallest positive normal value, not the most negative one. A
        // zoom of 0 or below therefore takes the other branch.
        if (_zoom > std::numeric_limits<float>::min()) {
            adventure->FocusOnEntity(entity, _zoom, _duration, _ease);
        } else {
            using adventure::FocusParams;
            FocusParams params = FocusParams::Focus | FocusParams::Zoom;
            if (_arrow)
                params = params | FocusParams::Arrow;
            if (_highlight)
                params = params | FocusParams::Highlight;
            if (_isPermanent)
                params = params | FocusParams::ArrowPermanent | FocusParams::HighlightPermanent;
            adventure->FocusOnEntity(adventure::FocusEntityContext(&entity, params, _duration, _ease));
        }
        // The wait and the return sit inside the loop, so at most one entity is focused in a run.
        co_await Delay(Milliseconds(_duration), token);
        co_return true;
    }
    co_return false;
}

} // namespace ember::advisor
