/*
 * Runs three scripted tutorials about clearing obstacles by way of their popup: searching for the
 * bridge's missing planks, visiting the funicular, and filling and clearing the bridge. The
 * tutorial objects listen for events and either try to start or complete themselves; the action
 * objects test the game's state again and then run a coroutine. That coroutine locks or restricts
 * input, opens a tutorial window and waits for the player, while the step classes light the
 * popup's buttons. Popups, cities and windows can vanish at any await, so they are held as handles
 * and tested again afterwards. Camera and city locks must be given back in step with the waits.
 */
#include "tutorial/scripts/ObstacleTutorials.h"

#include "adventure/AdventureManager.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/popup/BlockerUI.h"
#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorManager.h"
#include "base/Log.h"
#include "city/root/CityCore.h"
#include "city/screens/main/CityMainUI.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/Waits.h"
#include "engine/scene/Template.h"
#include "foundation/Awaiters.h"
#include "foundation/EnumUtils.h"
#include "quests/QuestsModel.h"
#include "quests/QuestsState.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialsAnalyticsHelper.h"
#include "ui/widgets/UiAttachTarget.h"
#include "ui/widgets/UniversalButton.h"

#include <algorithm>
#include <optional>

namespace ember::tutorial {
namespace {

using adventure::BlockerUI;
using adventure::BlockerUISlotModel;
using adventure::EntityEvent;
using session::GameSession;
using TutorialHelper::FirstCity;

ui::UiManager& Ui() {
    return GameSession::GetUiManager();
}

// True for the popup of any obstacle, since nothing here looks at which entity it belongs to. A
// null or different screen makes the cast null and gives false.
bool IsPopup(const ui::UIShowEvent& event) {
    return dynamic_cast<const BlockerUI*>(event.Ui) != nullptr;
}

bool IsPopupClosed(const ui::UIClosedEvent& event) {
    return dynamic_cast<const BlockerUI*>(event.Ui) != nullptr;
}

// Where a script about one obstacle starts, once no cutscene plays: the first city, and the guid of the obstacle on its
// land. No city, or no obstacle when it is cleared already or the land has none.
struct ObstacleInCity {
    Handle<city::CityCore> city;
    std::optional<std::string> obstacle;
};

// Takes a finder instead of an entity because the lookup has to follow the cutscene wait, during
// which the obstacle may disappear. The result holds its own copy of the guid, so callers keep no
// raw entity pointer across their later awaits.
Task<ObstacleInCity> FindObstacle(adventure::IEntity* (*find)(), CancellationToken token) {
    const Handle<city::CityCore> city = FirstCity();
    if (!city)
        co_return ObstacleInCity{};
    co_await TutorialHelper::TryWaitForCutsceneFinished(token);
    const adventure::IEntity* obstacle = find();
    co_return ObstacleInCity{city, obstacle ? std::optional(obstacle->Guid()) : std::nullopt};
}

// Brings the camera to the entity of the tag and marks it with an arrow and a circle that stay.
void PointAt(const city::CityCore& city, std::string_view tag) {
    const std::vector<adventure::TagSelector> selectors{adventure::TagSelector({std::string(tag)})};
    // The task is not awaited: the script goes on while the camera is still moving, and can listen
    // for the popup in the meantime.
    GameSession::GetManager<advisor::AdvisorManager>()
        .Execute(std::make_shared<advisor::AdvisorFocusAdventureTag>(city.CityId(), selectors, true, true, 0, 0.5f,
                                                                     Ease::Unset, true))
        .Forget();
}

// The state is a set of flags, so the bit is tested; comparing for equality would miss a built
// building that has other flags set too.
bool IsBuilt(city::BuildingState state) {
    return FlagsUtils::IsFlagSet(state, city::BuildingState::Built);
}

// The slot of the bridge's planks, while they are neither paid nor payable.

std::shared_ptr<BlockerUISlotModel> LackingSlot(const BlockerUI& popup, std::string_view guid) {
    // Null also stands for a slot that is absent or has no price. If the price is 10 planks, a
    // stock of 4 returns the slot and a stock of 10 returns null.
    std::shared_ptr<BlockerUISlotModel> slot = popup.GetSearchSlot(guid);
    return slot && !slot->IsCompleted() && slot->Price && !slot->Price->Check() ? slot : nullptr;
}

// Waits for a press of the search button until the planks suffice, the popup goes or the run is
// cancelled. `_cts` has a value only while that wait is set up, which is how the event handler
// knows whether there is anything to end.
class Tutorial7BlockerAction final : public TutorialActionBase, public ISubscriber<city::ResourceCountChangedEvent> {
public:
    static constexpr std::string_view ResourceGuid = Tutorial7Blocker::PlanksGuid;

