/*
 * Collects the scene objects a player should notice in a window and puts highlight frames on them,
 * or marks tagged entities on the adventure map. The building steps wait for their window, find
 * the panel inside it and, where the choice depends on progress, read the building's state flags
 * to pick between a button, an unmet requirement and the unpaid part of a price. Targets are
 * gathered first and framed in one call, so a step that ends early with false has framed nothing.
 * One further step opens a hero's window instead of framing anything.
 */
#include "advisor/AdvisorHighlights.h"

#include "adventure/AdventureManager.h"
#include "adventure/entities/IEntity.h"
#include "adventure/tags/TagsController.h"

#include "city/config/BuildingUpgradeConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/building/BuildingUI.h"
#include "city/screens/building/ConstructionUI.h"
#include "city/screens/building/LevelUpPanels.h"
#include "city/screens/building/ManagementPanels.h"
#include "city/screens/building/ProcessParamViews.h"
#include "city/screens/building/ResourceSlots.h"
#include "city/screens/building/UpgradePanel.h"
#include "city/screens/heroes/HeroUI.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/Waits.h"
#include "foundation/EnumUtils.h"
#include "quests/screens/QuestBookUI.h"
#include "session/GameSession.h"
#include "ui/UIConstants.h"
#include "ui/UiManager.h"
#include "ui/widgets/HighlightFrameView.h"
#include "ui/widgets/UniversalButton.h"

#include <optional>

