/*
 * Binds a building's level-up to widgets: price, duration, unmet requirement and countdown. Each
 * Initialize stores the building first, because the callbacks and handlers below read it from
 * _building, and then follows a model value that drives later redraws. LevelUpPanel switches
 * between its offer and a nested countdown as the building's state changes, handing its own
 * building on to the countdown. Taps on the active buttons go straight to the view model, while
 * disabled buttons and the requirement button ask the advisor to point the way.
 */
#include "city/screens/building/LevelUpPanels.h"

#include "advisor/AdvisorHighlights.h"
#include "advisor/RequirementUtils.h"
#include "base/Numeric.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/building/BuildingScreenEvents.h"
#include "city/screens/building/ResourceSlots.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "engine/canvas/Slider.h"
#include "engine/text/Text.h"
#include "foundation/TimeHelper.h"
#include "localization/LocalizedText.h"
#include "session/GameSession.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

std::string LevelUpDurationText(const BuildingViewModel& building) {
    // The saturating cast keeps a duration beyond the int64_t range at the limit, where a plain
    // cast would be undefined.
    return TimeHelper::SecondsToDurationTimerMinSec(SaturatingCast<int64_t>(building.LevelUpDuration().Value()));
}

// Null stands both for a missing list and for an empty one, so callers need a single check. The
// text and the redirect both go through here, which makes them speak of the same requirement as
// long as the list is unchanged.
const session::IRequirement* FirstUnmetRequirement(const BuildingViewModel& building) {
    const auto unmet = building.GetNotCompletedRequirements();
    return unmet && !unmet->empty() ? unmet->front() : nullptr;
}

// Frames what stands in the way of a disabled button.
template <class Hint, class... Args>
void ShowWhatIsMissing(std::string tag, Args... arguments) {
    // The arguments go to the hint's constructor, while the tag is a field and must be set before
    // the hint is moved away.
    auto hint = std::make_shared<Hint>(arguments...);
    hint->Tag = std::move(tag);
    session::GameSession::GetManager<advisor::AdvisorManager>().Execute(std::move(hint)).Forget();
}

} // namespace

void ConstructionInProgressState::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    Owner().SetActive(true);
    _subscriptions.Follow(_building->LevelUpTimer(), Bind<&ConstructionInProgressState::UpdateProgressBar>(this));
    // The button is given a raw pointer, so the panel's own _building is what holds the model for
    // it.
    _boostBtn->SetCallback(Bind<&BuildingViewModel::BoostLevelUp>(_building.get()));
}

void ConstructionInProgressState::UpdateProgressBar(const ProcessTime& timer) {
    // The last reading stays while the screen leaves.
    if (!_building->Has(BuildingState::LevelUpInProgress))
        return CleanUp();

    // With a duration of 80 and 20 remaining the bar stands at 1 - 20 / 80 = 0.75. A stopped
    // timer, or one with no duration, gives 0 and avoids a division by zero.
    _progressBar->SetValue(timer.Running && timer.Duration > 0 ? 1 - timer.Remaining / timer.Duration : 0);
    _progressBarTextValue->SetText(TimeHelper::SecondsToDurationTimeShort(SaturatingCast<int64_t>(timer.Remaining)));
    // Asked anew at each timer update, so that the price matches the time left shown beside it.
    _boostPriceText->SetText(std::to_string(_building->GetLevelUpBoostPrice(timer.Remaining)));
}

void ConstructionNotStartedState::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    Owner().SetActive(true);
    _timeToConstruct->SetText(LevelUpDurationText(*_building));
    _subscriptions.Follow(_building->State(), Bind<&ConstructionNotStartedState::SetBuildingState>(this));
    _buildBtn->SetCallback(Bind<&BuildingViewModel::LevelUp>(_building.get()));
    _buildDisabledBtn->SetCallback(
        [] { ShowWhatIsMissing<advisor::AdvisorHighlightBuildingBuild>("DisabledBuildBtn", 0.f); });
    SetPrices();
}

// Exactly one of the two buttons is shown after this, and the disabled one still reacts to a tap
// with a hint.
void ConstructionNotStartedState::SetBuildingState() {
    const bool canBuild = _building->Has(BuildingState::CanLevelUp);
    _buildBtn->SetShown(canBuild);
    _buildDisabledBtn->SetShown(!canBuild);
}