    using TutorialActionBase::TutorialActionBase;

    // Looks only at a popup that is already open and does not wait for one. This is where popups
    // without a lacking planks slot are turned down, as the show event starts a try for every
    // obstacle popup.
    bool CheckPrecondition() override {
        if (!TutorialActionBase::CheckPrecondition())
            return false;
        const Handle<BlockerUI> popup = Ui().TryGetUi<BlockerUI>();
        return popup && LackingSlot(*popup, ResourceGuid);
    }

    // Enough planks gathered elsewhere give the popup its fill buttons back, and end the wait.
    void OnEvent(const city::ResourceCountChangedEvent& /*event*/) override {
        // Changes that come before the wait is set up are ignored here; DoExecute checks the price
        // itself before it starts waiting.
        if (!_cts)
            return;
        if (const Handle<BlockerUI> popup = _blockerUI) {
            // The event's content is not read, so a change of any resource leads here and the
            // slot's price is asked again. A slot or price that is gone counts as no longer
            // lacking and ends the wait as well.
            const std::shared_ptr<BlockerUISlotModel> slot = popup->GetSearchSlot(ResourceGuid);
            if (slot && slot->Price && !slot->Price->Check())
                return;
            popup->ShowFillButtons();
        }
        // The member is emptied before the cancel, so the woken coroutine can reset `_cts` without
        // destroying the source that is still cancelling, and a further event finds nothing to
        // end.
        std::exchange(_cts, std::nullopt)->Cancel();
    }

private:
    Task<> DoExecute() override {
        const CancellationToken token = Cancellation();
        const Handle<city::CityCore> city = FirstCity();
        if (!city)
            co_return;
        LockCamera(Required(city->GetCamera().Get()));
        // What is taken is given back however the run ends, also before the wait.
        _blockerUI = co_await Ui().GetUi<BlockerUI>();
        if (!_blockerUI)
            co_return;
        const Handle<Tutorial7BlockerUI> window = co_await OpenWindow<Tutorial7BlockerUI>();
        window->ShowStep(0);
        // The popup may have closed while the window was opening, and its owner is needed below
        // for the linked token.
        if (!_blockerUI) {
            CloseWindow();
            co_return;
        }
        // One token covers three endings: the popup's destruction, the cancellation of the run,
        // and the cancel from OnEvent. It is copied to a local because OnEvent empties `_cts`.
        _cts.emplace(CancellationSource::Linked({_blockerUI->Owner().DestroyToken(), token}));
        const CancellationToken wait = _cts->Token();
        try {
            _blockerUI->HideFillButtons();
            const std::shared_ptr<BlockerUISlotModel> slot = _blockerUI->GetSearchSlot(ResourceGuid);
            // Checked again because planks may have arrived while the window was opening; then
            // there is no wait and no button press is reported.
            if (slot && slot->Price && !slot->Price->Check()) {
                co_await WaitAsync(&window->SearchTap, wait);
                TutorialsAnalyticsHelper::OnBridgeSearchButtonPressed();
            }
        } catch (const CancelledError&) {
            // The popup went, or the planks came: nothing to say.
        } catch (const std::exception& failure) {
            Log::Warning("The bridge's search tutorial failed: {}", failure.what());
        }
        // Reached after a press, a cancellation and a caught failure alike, as both handlers fall
        // through. The tutorial is not completed here; that happens when the bridge is destroyed.
        _cts.reset();
        UnlockCamera();
        CloseWindow();
        _blockerUI = {};
    }

