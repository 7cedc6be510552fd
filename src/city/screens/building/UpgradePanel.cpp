/*
 * Shows a building's upgrades as slots that refresh themselves from their view models. Each slot
 * follows level, price, stage and state separately. A state change first decides whether the slot
 * is visible and then tells the panel, which counts the visible slots to set its arrows and its
 * completed message. Since Follow calls its handler at once, view models are stored before
 * binding, and the panel's callback is stored after it.
 */
#include "city/screens/building/UpgradePanel.h"

#include "advisor/AdvisorHighlights.h"
#include "base/Numeric.h"
#include "city/screens/building/ProcessParamViews.h"
#include "city/screens/building/ResourceSlots.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/text/Text.h"
#include "foundation/EnumUtils.h"
#include "localization/LocalizedText.h"
#include "localization/TextId.h"
#include "session/GameSession.h"
#include "sound/SoundManager.h"
#include "tutorial/TutorialHelper.h"
#include "ui/UIUtils.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

using namespace localization;

void BuffMoveSpeedDelta::Initialize(std::shared_ptr<BuildingUpgradeViewModel> upgrade) {
    // Drops the subscriptions to the previous upgrade, so that a reused view isn't updated by two
    // of them.
    CleanUp();
    _viewModel = std::move(upgrade);
    _subscriptions.Follow(_viewModel->MaxLevel(), Bind<&BuffMoveSpeedDelta::Setup>(this));
}

void BuffMoveSpeedDelta::Setup(bool maxLevel) {
    const auto buff = maxLevel ? std::nullopt : _viewModel->GetMoveSpeedBuff();
    Owner().SetActive(buff.has_value());
    if (!buff)
        return;
    // The gain is taken between levels 1 and 2 whatever the current level, so it holds for buffs
    // that grow by an equal step. Values of 0.05 and 0.10 give a step of 0.05, shown as +5%.
    const auto step = static_cast<float>(buff->GetUpgradeValue(2) - buff->GetUpgradeValue(1));
    _valueText->SetText(Format("+{0}%", RoundHalfToEven(step * 100)));
}

void UpgradePanelSlot::Initialize(std::shared_ptr<BuildingViewModel> building,
                                  std::shared_ptr<BuildingUpgradeViewModel> upgrade, Action onStateChanged) {
    SetBuilding(std::move(building));
    _viewModel = std::move(upgrade);

    _subscriptions.Follow(_viewModel->Level(), Bind<&UpgradePanelSlot::SetLevelInfo>(this));
    _subscriptions.Follow(_viewModel->LevelUpPrice(), Bind<&UpgradePanelSlot::SetPrice>(this));
    _subscriptions.Follow(_viewModel->Stage(), Bind<&UpgradePanelSlot::SetStageInfo>(this));
    _subscriptions.Follow(_viewModel->State(), Bind<&UpgradePanelSlot::OnUpgradeStateChanged>(this));
    _levelUpBtn->SetCallback(Bind<&UpgradePanelSlot::LevelUp>(this));
    // The id is captured by copy, so this callback needs neither the slot nor its view model when
    // it runs. Tapping the disabled button asks the advisor to point at what concerns this
    // upgrade.
    _levelUpDisabledBtn->SetCallback([id = _viewModel->Id()] {
        session::GameSession::GetManager<advisor::AdvisorManager>()
            .Execute(std::make_shared<advisor::AdvisorHighlightBuildingUpgrade>(id, false))
            .Forget();
    });
    _buffMoveSpeedDelta->Initialize(_viewModel);
    TryToHighlightFirstCityTrainFirstUpgradeAfterTutorial();
    // Stored last on purpose: the Follow on State has already run its handler, and the panel must
    // not be called while it is still filling its slots.
    _onStateChanged = std::move(onStateChanged);
}

void UpgradePanelSlot::CleanUp() {
    _levelUpBtn->SetCallback({});
    _levelUpDisabledBtn->SetCallback({});
    _processParamsList->Clear();
    _buffMoveSpeedDelta->CleanUp();
    _costPanel->CleanUp();
    // Cuts the link to the panel, so a released slot no longer calls into it.
    _onStateChanged = {};
    BuildingPanel::CleanUp();
}

const std::string& UpgradePanelSlot::UpgradeId() const {
    return Required(_viewModel).Id();
}

bool UpgradePanelSlot::Has(BuildingUpgradeState flags) const {
    return FlagsUtils::IsFlagSet(Required(_viewModel).State().Value(), flags);
}

bool UpgradePanelSlot::PriceSatisfied() const {
    return Has(BuildingUpgradeState::LevelUpPriceSatisfied);
}

bool UpgradePanelSlot::RequirementsSatisfied() const {
    return Has(BuildingUpgradeState::LevelUpRequirementsSatisfied);
}

bool UpgradePanelSlot::IsMaxLevel() const {
    return Has(BuildingUpgradeState::MaxLevelReached);
}

Handle<SceneObject> UpgradePanelSlot::LevelUpBtnRoot() const {
    // ShowOffer shows exactly one of the buttons, so the answer changes with the state. Ask for it
    // again after a state change instead of keeping the handle.
    return &(_levelUpBtn->IsShown() ? _levelUpBtn : _levelUpDisabledBtn)->Owner();
}

Handle<SceneObject> UpgradePanelSlot::PriceRoot() const {
    return &_costPanel->Owner();
}