namespace ember::advisor {
namespace {

using city::BuildingState;
using FlagsUtils::IsFlagSet;
using Targets = std::vector<Handle<SceneObject>>;

// Shared by the steps that need a window to be there; AdvisorOpenHeroUI passes its own, shorter
// wait, since it goes on only when its window is absent.
constexpr int WindowWaitMs = 500;

void Frame(const Targets& targets, float duration) {
    ui::HighlightFrameView::Initialize(ui::UIConstants::Instance().AdvisorHighlightFrame, targets, duration);
}

// Inactive::Include also finds a panel whose object is switched off, while Inactive::Skip makes a
// hidden panel count as missing. Callers choose by whether the panel must be showing.
template <class Panel>
Handle<Panel> FindPanel(const Component& window, Inactive inactive) {
    return window.Owner().GetComponentInChildren<Panel>(inactive);
}

// The slots of a price that the store cannot pay.
void AddShortSlots(const std::vector<Handle<city::CityResourceSlot>>& slots, Targets& targets) {
    // Empty handles are skipped. Of three slots with only the second short, just the second is
    // added.
    for (const Handle<city::CityResourceSlot>& slot : slots)
        if (slot && !slot->IsEnough())
            targets.push_back(&slot->Owner());
}

// An upgrade's slot: its requirement while that is unmet; else, below its last level, its button (if asked) and its
// price where the store cannot pay it.
void AddUpgradeTargets(const city::UpgradePanelSlot& slot, bool withButton, Targets& targets) {
    // An unmet requirement hides everything else about the slot, so the button and the price are
    // not considered.
    if (!slot.RequirementsSatisfied()) {
        targets.push_back(slot.RequirementRoot());
        return;
    }
    if (slot.IsMaxLevel())
        return;
    // Button and price are independent. A slot with an unpaid price adds both when the button is
    // asked for, and only the price when it is not.
    if (withButton)
        targets.push_back(slot.LevelUpBtnRoot());
    if (!slot.PriceSatisfied())
        targets.push_back(slot.PriceRoot());
}

// The state of a window's building that a highlight goes by; none while it goes up, or once it has reached its last
// level, when there is nothing to press.
std::optional<BuildingState> StateToFrame(const city::BuildingViewModel& building) {
    // The value is read once, so the caller's later flag tests all work on the same snapshot even
    // if the building changes meanwhile.
    const BuildingState state = building.State().Value();
    if (IsFlagSet(state, BuildingState::LevelUpInProgress) || IsFlagSet(state, BuildingState::MaxLevelReached))
        return std::nullopt;
    return state;
}

// The member pointer picks which of the book's buttons to frame, so both quest steps share the
// wait and the checks.
Task<bool> FrameButton(Handle<ui::UniversalButton> (quests::QuestBookUI::*button)() const, float duration,
                       CancellationToken token) {
    const Handle<quests::QuestBookUI> book =
        co_await AdvisorActionBase::WaitForUi<quests::QuestBookUI>(WindowWaitMs, token);
    // A missing book and a missing button both end as an empty handle, which the single test below
    // covers.
    const Handle<ui::UniversalButton> target = book ? ((*book).*button)() : Handle<ui::UniversalButton>();
    if (!target)
        co_return false;
    Frame({&target->Owner()}, duration);
    co_return true;
}

} // namespace

Task<bool> AdvisorHighlightBuildingBuild::Execute(CancellationToken token) {
    const Handle<city::ConstructionUI> window = co_await WaitForUi<city::ConstructionUI>(WindowWaitMs, token);
    if (!window)
        co_return false;
    *DebugLog += "UI,";
    const std::shared_ptr<city::BuildingViewModel> building = window->GetBuilding();
    if (!building)
        co_return false;
    *DebugLog += "VM,";
    // No state means there is nothing to press, and the step ends before it looks for the panel.
    const std::optional<BuildingState> state = StateToFrame(*building);
    *DebugLog += "State,";
    if (!state)
        co_return false;
    const Handle<city::ConstructionNotStartedState> panel =
        FindPanel<city::ConstructionNotStartedState>(*window, Inactive::Include);
    if (!panel)
        co_return false;
    *DebugLog += "Panel,";
    Targets targets;
    // The button needs both flags. An unpaid price leads to its short slots instead, whether or
    // not the global requirements are met.
    if (IsFlagSet(*state, BuildingState::LevelUpGlobalRequirementsSatisfied) &&
        IsFlagSet(*state, BuildingState::LevelUpPriceSatisfied)) {
        if (!panel->BuildBtn())
            co_return false;
        targets.push_back(&panel->BuildBtn()->Owner());
    } else if (!IsFlagSet(*state, BuildingState::LevelUpPriceSatisfied)) {
        AddShortSlots(panel->Slots(), targets);
    }
    *DebugLog += "Obj,";
    Frame(targets, _duration);
    *DebugLog += "OK";
    co_return true;
}

Task<bool> AdvisorHighlightBuildingLevelUp::Execute(CancellationToken token) {
    const Handle<city::BuildingUI> window = co_await WaitForUi<city::BuildingUI>(WindowWaitMs, token);
    const std::shared_ptr<city::BuildingViewModel> building = window ? window->GetBuilding() : nullptr;
    if (!building)
        co_return false;
    const std::optional<BuildingState> state = StateToFrame(*building);
    if (!state)
        co_return false;
    Targets targets;
    // Unfinished upgrades take precedence over global requirements, and those over the price. The
    // last branch is thus reached whenever upgrades are missing, whatever the other two flags say.
    const bool upgradesDone = IsFlagSet(*state, BuildingState::LevelUpRequirementsOfUpgradesSatisfied);
    if (upgradesDone && IsFlagSet(*state, BuildingState::LevelUpGlobalRequirementsSatisfied)) {
        const Handle<city::LevelUpPanel> panel = FindPanel<city::LevelUpPanel>(*window, Inactive::Include);
        if (!panel)
            co_return false;
        // While the price cannot be paid, the short slots are framed in place of the button.
        if (!IsFlagSet(*state, BuildingState::LevelUpPriceSatisfied)) {
            AddShortSlots(panel->Slots(), targets);
        } else {
            const Handle<SceneObject> button = panel->LevelUpBtn();
            if (!button)
                co_return false;
            targets.push_back(button);
        }
    } else if (upgradesDone) {
        const Handle<city::LevelUpPanel> panel = FindPanel<city::LevelUpPanel>(*window, Inactive::Include);
        if (!panel)
            co_return false;
        targets.push_back(panel->RequirementRoot());
    } else {
        const Handle<city::UpgradePanel> panel = FindPanel<city::UpgradePanel>(*window, Inactive::Include);
        if (!panel)
            co_return false;
        // All slots contribute, so several frames can appear at once. With one slot at its last
        // level, one with an unmet requirement and one ready to buy, the targets are the second's
        // requirement and the third's button.
        for (const Handle<city::UpgradePanelSlot>& slot : panel->Slots())
            if (slot)
                AddUpgradeTargets(*slot, true, targets);
    }
    Frame(targets, 0);
    co_return true;
}

AdvisorHighlightBuildingUpgrade::AdvisorHighlightBuildingUpgrade(const city::BuildingUpgradeConfig& upgrade,
                                                                 bool withButton)
    : AdvisorHighlightBuildingUpgrade(upgrade.Guid(), withButton) {}

Task<bool> AdvisorHighlightBuildingUpgrade::Execute(CancellationToken token) {
    const Handle<city::BuildingUI> window = co_await WaitForUi<city::BuildingUI>(WindowWaitMs, token);
    if (!window)
        co_return false;
    const Handle<city::UpgradePanel> panel = FindPanel<city::UpgradePanel>(*window, Inactive::Include);
    if (!panel)
        co_return false;
    // The first slot with the wanted id settles the result; slots after it are not looked at.
    for (const Handle<city::UpgradePanelSlot>& slot : panel->Slots()) {
        if (!slot || slot->UpgradeId() != _upgradeId)
            continue;
        Targets targets;
        AddUpgradeTargets(*slot, _withButton, targets);
        Frame(targets, 0);
        co_return true;
    }
    co_return false;
}

Task<bool> AdvisorHighlightBuildingProduction::Execute(CancellationToken token) {
    const Handle<city::BuildingUI> window = co_await WaitForUi<city::BuildingUI>(WindowWaitMs, token);
    // The panel has to be active now. A hidden one gives false, and then no event is published
    // either.
    const Handle<city::MainProcessPanel> panel =
        window ? FindPanel<city::MainProcessPanel>(*window, Inactive::Skip) : Handle<city::MainProcessPanel>();
    if (!panel)
        co_return false;
    Frame({&panel->Owner()}, _duration);
    // Published after the frame is requested, so listeners hear of it only when the panel was
    // found.
    GlobalEventManager::Publish(BuildingProductionHighlightedEvent{});
    co_return true;
}

Task<bool> AdvisorHighlightCitizenAssign::Execute(CancellationToken token) {
    const Handle<city::BuildingUI> window = co_await WaitForUi<city::BuildingUI>(WindowWaitMs, token);
    const Handle<city::AssignCitizensPanel> panel =
        window ? FindPanel<city::AssignCitizensPanel>(*window, Inactive::Skip) : Handle<city::AssignCitizensPanel>();
    // The panel can be there without its button, so both are checked before the button's owner is
    // taken.
    if (!panel || !panel->AssignCitizenButton())
        co_return false;
    Frame({&panel->AssignCitizenButton()->Owner()}, _duration);
    co_return true;
}

Task<bool> AdvisorHighlightQuestGo::Execute(CancellationToken token) {
    // This is no coroutine itself: it hands back the helper's task, whose result becomes the
    // step's own.
    return FrameButton(&quests::QuestBookUI::GetShowButton, _duration, std::move(token));
}

Task<bool> AdvisorHighlightQuestTakeReward::Execute(CancellationToken token) {
    return FrameButton(&quests::QuestBookUI::GetTakeRewardButton, _duration, std::move(token));
}

Task<bool> AdvisorOpenHeroUI::Execute(CancellationToken token) {
    const Handle<city::CityCore> city = session::GameSession::GetManager<city::CityCoresManager>().TryGet(_cityId);
    if (!city)
        co_return false;
    // The test is the reverse of the other steps: a hero window that is already there ends the
    // step with false, whichever hero it shows.
    if (co_await WaitForUi<city::HeroUI>(10, token))
        co_return false;
    // The hero must exist in this city before a window model is built for its id.
    if (!city->ViewModel().GetHero(_heroId))
        co_return false;
    co_await session::GameSession::GetUiManager().GetOrCreateUiAsync<city::HeroUI>(
        std::make_shared<city::HeroUIModel>(*city, _heroId), token);
    co_return true;
}

Task<bool> AdvisorHighlightAdventureTag::Execute(CancellationToken token) {
    if (!_tagSelector || !session::GameSession::GetManager<city::CityCoresManager>().TryGet(_cityId))
        co_return false;
    adventure::AdventureManager* adventure = adventure::AdventureManager::Of(_cityId);
    // Without an adventure or its tags nothing is marked, but the step still reports that it is
    // done.
    if (const adventure::TagsController* tags = adventure ? adventure->Context().MapEntitiesTags() : nullptr) {
        using adventure::FocusParams;
        // Neither Focus nor Zoom is set, unlike in AdvisorFocusAdventureTag, and the loop below
        // covers every entity found, not just the first.
        const FocusParams params = (_arrow ? FocusParams::Arrow : FocusParams::None) |
                                   (_highlight ? FocusParams::Highlight : FocusParams::None);
        for (adventure::IEntity* entity : tags->Get<adventure::IEntity>(*_tagSelector))
            adventure->FocusOnEntity(adventure::FocusEntityContext(entity, params, 0.5f));
    }
    co_await NextFrame(token);
    co_return true;
}

} // namespace ember::advisor