    // Clears the members once more for a run that left DoExecute early, for example by an
    // exception while the window was opening, so that no old popup or source is carried into the
    // next one.
    void AfterExecute() override {
        _cts.reset();
        _blockerUI = {};
        TutorialActionBase::AfterExecute();
    }

    std::optional<CancellationSource> _cts;
    Handle<BlockerUI> _blockerUI;
};

} // namespace

void Tutorial7Blocker::OnEvent(const ui::UIShowEvent& event) {
    if (IsPopup(event))
        TryStart();
}

// Knows the bridge by its config name, unlike the build tutorial below, which goes by tag. Entity
// and config are tested first because either may be null.
void Tutorial7Blocker::OnEvent(const adventure::EntityEvent& event) {
    const adventure::IEntity* entity = event.Entity.Get();
    if (event.Type == EntityEvent::TypeId::Destroyed && entity && entity->RuntimeConfig() &&
        entity->RuntimeConfig()->Name == BridgeConfig)
        Complete();
}

std::shared_ptr<TutorialActionBase> Tutorial7Blocker::CreateTutorialAction() {
    return std::make_shared<Tutorial7BlockerAction>(weak_from_this());
}

// Reaches the button through popup, slot and view; if one of them is missing, the step shows
// nothing and no tap is bound. Binding and arrow come before the awaited mask, so Disable can undo
// them even while the mask is still being shown.
Task<> Tutorial7BlockerStep1::Enable(Handle<TutorUIBase> window) {
    _tutorUi = window.As<Tutorial7BlockerUI>();
    const Handle<BlockerUI> popup = co_await Ui().GetUi<BlockerUI>();
    if (!popup)
        co_return;
    const std::shared_ptr<BlockerUISlotModel> slot = popup->GetSearchSlot(Tutorial7Blocker::PlanksGuid);
    const Handle<ui::UniversalButton> button =
        slot && slot->View ? slot->View->SearchButton() : Handle<ui::UniversalButton>();
    if (!button)
        co_return;
    // Kept so that Disable unbinds from this very button, without searching the popup again, which
    // may be gone by then.
    _targetButton = button;
    button->OnClickEvent += Bind<&Tutorial7BlockerStep1::OnTap>(this);
    // The arrow is optional. Without a template the step still works, and without the attach
    // component the arrow stays at the position the button had when it was made.
    if (_arrowTemplate) {
        _arrow = _arrowTemplate->Instantiate(&Owner());
        _arrow->SetPosition(button->Owner().Position());
        if (const Handle<ui::UiAttachTarget> attach = _arrow->GetComponent<ui::UiAttachTarget>())
            attach->Initialize(button->Owner());
        if (const Handle<TutorialArrow> motion = _arrow->GetComponentInChildren<TutorialArrow>())
            motion->Show();
    }
    co_await ShowMask(&button->Owner(), window->SortingOrder());
}

// Passes the press on to the window's event, which is what the action's coroutine is waiting for.
void Tutorial7BlockerStep1::OnTap(ui::UniversalButton& /*button*/) {
    if (const Handle<Tutorial7BlockerUI> window = _tutorUi)
        window->SearchTap();
}

// Each handle is emptied as it is taken, so a second call finds no button to unbind and no arrow
// to destroy. The bound method and object must match those used in Enable, or the handler would
// stay on the button.
void Tutorial7BlockerStep1::Disable() {
    TutorStepMaskedBase::Disable();
    if (const Handle<ui::UniversalButton> button = std::exchange(_targetButton, {}))
        button->OnClickEvent -= Bind<&Tutorial7BlockerStep1::OnTap>(this);
    if (const Handle<SceneObject> arrow = std::exchange(_arrow, {}))
        arrow->Destroy();
    _tutorUi = {};
}

namespace {

class TutorialRepairFunicularAction final : public TutorialActionBase {
public:
    using TutorialActionBase::TutorialActionBase;

    bool CheckPrecondition() override { return TutorialActionBase::CheckPrecondition() && HasCompletedQuest(); }

