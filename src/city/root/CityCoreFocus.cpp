/*
 * Places the camera when a city comes up, and moves it when a building or citizen is picked or a
 * building's screen closes. Ids are turned into view models and those into views in the scene;
 * where no view is found, the camera stays as it is.
 */
#include "base/Log.h"
#include "city/root/CityCore.h"
#include "city/screens/building/BuildingUI.h"
#include "city/screens/building/ConstructionUI.h"
#include "city/view/BuildingView.h"
#include "city/view/CameraController.h"
#include "city/view/CitizenView.h"
#include "city/view/CityViewController.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "engine/FrameTime.h"
#include "foundation/AsyncTaskExtensions.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"

// Where the city's root points the camera.
namespace ember::city {

namespace {

constexpr float UnfocusSeconds = 0.5f;

} // namespace

Vec3 CityCore::Center() const {
    // Needs both the city view and the simulation. When the scene shows no train, the position of
    // the city view's owner stands in.
    const Handle<BuildingView> train = _cityView->GetBuilding(ViewModel().GetTrain().get());
    return train ? train->WorldPosition() : _cityView->Owner().Position();
}

void CityCore::InitCamera() {
    _camera->Initialize(Center());
}

void CityCore::OnBuildingSelected(std::string_view buildingId, float duration, Ease ease) {
    Log::Warning(">>> On building click {} {}", Time().FrameCount(), buildingId);
    const std::shared_ptr<BuildingViewModel> building = ViewModel().GetBuilding(buildingId);
    if (!building)
        return;

    ui::UiManager& screens = session::GameSession::GetUiManager();
    // Built is tested first, so a built building that is also being upgraded opens BuildingUI and
    // not ConstructionUI.
    if (building->Has(BuildingState::Built))
        SafeForget(screens.GetOrCreateUiAsync<BuildingUI>(std::make_shared<BuildingUIModel>(this, building)));
    else if (building->Has(BuildingState::LevelUpGlobalRequirementsSatisfied) ||
             building->Has(BuildingState::LevelUpInProgress))
        SafeForget(screens.GetOrCreateUiAsync<ConstructionUI>(std::make_shared<ConstructionUIModel>(this, building)));
    else
        return;
    // The screen is not awaited, so the camera sets off while it may still be loading.
    OnBuildingFocus(buildingId, true, 0, duration, ease);
}

void CityCore::OnBuildingFocus(std::string_view buildingId, bool withUI, float zoom, float duration, Ease ease) {
    if (const Handle<BuildingView> view = GetBuildingView(buildingId))
        _camera->FocusBuilding(*view, withUI, false, zoom, duration, ease);
}

void CityCore::OnCitizenFocus(int citizenId, float zoom, float duration, Ease ease) {
    if (const Handle<CitizenView> view = _cityView->GetCitizen(ViewModel().GetCitizen(citizenId).get()))
        _camera->FocusCitizen(*view, zoom, duration, ease);
}

void CityCore::OnEvent(const BuildingDeselectedEvent& event) {
    const Handle<BuildingView> view = _cityView ? _cityView->GetBuilding(event.Building.get()) : nullptr;
    // Closing the screen of a site that is not built yet leaves the camera where it is.
    if (view && event.Building->Has(BuildingState::Built))
        _camera->Unfocus(*view, UnfocusSeconds);
}

} // namespace ember::city