void UpgradePanelSlot::SetLevelInfo(int level) {
    _levelText->SetText(Format("Lvl {0}", level));
    _processParamsList->SetElements<CityProcessParamParamDelta>(
        _viewModel->GetProcessParams({CityProcessParamType::Production, CityProcessParamType::Duration}),
        [&](const auto& param, CityProcessParamParamDelta& view) { view.Initialize(_building, param); }, CleanUpItem);
    // Level and state are separate properties, so the bar is refreshed from both handlers.
    // Otherwise a level gained without a change of flags would leave it behind.
    UpdateProgressBar();
}

void UpgradePanelSlot::SetPrice(const CityResource& price) {
    _costPanel->Initialize(_building, price);
}

void UpgradePanelSlot::SetStageInfo(int stage) {
    _stageName->Initialize(_viewModel->StageNameId());

    const AssetRef<Sprite>& icon = _viewModel->StageIcon();
    _stageIcon->Owner().SetActive(static_cast<bool>(icon));
    if (icon)
        ui::UIUtils::SetSprite(_stageIcon, icon).Forget();
    else
        Log::Error("No icon in {} stage #{}", _viewModel->ConfigName(), stage);
}

void UpgradePanelSlot::OnUpgradeStateChanged() {
    // Visibility has to be settled before the callback below, because the panel counts active
    // slots in it. At the last level the offer is not refreshed, as the slot is hidden.
    Owner().SetActive(!IsMaxLevel());
    if (!IsMaxLevel())
        ShowOffer();
    _onStateChanged();
}

void UpgradePanelSlot::ShowOffer() {
    const bool canLevelUp = Has(BuildingUpgradeState::CanLevelUp);
    _levelUpBtn->SetShown(canLevelUp);
    _levelUpDisabledBtn->SetShown(!canLevelUp);

    // The price and the building level are told apart here. If only the price is lacking, the cost
    // stays visible beside the disabled button. If the requirements are lacking, the warning
    // replaces both the cost and the parameters.
    const bool unlocked = RequirementsSatisfied();
    _processParamsList->Owner().SetActive(unlocked);
    _costPanel->Owner().SetActive(unlocked);
    _warningPanel->SetActive(!unlocked);
    if (!unlocked) {
        const std::string level = std::to_string(_viewModel->GetBuildingLevelRequirement());
        _warningBuildingName->Initialize(_building->LocaleName());
        _warningLevelX->Initialize(LocaleData(TextId::LevelUpRequirementWarning,
                                              LocalizationHelper::CreateReplaceFunc_Const("{level}", level)));
    }
    UpdateProgressBar();
}

void UpgradePanelSlot::UpdateProgressBar() {
    if (!RequirementsSatisfied())
        return _progressBar->SetValue(IsMaxLevel() ? 1 : 0);

    // Progress is counted within the current stage. If the previous stage ended at 10 and this one
    // ends at 25, level 16 gives 6 / 15 = 0.4. A stage of no length shows as full, which also
    // avoids dividing by zero.
    const int from = _viewModel->GetPreviousStageMaxLevel();
    const int length = _viewModel->GetCurrentStageMaxLevel() - from;
    const int done = _viewModel->Level().Value() - from;
    _progressBar->SetValue(length > 0 ? static_cast<float>(done) / static_cast<float>(length) : 1);
}

void UpgradePanelSlot::LevelUp() {
    _viewModel->LevelUp();
    const bool isTrain = _building->Type() == BuildingType::Train;
    sound::SoundManager::Instance().Play(isTrain ? sound::SoundId::TrainUpgradeClick : sound::SoundId::UpgradeClick);
    // Checked again after every purchase, so the hint is repeated until the train's upgrade
    // requirement is met.
    TryToHighlightFirstCityTrainFirstUpgradeAfterTutorial();
}

void UpgradePanelSlot::TryToHighlightFirstCityTrainFirstUpgradeAfterTutorial() const {
    const bool isFirstTrain = _building->Type() == BuildingType::Train && _building->CityId() == "city1";
    if (isFirstTrain && _building->Level().Value() <= 1 &&
        !_building->Has(BuildingState::LevelUpRequirementsOfUpgradesSatisfied))
        tutorial::TutorialHelper::HighlightUIElement(LevelUpBtnRoot());
}

void UpgradePanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    _upgradesList->SetElements<UpgradePanelSlot>(
        _building->Upgrades(),
        [&](const std::shared_ptr<BuildingUpgradeViewModel>& upgrade, UpgradePanelSlot& slot) {
            slot.Initialize(_building, upgrade, Bind<&UpgradePanel::UpdateArrowsDecor>(this));
            // Slots are appended, so the vector must be empty when filling starts; CleanUp empties
            // it. Hidden slots are kept too, since a later state change may alter the count.
            _slots.emplace_back(&slot);
        },
        CleanUpItem);
    UpdateArrowsDecor();
}

void UpgradePanel::CleanUp() {
    _upgradesList->Clear();
    _slots.clear();
    BuildingPanel::CleanUp();
}

void UpgradePanel::UpdateArrowsDecor() {
    const auto left = std::ranges::count_if(_slots, [](const auto& slot) { return slot->Owner().IsActiveSelf(); });
    // An arrow shows once its position reaches the number of visible slots. With 2 left, the first
    // arrow is hidden and the second and later ones show; with 1 left all show, and with 0 none
    // do. The increment comes first in the condition, so it runs for every arrow.
    for (int position = 1; const Handle<SceneObject>& arrow : _sideArrows)
        arrow->SetActive(position++ >= left && left > 0);
    _allCompletedPanel->SetActive(left == 0);
}

} // namespace ember::city