// Runs once per Initialize and not on state changes. An empty price yields no slots, and that is
// what turns the "no price" object on.
void ConstructionNotStartedState::SetPrices() {
    _slots = CityResourceSlot::ShowLevelUpPrice(*_list, _building);
    _noPriceRoot->SetActive(_slots.empty());
}

void LevelUpPanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    _levelUpBtn->SetCallback(Bind<&BuildingViewModel::LevelUp>(_building.get()));
    _levelUpDisabledBtn->SetCallback([] { ShowWhatIsMissing<advisor::AdvisorHighlightBuildingLevelUp>(""); });
    _requirementBtn->SetCallback(Bind<&LevelUpPanel::FollowRequirement>(this));
    _subscriptions.Follow(_building->State(), Bind<&LevelUpPanel::OnStateChanged>(this));
}

// The kept slots are handles into the list, so they are dropped together with its contents. The
// nested countdown has its own subscriptions and has to be cleaned separately.
void LevelUpPanel::CleanUp() {
    _costsList->Clear();
    _slots.clear();
    _inProgressRoot->CleanUp();
    BuildingPanel::CleanUp();
}

// Ask again after a state change, since ShowOffer may have swapped the buttons. When the active
// button is hidden the disabled one is returned without checking that it is visible.
Handle<SceneObject> LevelUpPanel::LevelUpBtn() const {
    return &(_levelUpBtn->IsShown() ? _levelUpBtn : _levelUpDisabledBtn)->Owner();
}

// The order of the tests sets the priority: the highest level wins over a running level-up, and
// that over the offer. A state with none of the three flags leaves the panel as it was.
void LevelUpPanel::OnStateChanged() {
    if (_building->Has(BuildingState::MaxLevelReached)) {
        CleanUp();
    } else if (_building->Has(BuildingState::LevelUpInProgress)) {
        _notInProgressRoot->SetActive(false);
        // Initialize activates the countdown's object itself, so just the offer needs hiding here.
        _inProgressRoot->Initialize(_building);
    } else if (_building->Has(BuildingState::LevelUpRequirementsOfUpgradesSatisfied)) {
        ShowOffer();
    }
}

void LevelUpPanel::ShowOffer() {
    // This merely hides the countdown. Its subscription ends in UpdateProgressBar, at the first
    // timer update that finds no level-up in progress.
    _inProgressRoot->Owner().SetActive(false);
    _notInProgressRoot->SetActive(true);
    _slots = CityResourceSlot::ShowLevelUpPrice(*_costsList, _building);

    const bool canLevelUp = _building->Has(BuildingState::CanLevelUp);
    _levelUpBtn->SetShown(canLevelUp);
    _levelUpDisabledBtn->SetShown(!canLevelUp);

    // Independent of CanLevelUp above: that flag picks the button, this one picks between time and
    // requirement, so a disabled button may stand next to the building time.
    const bool allowed = _building->Has(BuildingState::LevelUpGlobalRequirementsSatisfied);
    _timerPanel->SetActive(allowed);
    _requirementPanel->SetActive(!allowed);
    if (allowed)
        _timeToConstruct->SetText(LevelUpDurationText(*_building));
    else
        ShowRequirement();
}

// Without an unmet requirement, or without a description for it, the earlier text is left in
// place.
void LevelUpPanel::ShowRequirement() {
    const session::IRequirement* requirement = FirstUnmetRequirement(*_building);
    if (!requirement)
        return;
    const auto& checkers = session::GameSession::GetManager<session::RequirementCheckerManager>();
    if (const auto description = checkers.GetDescription(requirement))
        _requirementText->Initialize(description->Text);
}

void LevelUpPanel::FollowRequirement() const {
    const session::IRequirement* requirement = FirstUnmetRequirement(*_building);
    if (!requirement)
        return;
    // Looked up before the close event, after which the code touches locals and no members of the
    // panel. If the city is not found, the screen still closes but no advisor actions run.
    const Handle<CityCore> city = session::GameSession::GetManager<CityCoresManager>().TryGet(_building->CityId());
    GlobalEventManager::Publish(ExternalCloseBuildingUIEvent{.Immediate = true});
    if (city)
        session::GameSession::GetManager<advisor::AdvisorManager>()
            .Execute(advisor::RequirementUtils::GetAdvisorActions(*city, requirement))
            .Forget();
}

} // namespace ember::city