    // From the quest book's saved stages, which keep a finished quest across a reload when its model is gone.
    static bool HasCompletedQuest() {
        const Handle<city::CityCore> city = FirstCity();
        // Without a city or a quest book the quest counts as unfinished, so the tutorial does not
        // start.
        const quests::QuestsModel* book = city ? city->QuestsModel() : nullptr;
        return book && book->ObserveContext().GetQuestsState().GetStage(
                           std::string(TutorialRepairFunicular::TRIGGER_QUEST_ID)) == quests::QuestStage::Finished;
    }

    // Static, so that its address fits the plain function pointer FindObstacle takes.
    static adventure::IEntity* GetFunicular() {
        return TutorialHelper::FirstTagged(TutorialRepairFunicular::FUNICULAR_TAG);
    }

private:
    Task<> DoExecute() override {
        const CancellationToken token = Cancellation();
        const auto [city, funicular] = co_await FindObstacle(&GetFunicular, token);
        if (!city)
            co_return;
        if (!funicular) {
            // There is nothing left to show.
            CompleteTutor();
            co_return;
        }
        const std::string funicularId = *funicular;
        co_await LockCity(city);
        Restrict(std::make_shared<OneAdventureEntityTapRestriction>(funicularId));
        PointAt(*city, TutorialRepairFunicular::FUNICULAR_TAG);

        // Created with no await after the restriction and the camera move, so a popup opened by a
        // quick tap is not missed.
        EventAwaiter<ui::UIShowEvent> shown(&IsPopup);
        co_await shown.Wait(token);
        shown.Dispose();
        Unrestrict();
        const Handle<BlockerUI> popup = co_await Ui().GetUi<BlockerUI>();
        // If the popup has already gone again, the run ends without marking the tutorial as done.
        if (!popup)
            co_return;
        const Handle<TutorialRepairFunicularUI> window = co_await OpenWindow<TutorialRepairFunicularUI>();
        window->ShowStep(0);
        co_await WaitAsync(&window->TapAnyPlace, token);
        CloseWindow();
        // The player's wait may have outlasted the popup, so the handle is tested again before it
        // is told to close.
        if (popup)
            co_await popup->TweenOutAndClose(false);
        UnlockCity();
        CompleteTutor();
    }
};

} // namespace

std::shared_ptr<TutorialActionBase> TutorialRepairFunicular::CreateTutorialAction() {
    return std::make_shared<TutorialRepairFunicularAction>(weak_from_this());
}

namespace {

// A thing under high fog takes no tap, though a way to it may lie open: a script that waits for its tap waits until
// the fog has lifted.
bool IsUnderHighFog(const adventure::IEntity& entity) {
    // With no adventure manager or no map there is no fog to ask about, and the entity counts as
    // uncovered.
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    const adventure::IAdventureMap* map = adventure ? adventure->Context().Map() : nullptr;
    return map && map->IsBlocked(entity);
}

bool IsBridge(const adventure::IEntity& entity) {
    return std::ranges::count(entity.Tags(), Tutorial72BlockerBuild::BRIDGE_TAG) > 0;
}

// Leads through three steps: tap the bridge, fill the slots, press the clear button. The second is
// skipped when all slots are filled already, and the third is reached only when all are filled and
// the button can be pressed.
class Tutorial72BlockerBuildAction final : public TutorialActionBase {
public:
    using TutorialActionBase::TutorialActionBase;

    static adventure::IEntity* GetBridge() { return TutorialHelper::FirstTagged(Tutorial72BlockerBuild::BRIDGE_TAG); }

    // No other screen may be open, which is why a closing screen is one of the events that start a
    // new try. The cheap tests come first, and the bridge's price is looked at last.
    bool CheckPrecondition() override {
        if (!TutorialActionBase::CheckPrecondition() || !Ui().IsNoOpenedUI())
            return false;
        const Handle<city::CityCore> city = FirstCity();
        if (!city)
            return false;
        const auto& buildings = city->ViewModel().Buildings();
        const auto watchtower = std::ranges::find_if(buildings, [](const auto& building) {
            return building && building->Name() == Tutorial72BlockerBuild::Watchtower;
        });
        if (watchtower == buildings.end() || !IsBuilt((*watchtower)->State().Value()))
            return false;
        const adventure::IEntity* bridge = GetBridge();
        if (!bridge || !bridge->IsReachable() || !bridge->RuntimeConfig() || IsUnderHighFog(*bridge))
            return false;
        // Each price is checked on its own: if two are asked and only one can be met, the result
        // is false. A null price also blocks the start, while an empty list passes.
        const auto* cost = bridge->RuntimeConfig()->TryGetComponent<adventure::InteractionCost>();
        return cost && std::ranges::all_of(cost->Prices, [](const auto& price) { return price && price->Check(); });
    }

private:
    // A popup without slots counts as completed, so the script goes straight on to the clear
    // button.
    static bool AllCompleted(const BlockerUI& popup) {
        return std::ranges::all_of(popup.SlotsModels(), [](const auto& slot) { return slot->IsCompleted(); });
    }

