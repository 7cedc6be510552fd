/*
 * Fills the small panels of a building's screen from its view model and passes the player's taps
 * back. The panels for dwellers, overtime and the outpost settle their visibility once in
 * Initialize, while those for workers and move speed settle it again at each followed update.
 * Handlers read the model through _building, so SetBuilding has to come first. Requests that reach
 * beyond the building, such as closing the screen or asking for more workers, leave as global
 * events.
 */
#include "city/screens/building/ManagementPanels.h"

#include "adventure/AdventureManager.h"
#include "base/Numeric.h"
#include "city/screens/building/BuildingScreenEvents.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityNews.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "foundation/GlobalEventManager.h"
#include "session/GameSession.h"
#include "sound/SoundManager.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialManager.h"
#include "ui/widgets/HighlightFrameView.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/ToggleComponent.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

// A null entry is a free place, so the length of the list is the capacity and the non-null entries
// are the people in it.
int CountOccupied(const BuildingViewModel::Occupants& places) {
    return static_cast<int>(std::ranges::count_if(places, [](const auto& citizen) { return citizen != nullptr; }));
}

// Three places of which one is null give "2/3".
std::string OccupancyText(const BuildingViewModel::Occupants& places) {
    return Format("{0}/{1}", CountOccupied(places), places.Count());
}

} // namespace

void AssignCitizensPanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    _assignCitizenButton->SetCallback(Bind<&AssignCitizensPanel::Assign>(this));
    // Freeing a place goes straight to the model, whereas filling one goes through Assign, which
    // has a failure to announce.
    _unassignCitizenButton->SetCallback(Bind<&BuildingViewModel::UnassignWorker>(_building.get()));
    _subscriptions.Follow(_building->AssignedWorkers(), Bind<&AssignCitizensPanel::UpdateAssignedWorkers>(this));
}

void AssignCitizensPanel::UpdateAssignedWorkers() {
    const BuildingViewModel::Occupants& places = _building->AssignedWorkers();
    // A building without work places hides the panel, and the rest, which would show "0/0", is
    // skipped.
    Owner().SetActive(places.Any());
    if (!places.Any())
        return;

    const int workers = CountOccupied(places);
    _assignedCitizensText->SetText(OccupancyText(places));
    // With 0 of 3 places taken just the assign button is enabled, with 2 of 3 both are, and with 3
    // of 3 just the unassign button.
    _assignCitizenButton->SetEnabled(workers < places.Count());
    _unassignCitizenButton->SetEnabled(workers > 0);
    SetHighlighted(workers < places.Count());
}

// Takes a wish, not an order: a tutorial can turn a true into false before it is compared with the
// remembered state.
void AssignCitizensPanel::SetHighlighted(bool highlighted) {
    // A tutorial that runs, or could start now, points at the button in its own way.
    const auto* tutorials = session::GameSession::HasManager<tutorial::TutorialManager>()
                                ? &session::GameSession::GetManager<tutorial::TutorialManager>()
                                : nullptr;
    if (highlighted && tutorials && (tutorials->IsAnyTutorialStarted() || tutorials->CanAnyTutorialStart()))
        highlighted = false;
    // Stores the new state and goes on only if it differs from the old one. Going from 1 to 2 of 3
    // workers therefore leaves the frame alone, and going to 3 hides it. As the flag starts out
    // false, Hide is not called before this panel has shown a frame.
    if (std::exchange(_isAssignButtonHighlighted, highlighted) == highlighted)
        return;
    if (highlighted)
        tutorial::TutorialHelper::HighlightUIElement(&_assignCitizenButton->Owner());
    else
        ui::HighlightFrameView::Hide();
}

void AssignCitizensPanel::Assign() const {
    // Success needs no step here, because the text and buttons follow AssignedWorkers.
    if (!_building->AssignNewWorker())
        GlobalEventManager::Publish(NeedMoreWorkersEvent{});
}

void BuildingDwellerSlot::Initialize(bool occupied) {
    _icon->SetSprite(occupied ? _fill : _empty);
}

void DwellersPanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    // Decided once: a building with no beds is hidden and its dwellers are not followed.
    const bool isDwelling = _building->AssignedDwellers().Any();
    Owner().SetActive(isDwelling);
    if (isDwelling)
        _subscriptions.Follow(_building->AssignedDwellers(), Bind<&DwellersPanel::OnDwellersChanged>(this));
}

void DwellersPanel::OnDwellersChanged() {
    const BuildingViewModel::Occupants& beds = _building->AssignedDwellers();
    // Free beds get a slot too, so the row is as long as the second number in the text.
    _citizensList->SetElements<BuildingDwellerSlot>(
        beds, [](const auto& dweller, BuildingDwellerSlot& slot) { slot.Initialize(dweller != nullptr); });
    _citizensCountText->SetText(OccupancyText(beds));
}

void BuffsPanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    _subscriptions.Follow(_building->MoveSpeedMultiplier(), Bind<&BuffsPanel::SetMoveSpeed>(this));
}

// Shows the whole speed, not the gain: 1.25 becomes "125%". Halves round to the even number, so
// 1.125 gives 112.5 and then "112%". A multiplier of 1 or less hides the panel.
void BuffsPanel::SetMoveSpeed(float multiplier) {
    const bool isFaster = multiplier > 1;
    _moveSpeed.Root->SetActive(isFaster);
    Owner().SetActive(isFaster);
    if (isFaster)
        _moveSpeed.Value->SetText(Format("{0}%", RoundHalfToEven(multiplier * 100)));
}

void OvertimeWorkPanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    // Both conditions are read just here, so a later change in them does not show or hide the
    // panel until the next Initialize.
    const bool offered = _building->CanOvertime() && _building->CanShowOvertimeAtNow();
    Owner().SetActive(offered);
    if (offered)
        _subscriptions.Follow(_building->Overtime(), Bind<&OvertimeWorkPanel::OnOvertimeChanged>(this));
}

void OvertimeWorkPanel::OnOvertimeChanged(bool overtime) {
    // Sets the toggle's value and its setter together from the model, which keeps the widget in
    // step when overtime changes by other means than a tap.
    _toggle->Initialize(overtime, Bind<&BuildingViewModel::SetOvertime>(_building.get()));
    if (overtime)
        sound::SoundManager::Instance().Play(sound::SoundId::BuildingOvertime);
}

void OutpostBuildingPanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    Owner().SetActive(_building->Type() == BuildingType::Watchtower);
    _goBtn->SetCallback(Bind<&OutpostBuildingPanel::Go>(this));
}

// The screen slides away as the camera goes out to what waits on the land.
void OutpostBuildingPanel::Go() const {
    GlobalEventManager::Publish(ExternalCloseBuildingUIEvent{});
    // There may be no adventure manager, and then the tap does no more than close the screen.
    if (adventure::AdventureManager* adventure = adventure::AdventureManager::Instance())
        adventure->Context().FocusToObjectives(true);
}

} // namespace ember::city
