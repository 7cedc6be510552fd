/*
 * Shows the train's fuel use, its turbo switch and a preview of its next level. The live panels
 * bind to view model properties through subscriptions, and Follow also runs the handler at once,
 * so whatever a handler reads must be set before it is bound. The next-level panel instead reads
 * the train once, and keeps the unlocks it finds to hand them to a popup on demand.
 */
#include "city/screens/building/TrainPanels.h"

#include "city/config/BuildingRuntimeConfig.h"
#include "city/screens/building/ResourceSlots.h"
#include "city/simulation/Building.h"
#include "city/simulation/SimulationRequirements.h"
#include "city/viewmodels/BuildingProductionInfoViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "foundation/AsyncTaskExtensions.h"
#include "localization/LocalizedText.h"
#include "session/GameSession.h"
#include "ui/UIUtils.h"
#include "ui/UiManager.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/ToggleComponent.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

localization::LocaleData BurnRateText(BigDouble amount, double seconds) {
    using namespace localization::LocalizationHelper;
    // A cycle that burns 30 in 60 seconds gives 0.5 per second. A duration of zero or less gives a
    // default amount instead of a division by zero.
    const BigDouble rate = seconds > 0 ? amount / BigDouble(seconds) : BigDouble();
    return localization::LocaleData(std::vector{GetText_Const(Format("{0}/", rate)), GetText_Localized("short.sec")});
}

bool AsksForTrainLevel(const session::IRequirement* requirement, int level) {
    const auto* wanted = dynamic_cast<const RequirementHasBuildingWithLevel*>(requirement);
    // The level must match exactly. A requirement of train level 5 is found when 5 is asked for,
    // but not at 6, so a building counts only for the level that releases it.
    return wanted && Required(wanted->GetBuildingType()).Type() == BuildingType::Train && wanted->MinLevel() == level;
}

std::vector<TrainUnlock> FindUnlocks(const CityViewModel& city, int trainLevel) {
    std::vector<TrainUnlock> unlocks;
    for (const std::shared_ptr<BuildingViewModel>& building : city.Buildings()) {
        const BuildingRuntimeConfig& config = building->Model().Config();
        const session::Requirements* requirements = config.GetGlobalRequirements();
        if (!requirements)
            continue;
        for (const auto& requirement : *requirements) {
            // The pointer shares ownership of the building view model while pointing at its
            // config, so an entry held by the panel or the popup keeps the view model alive.
            // Config level 0 marks a building not yet built.
            if (AsksForTrainLevel(requirement.get(), trainLevel))
                unlocks.push_back({.Building = {building, &config}, .IsNew = config.Level == 0});
        }
    }
    return unlocks;
}

} // namespace

void BurnCostSlotView::Initialize(std::shared_ptr<BuildingViewModel> train, const CityResource& cost) {
    SetBuilding(std::move(train));
    // Set before Follow, whose first call to SetText already divides this cost by the duration.
    // The cost stays fixed afterwards, and only a change of duration redraws the rate.
    _costValue = cost.Count;
    _subscriptions.Follow(_building->ProductionInfo().Duration(), Bind<&BurnCostSlotView::SetText>(this));
    _icon->Initialize(_building->GetCity().GetResource(cost.Config).get());
}

void BurnCostSlotView::CleanUp() {
    _icon->CleanUp();
    BuildingPanel::CleanUp();
}

void BurnCostSlotView::SetText() {
    _burnCostText->Initialize(BurnRateText(_costValue, _building->ProductionInfo().Duration().Value().Value));
}

void TrainPanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    // The cast gives null for a building that isn't a train. The panel then hides and returns
    // before anything is bound, so the handlers below can use _train unchecked.
    _train = std::dynamic_pointer_cast<TrainViewModel>(_building);
    Owner().SetActive(_train != nullptr);
    if (!_train)
        return;

    _subscriptions.Follow(_train->ProductionInfo().RequiredResources(),
                          Bind<&TrainPanel::UpdateRequiredResources>(this));
    _subscriptions.Follow(_train->Turbo(), Bind<&TrainPanel::UpdateTurbo>(this));
    // UpdateTurbo reads both properties, and the Follow above has already drawn them. Add only
    // listens for later changes, which spares a second first draw.
    _subscriptions.Add(_train->Active(), Bind<&TrainPanel::UpdateTurbo>(this));
    BuildFireIcons();
}

void TrainPanel::CleanUp() {
    _burnCostList->Clear();
    BuildingPanel::CleanUp();
}

void TrainPanel::UpdateRequiredResources() {
    _burnCostList->SetElements<BurnCostSlotView>(
        _train->ProductionInfo().RequiredResources(),
        [&](const auto& fuel, BurnCostSlotView& slot) { slot.Initialize(_train, fuel.Value); }, CleanUpItem);
}

void TrainPanel::UpdateTurbo() {
    // The toggle's own value is ignored: the view model flips the state, and its Turbo property
    // brings the result back here.
    _turboBtn->Initialize(_train->Turbo().Value(), {this, [this](bool) { _train->SwitchTurbo(); }});
    _turboBtn->SetInteractable(_train->Active().Value(), /*visualVal=*/false);
}

void TrainPanel::BuildFireIcons() {
    // The exchange leaves _fireIcons empty before the old clones are destroyed, so the loop below
    // counts from zero. At level 3 it makes three clones. The original icon stays hidden as the
    // template, which is why each clone has to be activated.
    for (const Handle<SceneObject>& icon : std::exchange(_fireIcons, {}))
        icon->DestroyNow();

    _fireIcon->SetActive(false);
    while (std::ssize(_fireIcons) < _train->Level().Value())
        _fireIcons.emplace_back(_fireIcon->Clone(_fireIcon->Parent()))->SetActive(true);
}

void TrainLevelUpPanel::Initialize(const TrainViewModel& train) {
    const int nextLevel = train.Level().Value() + 1;
    _fireLevelNext->SetText(std::to_string(nextLevel));

    const TrainViewModel::BurnRate rate = train.GetNextLevelBurnRate();
    // With no fuel for the next level only the level number has been set. The fuel and unlock
    // widgets keep what they had, and front() is never called on an empty list.
    if (!rate.Resources || rate.Resources->empty())
        return;
    const BuildingProcessResourceParamConfig& fuel = rate.Resources->front();
    // Only the first fuel is shown, as its start value spread over the duration of the next
    // level's cycle.
    _nextReqRes->Initialize(BurnRateText(fuel.GetStartValue(), rate.Duration));
    ui::UIUtils::SetSprite(_nextResourceIcon, fuel.Resource()->IconAsset()).Forget();

    _unlocksInfo = FindUnlocks(train.GetCity(), nextLevel);
    _unlocksCount->SetText(std::to_string(_unlocksInfo.size()));
    _unlocksBtn->SetCallback(Bind<&TrainLevelUpPanel::OpenLevelUpInfo>(this));
}

void TrainLevelUpPanel::OpenLevelUpInfo() const {
    // The model gets its own copy of the list, so the popup doesn't depend on this panel staying
    // alive.
    const auto model = std::make_shared<TrainLevelUpInfoUIModel>(_unlocksInfo);
    SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<TrainLevelUpInfoUI>(model));
}

} // namespace ember::city