    Task<> DoExecute() override {
        const CancellationToken token = Cancellation();
        const auto [city, bridge] = co_await FindObstacle(&GetBridge, token);
        if (!city)
            co_return;
        // The precondition needs a bridge, so having none here means it went while the cutscene
        // was awaited, and nothing is left to teach.
        if (!bridge) {
            CompleteTutor();
            co_return;
        }
        const std::string bridgeId = *bridge;
        TutorialsAnalyticsHelper::OnTutorialBridgeEnoughMaterials();
        LockCamera(Required(city->GetCamera().Get()));
        // After a cutscene the main screen may not be up yet. It is fetched again after the wait,
        // because the event only tells that it was shown and the lock needs the screen itself.
        Handle<city::CityMainUI> main = Ui().TryGetUi<city::CityMainUI>();
        if (!main) {
            EventAwaiter<ui::UIShowEvent> mainShown(
                [](const ui::UIShowEvent& event) { return dynamic_cast<const city::CityMainUI*>(event.Ui); });
            co_await mainShown.Wait(token);
            mainShown.Dispose();
            main = Ui().TryGetUi<city::CityMainUI>();
        }
        LockScreen(Required(main.Get()));
        Restrict(std::make_shared<OneAdventureEntityTapRestriction>(bridgeId));
        PointAt(*city, Tutorial72BlockerBuild::BRIDGE_TAG);

        // Listens before the window is opened, as the bridge can already be tapped during that
        // await; a popup shown then would otherwise be missed and the wait below would not end.
        EventAwaiter<ui::UIShowEvent> popupShown(&IsPopup);
        const Handle<Tutorial72BlockerBuildUI> window = co_await OpenWindow<Tutorial72BlockerBuildUI>();
        window->ShowStep(0);
        co_await popupShown.Wait(token);
        window->HideStep(0);
        Unrestrict();

        // Closing the popup on the way ends the tutorial's turn: the city is given back and it may start again.
        EventAwaiter<ui::UIClosedEvent> popupClosed(&IsPopupClosed);
        // The close listener above already exists at this await, so a popup closed in the meantime
        // is still recorded in `popupClosed`.
        const Handle<BlockerUI> popup = co_await Ui().GetUi<BlockerUI>();
        if (popup && !AllCompleted(*popup)) {
            window->ShowStep(1);
            // Only slots the city can pay for now are highlighted, whereas the step's mask lights
            // every fill button the popup has.
            std::vector<Handle<SceneObject>> fillable;
            for (const auto& slot : popup->SlotsModels())
                if (!slot->IsCompleted() && slot->Price && slot->Price->Check() && slot->View &&
                    slot->View->FillButton())
                    fillable.emplace_back(&slot->View->FillButton()->Owner());
            TutorialHelper::HighlightUIElements(fillable);
            // Ends when the popup goes or no slot can be filled any more. Of two slots, if the
            // first is filled and the second can no longer be paid, the wait ends, but the clear
            // step is not shown because not all are completed.
            co_await WaitUntil(
                [popup, &popupClosed] {
                    return !popup || popupClosed.Received() ||
                           std::ranges::all_of(popup->SlotsModels(), [](const auto& slot) {
                               return slot->IsCompleted() || !slot->Price || !slot->Price->Check();
                           });
                },
                token);
        }
        const Handle<ui::UniversalButton> clear = popup ? popup->CompleteButton() : Handle<ui::UniversalButton>();
        // All of this is asked again because the wait above also ends when the popup closes or the
        // resources run out.
        if (popup && !popupClosed.Received() && AllCompleted(*popup) && clear && clear->Owner().IsActiveInHierarchy() &&
            clear->Enabled()) {
            window->HideStep(1);
            window->ShowStep(2);
            TutorialHelper::HighlightUIElement(&clear->Owner());
            co_await popupClosed.Wait(token);
            CompleteTutor();
        }
        // Common end of both outcomes: the locks are released whether or not the tutorial was
        // completed.
        popupClosed.Dispose();
        popupShown.Dispose();
        UnlockCamera();
        UnlockScreen();
        CloseWindow();
    }
};

} // namespace

void Tutorial72BlockerBuild::InitializeInternal() {
    _city = FirstCity();
    if (!_city)
        return;
    // The listener holds the tutorial weakly, so the city's event neither keeps it alive nor
    // reaches it after its end. It is stored in a member because the same delegate is needed to
    // unsubscribe.
    _buildingStateListener = [weak = weak_from_this()](const std::shared_ptr<city::BuildingViewModel>& building,
                                                       city::BuildingState state, city::BuildingState oldState) {
        if (const std::shared_ptr<TutorialBase> self = weak.lock())
            static_cast<Tutorial72BlockerBuild&>(*self).OnBuildingState(building, state, oldState);
    };
    _city->ViewModel().OnBuildingStateUpdated += _buildingStateListener;
}

void Tutorial72BlockerBuild::DisposeInternal() {
    // Unsubscribes from the city remembered at the start, not from whichever is the first city
    // now. If that one is already gone, there is nothing to remove.
    if (const Handle<city::CityCore> city = std::exchange(_city, {}))
        city->ViewModel().OnBuildingStateUpdated -= _buildingStateListener;
    _buildingStateListener = {};
}

// Reacts only to the change from not built to built. An update that leaves the built flag set,
// such as a change of another flag, starts nothing.
void Tutorial72BlockerBuild::OnBuildingState(const std::shared_ptr<city::BuildingViewModel>& building,
                                             city::BuildingState state, city::BuildingState oldState) {
    if (building && building->Name() == Tutorial72BlockerBuild::Watchtower && IsBuilt(state) && !IsBuilt(oldState))
        TryStart();
}

void Tutorial72BlockerBuild::OnEvent(const adventure::EntityBecomeReachableEvent& event) {
    if (event.Entity && IsBridge(*event.Entity))
        TryStart();
}

// Completes the tutorial however the bridge was cleared, whether or not its script is running.
void Tutorial72BlockerBuild::OnEvent(const adventure::EntityEvent& event) {
    if (event.Type == EntityEvent::TypeId::Destroyed && event.Entity && IsBridge(*event.Entity))
        Complete();
}

std::shared_ptr<TutorialActionBase> Tutorial72BlockerBuild::CreateTutorialAction() {
    return std::make_shared<Tutorial72BlockerBuildAction>(weak_from_this());
}

// Takes every slot that has a fill button, whether filled or payable or not. With no such button
// the mask is left out, so it is not shown around nothing.
Task<> Tutorial72BlockerBuildUIStep1::Enable(Handle<TutorUIBase> window) {
    const Handle<BlockerUI> popup = co_await Ui().GetUi<BlockerUI>();
    if (!popup)
        co_return;
    std::vector<Handle<SceneObject>> targets;
    for (const auto& slot : popup->SlotsModels())
        if (slot->View && slot->View->FillButton())
            targets.emplace_back(&slot->View->FillButton()->Owner());
    if (!targets.empty())
        co_await ShowMask(std::move(targets), window->SortingOrder());
}

// Shows no mask if the popup has closed or has no clear button.
Task<> Tutorial72BlockerBuildUIStep2::Enable(Handle<TutorUIBase> window) {
    const Handle<BlockerUI> popup = co_await Ui().GetUi<BlockerUI>();
    if (popup && popup->CompleteButton())
        co_await ShowMask(&popup->CompleteButton()->Owner(), window->SortingOrder());
}

} // namespace ember::tutorial
