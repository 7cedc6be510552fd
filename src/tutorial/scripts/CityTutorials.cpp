/*
 * Runs the first city's lessons: upgrading the train, building, staffing, quests, finishing the
 * city, and the night and meal ones. Each `CreateTutorialAction` makes an action whose
 * `CheckPrecondition` looks at the city as it stands and whose `DoExecute` is a coroutine. That
 * coroutine limits what the player may tap, opens the tutorial's window, shows a step, waits for
 * an event or a watched value, and moves on. The token taken at its start goes into these waits so
 * that the script can be cancelled there. At its end it releases the locks it took and calls
 * `CompleteTutor`.
 */
#include "tutorial/scripts/CityTutorials.h"

#include "adventure/ui/markers/MarkersConfig.h"
#include "advisor/AdvisorManager.h"
#include "city/root/BuildingEvents.h"
#include "city/root/CityCore.h"
#include "city/root/CitySimulation.h"
#include "city/root/Pivots.h"
#include "city/screens/building/BuildingScreenEvents.h"
#include "city/view/BuildingView.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/Waits.h"
#include "foundation/Awaiters.h"
#include "foundation/EnumUtils.h"
#include "quests/QuestEvents.h"
#include "quests/QuestsModel.h"
#include "services/analytics/AnalyticsHelper.h"
#include "shop/screens/RewardPopups.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorCommands.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialsAnalyticsHelper.h"
#include "tutorial/scripts/CitySteps.h"
#include "ui/UiEvents.h"
#include "ui/screens/DaytimeUI.h"
#include "ui/widgets/ToggleComponent.h"

namespace ember::tutorial {
namespace {

using city::BuildingState;
using city::BuildingViewModel;
using city::CityCore;
using FlagsUtils::IsFlagSet;
using session::GameSession;
using TutorialHelper::FirstCity;

ui::UiManager& Ui() {
    return GameSession::GetUiManager();
}

// Walks the buildings in the order in which the city's model lists them and gives the first match,
// or null. If the second and the fifth match, the second is taken, so that order decides which
// site or work place a script leads to.
template <class Predicate>
std::shared_ptr<BuildingViewModel> FirstBuilding(const CityCore& city, Predicate&& matches) {
    for (const std::shared_ptr<BuildingViewModel>& building : city.ViewModel().Buildings())
        if (building && matches(*building))
            return building;
    return nullptr;
}

// The name must match exactly, case included. Null when no building bears it, so callers test the
// result before using it.
std::shared_ptr<BuildingViewModel> Named(const CityCore& city, std::string_view name) {
    return FirstBuilding(city, [&](const BuildingViewModel& building) { return building.Name() == name; });
}

// A site whose construction may start now.
std::shared_ptr<BuildingViewModel> SiteToBuild(const CityCore& city) {
    return FirstBuilding(city, [](const BuildingViewModel& building) {
        const BuildingState state = building.State().Value();
        // A built house may be able to level up too, so the test for `Built` is what keeps
        // upgrades out.
        return !IsFlagSet(state, BuildingState::Built) && IsFlagSet(state, BuildingState::CanLevelUp);
    });
}

// A building under construction that will have work places, or a built one with a free work place.
std::shared_ptr<BuildingViewModel> PlaceToWork(const CityCore& city) {
    return FirstBuilding(city, [](const BuildingViewModel& building) {
        const BuildingState state = building.State().Value();
        // The first half accepts a building that cannot take a worker yet, which is why
        // `AssignWorkerAction` waits for `Built` before it lets the player tap it.
        return (IsFlagSet(state, BuildingState::LevelUpInProgress) && building.HasWorkplaces()) ||
               (IsFlagSet(state, BuildingState::Built) && building.HasVacantWorkplace());
    });
}

// The model that the building's view shows, which is the one whose state moves.
std::shared_ptr<BuildingViewModel> ViewedModel(const CityCore& city, const std::string& buildingId) {
    const Handle<city::BuildingView> view = city.GetBuildingView(buildingId);
    // The train and building scripts watch the model they get here, because a wait on a model that
    // does not move would not end. With no view, or a view that has no model, the city's own entry
    // serves instead.
    return view && view->ViewModel() ? view->ViewModel() : city.ViewModel().GetBuilding(buildingId);
}

void Focus(CityCore& city, const std::string& buildingId) {
    // The camera is used untested, so the city must already have one.
    city.OnBuildingFocus(buildingId, false, city.GetCamera()->MinZoomWithPadding(), 0.5f);
}

template <class Screen>
bool IsScreen(const ui::UIShowEvent& event) {
    // The pointer form of the cast gives null for a screen of another class, so events of other
    // windows simply do not match.
    return dynamic_cast<const Screen*>(event.Ui) != nullptr;
}

// The next screen of this class to be shown.
template <class Screen>
Task<> Shown(CancellationToken token) {
    // Counts only showings from here on. A screen that is already open does not end the wait, so a
    // caller that may find it open has to look first, as the kitchen script and `OpenQuestBook`
    // do.
    EventAwaiter<ui::UIShowEvent> shown(&IsScreen<Screen>);
    co_await shown.Wait(token);
    shown.Dispose();
}

// The next change of the value that passes the test. The value it has now does not count, and a later change in the
// same frame can take the success back.
template <class T>
class ChangeWatch final : public Object {
public:
    // The subscription is bound to `this`, so the watch must stay at one address until its
    // destructor unsubscribes. `Changed` ensures that by making it in a shared pointer.
    ChangeWatch(const IObservableProperty<T>& property, Predicate<T> test)
        : _property(&property), _test(std::move(test)) {
        property.Subscribe(Bind<&ChangeWatch::OnChange>(this));
    }
    ~ChangeWatch() override {
        // The property can go before its watch does, and then there is nothing left to unsubscribe
        // from.
        if (_property)
            _property->Unsubscribe(Bind<&ChangeWatch::OnChange>(this));
    }
    bool Done() const { return _done; }

private:
    // Without a test any change succeeds, which is what callers mean by `{}`. With one, the latest
    // change decides: if the test wants 2 and the value goes to 2 and then to 3 before the next
    // look, `_done` is false again.
    void OnChange() { _done = !_test || _test(_property->Value()); }

    Handle<const IObservableProperty<T>> _property;
    Predicate<T> _test;
    bool _done = false;
};

template <class T>
Task<> Changed(Handle<const IObservableProperty<T>> property, Predicate<T> test, CancellationToken token) {
    // The coroutine and its condition share the watch, so the subscription lasts as long as the
    // wait and ends with it, whether the wait succeeds or is cancelled.
    const auto watch = std::make_shared<ChangeWatch<T>>(Required(property.Get()), std::move(test));
    co_await WaitUntil([watch] { return watch->Done(); }, token);
}

Predicate<BuildingState> With(BuildingState flag) {
    // Passes when the flag is among those set, whatever else is set. The flag is captured by value
    // because the predicate outlives this call.
    return [flag](const BuildingState& state) { return IsFlagSet(state, flag); };
}

// Waits for whichever comes first, and calls the other off.
Task<> EitherOf(Delegate<Task<>(CancellationToken)> first, Delegate<Task<>(CancellationToken)> second,
                CancellationToken token) {
    // Linked one way: cancelling the script reaches both waits, while cancelling `both` leaves the
    // script's own token untouched.
    const CancellationSource both = CancellationSource::Linked({token});
    const Task<> one = first(both.Token());
    const Task<> other = second(both.Token());
    try {
        // Looks at both tasks instead of awaiting one, since awaiting either would hold the script
        // until that very one ended.
        co_await WaitUntil([one, other] { return !one.IsPending() || !other.IsPending(); }, token);
    } catch (...) {
        // When the wait above throws, as on cancellation, the two inner waits would otherwise be
        // left running with their subscriptions.
        both.Cancel();
        throw;
    }
    both.Cancel();
    // The loser now ends through its cancelled token. Neither result is of use to the caller, so
    // both tasks are let go.
    one.Forget();
    other.Forget();
}

} // namespace

// A script's action, which makes its steps. Most also ask more of the moment than that their tutorial's turn has come,
// and declare that test among the extra members.
#define EMBER_ACTION(Class, ...)                                                                                       \
    class Class##Action final : public TutorialActionBase {                                                            \
    public:                                                                                                            \
        using TutorialActionBase::TutorialActionBase;                                                                  \
        __VA_ARGS__                                                                                                    \
                                                                                                                       \
    private:                                                                                                           \
        Task<> DoExecute() override;                                                                                   \
    };                                                                                                                 \
    std::shared_ptr<TutorialActionBase> Class::CreateTutorialAction() {                                                \
        return std::make_shared<Class##Action>(weak_from_this());                                                      \
    }

// This action declares no test of its own, so the base's `CheckPrecondition` decides alone. The
// first two buildings and the first two workers are missing from this list because their actions
// derive from the shared templates below and have a `CreateTutorialAction` written out by hand.
EMBER_ACTION(Tutorial02UpgradeTrain)
EMBER_ACTION(Tutorial53AssignWorkerKitchen, bool CheckPrecondition() override;)
EMBER_ACTION(Tutorial52QuestGo, bool CheckPrecondition() override;)
EMBER_ACTION(Tutorial5Quest, bool CheckPrecondition() override;)
EMBER_ACTION(Tutorial9FinishCity, bool CheckPrecondition() override;)
EMBER_ACTION(TutorialNightTime, bool CheckPrecondition() override;)
EMBER_ACTION(TutorialMealTime, bool CheckPrecondition() override;)

#undef EMBER_ACTION

Task<> Tutorial02UpgradeTrainAction::DoExecute() {
    const CancellationToken token = Cancellation();
    const Handle<CityCore> city = FirstCity();
    if (!city)
        co_return;
    const std::shared_ptr<BuildingViewModel> train = Named(*city, "Train");
    if (!train)
        co_return;
    const std::string trainId = train->Id();
    const std::shared_ptr<BuildingViewModel> viewed = ViewedModel(*city, trainId);
    // The lookups come before the first lock or window, so these early returns have nothing to
    // undo. Keep that order when adding a check.
    if (!viewed || viewed->Upgrades().empty())
        co_return;
    const std::shared_ptr<city::BuildingUpgradeViewModel> upgrade = viewed->Upgrades().front();

    co_await LockCity(city);
    const Handle<Tutorial02UpgradeTrainUI> window = co_await OpenWindow<Tutorial02UpgradeTrainUI>();
    // `Shown` below looks at the class of the screen and not at its building. With only the train
    // answering taps, the building window that opens next can be taken for the train's.
    Restrict(std::make_shared<OneBuildingTapRestriction>(trainId));
    Focus(*city, trainId);
    TutorialHelper::ShowBuildingArrow(trainId, true, city::PivotType::Top, adventure::MarkerType::Arrow);
    co_await Shown<city::BuildingUI>(token);
    TutorialHelper::HideWorldTutorialArrow(trainId);
    Unrestrict();

    const Handle<city::BuildingUI> buildingUi = co_await Ui().GetUi<city::BuildingUI>();
    if (buildingUi && buildingUi->GetMainUpgradeButton())
        TutorialHelper::HighlightUIElement(&buildingUi->GetMainUpgradeButton()->Owner());
    window->ShowStep(0);
    // Read before the wait so that the test has a fixed base. From stage 1 the change to 2 ends
    // the wait, while a jump straight to 3 would not.
    const int stageBefore = upgrade->Stage().Value();
    co_await Changed<int>(
        &upgrade->Stage(), [stageBefore](const int& stage) { return stage == stageBefore + 1; }, token);
    TutorialsAnalyticsHelper::OnTutorialTrainUpgrade();
    // Put through before the closing and its delay, so a script cancelled during those has already
    // had its completion attempted.
    CompleteTutorCommand(std::string(Tutorial().ID())).TryExecute();
    TutorialHelper::HideUIElementHighlight();
    window->HideStep(0);
    GlobalEventManager::Publish(city::ExternalCloseBuildingUIEvent{false});
    // The city stays locked for 0.6 seconds after the building window was asked to close.
    co_await Delay(0.6f, token);
    UnlockCity();
    CloseWindow();
    CompleteTutor();
}

namespace {

// Leads the player to a building site and to its Build: the camera is brought to the site, an arrow stands over it and
// only it answers a tap; then only Build does. A window that says "tap anywhere" first shows its words over the train,
// until a tap, and its other steps follow them.
template <class Window>
class BuildOnSiteAction : public TutorialActionBase {
public:
    // `onBuilt` is called without a test, so it must not be null.
    BuildOnSiteAction(std::weak_ptr<TutorialBase> tutorial, void (*onBuilt)())
        : TutorialActionBase(std::move(tutorial)), _onBuilt(onBuilt) {}

private:
    Task<> DoExecute() override {
        const CancellationToken token = Cancellation();
        // Without the intro, city taps are barred while a cutscene plays, and the site is chosen
        // only after it. With the intro, the site is chosen first and the cutscene is waited for
        // further down.
        if constexpr (!Intro) {
            Restrict(std::make_shared<NoCityEntitiesTapRestriction>());
            co_await TutorialHelper::TryWaitForCutsceneFinished(token);
            Unrestrict();
        }
        const Handle<CityCore> city = FirstCity();
        if (!city)
            co_return;
        const std::shared_ptr<BuildingViewModel> site = SiteToBuild(*city);
        const std::shared_ptr<BuildingViewModel> train = Named(*city, "Train");
        // The train is demanded only by the intro, whose words are shown over it. The other script
        // runs without one.
        if (!site || (Intro && !train))
            co_return;
        const std::string siteId = site->Id();

        Handle<Window> window;
        if constexpr (Intro) {
            co_await TutorialHelper::TryWaitForCutsceneFinished(token);
            Restrict(std::make_shared<NoCityEntitiesTapRestriction>());
            LockScreen(Required((co_await Ui().GetUi<city::CityMainUI>()).Get()));
            co_await Delay(0.6f, token);
            Focus(*city, train->Id());
            LockCamera(Required(city->GetCamera().Get()));
            window = co_await this->template OpenWindow<Window>();
            window->ShowStep(0);
            // The tap comes from the panel's covering button by way of `TapAnyPlaceLink`. The
            // restriction is lifted only after it, so no building can be opened while the words
            // are up.
            co_await WaitAsync(&window->TapAnyPlace, token);
            window->HideStep(0);
            Unrestrict();
        }
        // The intro has already opened the window and locked the camera and the main screen, so it
        // only moves on to the site. The other branch has to do all of that here, and opens its
        // window last.
        if constexpr (Intro) {
            Restrict(std::make_shared<OneBuildingTapRestriction>(siteId));
            Focus(*city, siteId);
            TutorialHelper::ShowBuildingArrow(siteId, true, city::PivotType::Middle, adventure::MarkerType::Arrow);
        } else {
            Focus(*city, siteId);
            LockCamera(Required(city->GetCamera().Get()));
            TutorialHelper::ShowBuildingArrow(siteId, true, city::PivotType::Middle, adventure::MarkerType::Arrow);
            Restrict(std::make_shared<OneBuildingTapRestriction>(siteId));
            LockScreen(Required((co_await Ui().GetUi<city::CityMainUI>()).Get()));
            window = co_await this->template OpenWindow<Window>();
        }
        // The intro's window has its words at step 0, so the site is step 1 and Build is step 2.
        // In the other window they are steps 0 and 1.
        const size_t siteStep = Intro ? 1 : 0;
        window->ShowStep(siteStep);
        co_await Shown<city::ConstructionUI>(token);
        TutorialHelper::HideWorldTutorialArrow(siteId);
        Unrestrict();

        const Handle<city::ConstructionUI> construction = co_await Ui().GetUi<city::ConstructionUI>();
        if (construction && construction->GetBuildButton())
            TutorialHelper::HighlightUIElement(&construction->GetBuildButton()->Owner());
        window->HideStep(siteStep);
        window->ShowStep(siteStep + 1);
        const std::shared_ptr<BuildingViewModel> viewed = ViewedModel(*city, siteId);
        // Ends when construction starts, not when the house stands, so `_onBuilt` reports the
        // start of the work. Waiting for the finished building is left to `AssignWorkerAction`.
        co_await Changed<BuildingState>(&Required(viewed.get()).State(), With(BuildingState::LevelUpInProgress), token);
        _onBuilt();
        UnlockCity();
        CloseWindow();
        CompleteTutor();
    }

    // Settled at compile time by the window's class: `Tutorial1BuildUI` derives from
    // `TapAnyPlaceUI` and so gets the intro. The `if constexpr` branches on it are dropped for
    // other windows, which is what lets this template name `window->TapAnyPlace` although they
    // have no such event.
    static constexpr bool Intro = std::derived_from<Window, TapAnyPlaceUI>;
    void (*_onBuilt)();
};

// Leads the player to the first building with work for someone, once it stands, and to its + in its window. With
// `playerCloses` the player then closes the window by a tap beside it, while a finger over the building shows where;
// else it closes by itself.
template <class Window>
class AssignWorkerAction : public TutorialActionBase {
public:
    // `onAssigned` must not be null, as it is called without a test.
    AssignWorkerAction(std::weak_ptr<TutorialBase> tutorial, bool playerCloses, void (*onAssigned)())
        : TutorialActionBase(std::move(tutorial)), _playerCloses(playerCloses), _onAssigned(onAssigned) {}

private:
    Task<> DoExecute() override {
        const CancellationToken token = Cancellation();
        const Handle<CityCore> city = FirstCity();
        if (!city)
            co_return;
        const std::shared_ptr<BuildingViewModel> target = PlaceToWork(*city);
        if (!target)
            co_return;
        co_await LockCity(city);
        // A building still going up cannot be staffed, so nothing in the city answers a tap until
        // it stands. One that is already built must skip this wait: `Changed` ignores the present
        // value and would wait for another change.
        if (!target->Has(BuildingState::Built)) {
            Restrict(std::make_shared<NoCityEntitiesTapRestriction>());
            co_await Changed<BuildingState>(&target->State(), With(BuildingState::Built), token);
        }
        const std::string buildingId = target->Id();
        Focus(*city, buildingId);
        TutorialHelper::ShowBuildingArrow(buildingId, true, city::PivotType::Top, adventure::MarkerType::Arrow);
        Restrict(std::make_shared<OneBuildingTapRestriction>(buildingId));
        co_await Shown<city::BuildingUI>(token);
        TutorialHelper::HideWorldTutorialArrow(buildingId);
        Unrestrict();

        const Handle<city::BuildingUI> buildingUi = co_await Ui().GetUi<city::BuildingUI>();
        if (buildingUi && buildingUi->GetAssignWorkerButton())
            TutorialHelper::HighlightUIElement(&buildingUi->GetAssignWorkerButton()->Owner());
        const Handle<Window> window = co_await this->template OpenWindow<Window>();
        window->ShowStep(0);
        // The empty test accepts any change of the count, so the step from 0 to 1 ends the wait as
        // well as the step from 1 to 2.
        co_await Changed<int>(&target->ActiveWorkersCount(), {}, token);

        // Attempted as soon as the worker is in place. What follows may last as long as the player
        // likes when `_playerCloses` is set, and completion should not hang on it.
        CompleteTutorCommand(std::string(Tutorial().ID())).TryExecute();
        _onAssigned();
        TutorialHelper::HideUIElementHighlight();
        if (_playerCloses) {
            window->HideStep(0);
            window->ShowStep(1);
            TutorialHelper::ShowBuildingArrow(buildingId, true, city::PivotType::Top, adventure::MarkerType::Finger);
            // The closing is noticed by the building being deselected, not by an event of the
            // window. The event is not filtered, so it is not checked which building was
            // deselected.
            EventAwaiter<city::BuildingDeselectedEvent> closing;
            co_await closing.Wait(token);
            closing.Dispose();
            TutorialHelper::HideWorldTutorialArrow(buildingId);
        } else {
            GlobalEventManager::Publish(city::ExternalCloseBuildingUIEvent{false});
        }
        UnlockCity();
        CloseWindow();
        CompleteTutor();
    }

    bool _playerCloses;
    void (*_onAssigned)();
};

// The first building: words over the train first, then its site. The second goes straight to its site.
class Tutorial1BuildAction final : public BuildOnSiteAction<Tutorial1BuildUI> {
public:
    explicit Tutorial1BuildAction(std::weak_ptr<TutorialBase> tutorial)
        : BuildOnSiteAction(std::move(tutorial), &TutorialsAnalyticsHelper::OnFirstBuildingBuilt) {}
};

class Tutorial3BuildAgainAction final : public BuildOnSiteAction<Tutorial3BuildAgainUI> {
public:
    explicit Tutorial3BuildAgainAction(std::weak_ptr<TutorialBase> tutorial)
        : BuildOnSiteAction(std::move(tutorial), &TutorialsAnalyticsHelper::OnSecondBuildingBuilt) {}
};

// The first worker's window closes by itself; the second's, by the player's tap beside it.
class Tutorial2AssignWorkerAction final : public AssignWorkerAction<Tutorial2AssignWorkerUI> {
public:
    explicit Tutorial2AssignWorkerAction(std::weak_ptr<TutorialBase> tutorial)
        : AssignWorkerAction(std::move(tutorial), false, &TutorialsAnalyticsHelper::OnFirstWorkerAssigned) {}
};

class Tutorial32AssignWorkerAgainAction final : public AssignWorkerAction<Tutorial32AssignWorkerAgainUI> {
public:
    // With `true` the script also shows step 1, so this window needs a second panel.
    explicit Tutorial32AssignWorkerAgainAction(std::weak_ptr<TutorialBase> tutorial)
        : AssignWorkerAction(std::move(tutorial), true, &TutorialsAnalyticsHelper::OnSecondWorkerAssigned) {}
};

} // namespace

std::shared_ptr<TutorialActionBase> Tutorial1Build::CreateTutorialAction() {
    // The action gets only a weak pointer and does not keep its tutorial alive; `TutorialManager`
    // does, through `_kept`. `weak_from_this` gives an empty pointer for an object that no shared
    // pointer owns, so the tutorial has to be held by one before this is called.
    return std::make_shared<Tutorial1BuildAction>(weak_from_this());
}

std::shared_ptr<TutorialActionBase> Tutorial3BuildAgain::CreateTutorialAction() {
    return std::make_shared<Tutorial3BuildAgainAction>(weak_from_this());
}

std::shared_ptr<TutorialActionBase> Tutorial2AssignWorker::CreateTutorialAction() {
    return std::make_shared<Tutorial2AssignWorkerAction>(weak_from_this());
}

std::shared_ptr<TutorialActionBase> Tutorial32AssignWorkerAgain::CreateTutorialAction() {
    return std::make_shared<Tutorial32AssignWorkerAgainAction>(weak_from_this());
}

bool Tutorial53AssignWorkerKitchenAction::CheckPrecondition() {
    if (!TutorialActionBase::CheckPrecondition())
        return false;
    const Handle<CityCore> city = FirstCity();
    if (!city)
        return false;
    const std::shared_ptr<BuildingViewModel> kitchen = Named(*city, "Kitchen");
    // The kitchen must stand and have a free place. While it is going up, or once its places are
    // full, this tutorial does not start.
    return kitchen && kitchen->Has(BuildingState::Built) && kitchen->HasVacantWorkplace();
}

Task<> Tutorial53AssignWorkerKitchenAction::DoExecute() {
    const CancellationToken token = Cancellation();
    const Handle<CityCore> city = FirstCity();
    if (!city)
        co_return;
    const std::shared_ptr<BuildingViewModel> kitchen = Named(*city, "Kitchen");
    if (!kitchen)
        co_return;
    co_await LockCity(city);
    const std::string kitchenId = kitchen->Id();
    // Another building's window would trap the player behind the mask: it goes first.
    Handle<city::BuildingUI> open = Ui().TryGetUi<city::BuildingUI>();
    if (open && open->GetBuilding() && open->GetBuilding()->Id() != kitchenId) {
        // Made before the close is asked for, so that a window which closes during the publish is
        // not missed. The filter compares the window itself, so another screen closing does not
        // count.
        EventAwaiter<ui::UIClosedEvent> closed(
            [open](const ui::UIClosedEvent& event) { return event.Ui == open.Get(); });
        GlobalEventManager::Publish(city::ExternalCloseBuildingUIEvent{false});
        co_await closed.Wait(token);
        closed.Dispose();
        // Cleared so that the branch below leads the player to the kitchen as if no window had
        // been open.
        open = {};
    }
    // Skipped when the kitchen's own window is already open: `Shown` would then wait for a showing
    // that has already happened.
    if (!open) {
        Focus(*city, kitchenId);
        TutorialHelper::ShowBuildingArrow(kitchenId, true, city::PivotType::Top, adventure::MarkerType::Arrow);
        Restrict(std::make_shared<OneBuildingTapRestriction>(kitchenId));
        co_await Shown<city::BuildingUI>(token);
        TutorialHelper::HideWorldTutorialArrow(kitchenId);
        Unrestrict();
    }
    const Handle<city::BuildingUI> buildingUi = co_await Ui().GetUi<city::BuildingUI>();
    const Handle<Tutorial53AssignWorkerKitchenUI> window = co_await OpenWindow<Tutorial53AssignWorkerKitchenUI>();
    window->ShowStep(0);
    co_await Delay(0.5f, token);
    if (buildingUi && buildingUi->GetAssignWorkerButton())
        TutorialHelper::HighlightUIElement(&buildingUi->GetAssignWorkerButton()->Owner());
    co_await Changed<int>(&kitchen->ActiveWorkersCount(), {}, token);

    CompleteTutorCommand(std::string(Tutorial().ID())).TryExecute();
    TutorialsAnalyticsHelper::OnKitchenAssigned();
    TutorialHelper::HideUIElementHighlight();
    GlobalEventManager::Publish(city::ExternalCloseBuildingUIEvent{false});
    UnlockCity();
    CloseWindow();
    CompleteTutor();
}

namespace {

// The way into the quest book: when it is not open, the main screen's button is masked until it is, once no other
// window is in the way. Ends with the tutorial's window open and its first step hidden.
template <class Window>
Task<Handle<Window>> OpenQuestBook(Delegate<Task<Handle<Window>>()> openWindow, CancellationToken token) {
    // With the book already open there is nothing to point at, so step 0 is never shown. Callers
    // go on from step 1 in both cases. The window is opened through a delegate because
    // `OpenWindow` belongs to the action, which this free function cannot reach.
    if (co_await Ui().GetUi<quests::QuestBookUI>())
        co_return co_await openWindow();
    // A screen still loading counts as open and may load as none that closes, such as a tooltip on the land: so this
    // looks every frame rather than at each close.
    if (!Ui().IsNoOpenedUI())
        co_await WaitUntil([] { return Ui().IsNoOpenedUI(); }, token);
    const Handle<Window> window = co_await openWindow();
    window->ShowStep(0);
    co_await Shown<quests::QuestBookUI>(token);
    window->HideStep(0);
    co_return window;
}

} // namespace

bool Tutorial52QuestGoAction::CheckPrecondition() {
    if (!TutorialActionBase::CheckPrecondition())
        return false;
    const Handle<CityCore> city = FirstCity();
    // The quest model may be absent, so it is tested before its count. With no model, or a count
    // of 0, the tutorial does not start.
    return city && city->QuestsModel() && city->QuestsModel()->ActivatedIncompleteQuestCount() > 0;
}

Task<> Tutorial52QuestGoAction::DoExecute() {
    const CancellationToken token = Cancellation();
    const Handle<CityCore> city = FirstCity();
    if (!city)
        co_return;
    // A kitchen begun already, as when the game was quit while it was built, leaves no construction for the Go to lead
    // to: its window would never open, and the city would stay locked behind the veil.
    if (const std::shared_ptr<BuildingViewModel> kitchen = Named(*city, "Kitchen");
        kitchen && (kitchen->Has(BuildingState::Built) || kitchen->Has(BuildingState::LevelUpInProgress))) {
        CompleteTutor();
        co_return;
    }
    // City taps stay barred from here until the kitchen's construction is over, so the player goes
    // on through the book and the construction window and not through the land.
    Restrict(std::make_shared<NoCityEntitiesTapRestriction>());
    LockCamera(Required(city->GetCamera().Get()));
    const Handle<Tutorial52QuestGoUI> window =
        co_await OpenQuestBook<Tutorial52QuestGoUI>([this] { return OpenWindow<Tutorial52QuestGoUI>(); }, token);
    TutorialsAnalyticsHelper::OnQuestsUIOpened();

    window->ShowStep(1);
    if (const Handle<quests::QuestBookUI> book = co_await Ui().GetUi<quests::QuestBookUI>();
        book && book->GetShowButton())
        TutorialHelper::HighlightUIElement(&book->GetShowButton()->Owner(), HighlightFrameType::Dark);
    // Not tied to a quest: the first Go that is pressed counts.
    EventAwaiter<quests::QuestGoButtonEvent> go;
    co_await go.Wait(token);
    TutorialsAnalyticsHelper::OnQuestFindButtonPressed();
    // Step 2 masks a button of the construction window, so it can be shown only once that window
    // is there. Between the two no step is shown.
    window->HideStep(1);
    co_await Shown<city::ConstructionUI>(token);

    window->ShowStep(2);
    const Handle<city::ConstructionUI> construction = co_await Ui().GetUi<city::ConstructionUI>();
    // The waits below watch this window's building. Without it the script stops with an error here
    // instead of going on with nothing to watch.
    if (!construction || !construction->GetBuilding())
        throw InvalidOperationError("the construction window has gone");
    if (construction->GetBuildButton())
        TutorialHelper::HighlightUIElement(&construction->GetBuildButton()->Owner());
    const std::shared_ptr<BuildingViewModel> building = construction->GetBuilding();
    // Two waits on one state. The flag is set when construction starts, which is when the
    // kitchen's event is sent, and cleared when construction is over, which is when the locks are
    // released.
    co_await Changed<BuildingState>(&building->State(), With(BuildingState::LevelUpInProgress), token);
    TutorialsAnalyticsHelper::OnKitchenBuilt();
    co_await Changed<BuildingState>(
        &building->State(),
        [](const BuildingState& state) { return !IsFlagSet(state, BuildingState::LevelUpInProgress); }, token);
    go.Dispose();
    Unrestrict();
    UnlockCamera();
    CloseWindow();
    CompleteTutor();
}

bool Tutorial5QuestAction::CheckPrecondition() {
    if (!TutorialActionBase::CheckPrecondition())
        return false;
    const Handle<CityCore> city = FirstCity();
    // Also asks that no window is open. The other two scripts that use the quest book start
    // without this and leave the waiting to `OpenQuestBook`.
    return city && city->QuestsModel() && city->QuestsModel()->ActiveCompletedQuestCount() > 0 && Ui().IsNoOpenedUI();
}

Task<> Tutorial5QuestAction::DoExecute() {
    const CancellationToken token = Cancellation();
    const Handle<CityCore> city = FirstCity();
    if (!city)
        co_return;
    LockCamera(Required(city->GetCamera().Get()));
    const Handle<Tutorial5QuestUI> window =
        co_await OpenQuestBook<Tutorial5QuestUI>([this] { return OpenWindow<Tutorial5QuestUI>(); }, token);

    window->ShowStep(1);
    const Handle<quests::QuestBookUI> book = co_await Ui().GetUi<quests::QuestBookUI>();
    if (book && book->GetTakeRewardButton())
        TutorialHelper::HighlightUIElement(&book->GetTakeRewardButton()->Owner(), HighlightFrameType::Dark);
    EventAwaiter<quests::QuestFinishedEvent> finished;
    co_await finished.Wait(token);
    // Taking the reward is what counts, so completion is attempted here and does not depend on the
    // Go that follows.
    CompleteTutorCommand(std::string(Tutorial().ID())).TryExecute();
    TutorialsAnalyticsHelper::OnQuestRewardTaken();

    window->HideStep(1);
    window->ShowStep(2);
    if (book && book->GetShowButton())
        TutorialHelper::HighlightUIElement(&book->GetShowButton()->Owner(), HighlightFrameType::Dark);
    EventAwaiter<quests::QuestGoButtonEvent> go;
    co_await go.Wait(token);
    // The tutorial's window leaves as soon as Go is pressed, before the building's window appears.
    // The camera stays locked until that one is shown.
    CloseWindow();
    co_await Shown<city::BuildingUI>(token);
    go.Dispose();
    finished.Dispose();
    UnlockCamera();
    services::AnalyticsHelper::Tutor5CompleteAdjust();
    CompleteTutor();
}

bool Tutorial9FinishCityAction::CheckPrecondition() {
    if (!TutorialActionBase::CheckPrecondition())
        return false;
    const Handle<CityCore> city = FirstCity();
    return city && city->QuestsModel() && city->QuestsModel()->IsAllQuestsFinished();
}

Task<> Tutorial9FinishCityAction::DoExecute() {
    const CancellationToken token = Cancellation();
    const Handle<CityCore> city = FirstCity();
    if (!city)
        co_return;
    // An open reward window is left to the player. The script waits until that very window has
    // closed before it locks the camera or leads to the book.
    if (const Handle<shop::GachaClaimRewardUI> chest = co_await Ui().GetUi<shop::GachaClaimRewardUI>()) {
        EventAwaiter<ui::UIClosedEvent> closed(
            [chest](const ui::UIClosedEvent& event) { return event.Ui == chest.Get(); });
        co_await closed.Wait(token);
        closed.Dispose();
    }
    LockCamera(Required(city->GetCamera().Get()));
    const Handle<Tutorial9FinishCityUI> window =
        co_await OpenQuestBook<Tutorial9FinishCityUI>([this] { return OpenWindow<Tutorial9FinishCityUI>(); }, token);
    const Handle<quests::QuestBookUI> book = co_await Ui().GetUi<quests::QuestBookUI>();
    window->ShowStep(1);
    if (book && book->GetCompleteCityButton())
        TutorialHelper::HighlightUIElement(&book->GetCompleteCityButton()->Owner(), HighlightFrameType::Dark);
    // The finish is taken from the book starting to close; the press of the button is not itself
    // listened for.
    EventAwaiter<ui::UIClosingEvent> closing(
        [](const ui::UIClosingEvent& event) { return dynamic_cast<const quests::QuestBookUI*>(event.Ui) != nullptr; });
    co_await closing.Wait(token);
    closing.Dispose();
    TutorialsAnalyticsHelper::OnCityFinished();
    UnlockCamera();
    CloseWindow();
    CompleteTutor();
}

namespace {

// The building of the open window, when its workers are at work.
std::shared_ptr<BuildingViewModel> StaffedWindowBuilding() {
    // `TryGetUi` does not wait, which suits preconditions, since they cannot await. The result is
    // null with no window, with no building in it, or with 0 active workers; a single worker is
    // enough.
    const Handle<city::BuildingUI> open = Ui().TryGetUi<city::BuildingUI>();
    const std::shared_ptr<BuildingViewModel> building = open ? open->GetBuilding() : nullptr;
    return building && building->ActiveWorkersCount().Value() != 0 ? building : nullptr;
}

bool IsRoutine(city::CitizenRoutine routine) {
    const Handle<CityCore> city = FirstCity();
    // `HasSimulation` is tested before the simulation is used. Without a city or a simulation the
    // answer is false for whichever routine is asked about.
    return city && city->HasSimulation() && city->Simulation().GetCity().CurrentRoutine() == routine;
}

} // namespace

bool TutorialNightTimeAction::CheckPrecondition() {
    if (!TutorialActionBase::CheckPrecondition() || !IsRoutine(city::CitizenRoutine::Sleep))
        return false;
    const std::shared_ptr<BuildingViewModel> building = StaffedWindowBuilding();
    // Overtime has to be possible, showable at this hour and still off. Once it is on, there is
    // nothing left to teach.
    return building && building->CanOvertime() && building->CanShowOvertimeAtNow() && !building->Overtime().Value();
}

Task<> TutorialNightTimeAction::DoExecute() {
    const CancellationToken token = Cancellation();
    const Handle<city::BuildingUI> open = Ui().TryGetUi<city::BuildingUI>();
    // Looked up afresh, since the window the precondition saw need not be there any more.
    if (!open || !open->GetBuilding())
        co_return;
    const std::shared_ptr<BuildingViewModel> building = open->GetBuilding();
    const Handle<TutorialNightTimeUI> window = co_await OpenWindow<TutorialNightTimeUI>();
    window->ShowStep(0);
    co_await WaitAsync(&window->TapAnyPlace, token);
    window->HideStep(0);
    window->ShowStep(1);
    // Tested again because the window may have closed while the script waited for the tap.
    if (open && open->GetOvertimeWorkButton())
        TutorialHelper::HighlightUIElement(&open->GetOvertimeWorkButton()->Owner());
    // The player may try the switch or tap past it, and either one ends the lesson. The empty test
    // takes any change of the overtime value.
    co_await EitherOf([window](CancellationToken either) { return WaitAsync(&window->TapAnyPlace, either); },
                      [building](CancellationToken either) { return Changed<bool>(&building->Overtime(), {}, either); },
                      token);
    TutorialHelper::HideUIElementHighlight();
    CloseWindow();
    CompleteTutor();
}

bool TutorialMealTimeAction::CheckPrecondition() {
    // A staffed building's window must be open at meal time, although the step itself points at
    // the clock of the main screen.
    return TutorialActionBase::CheckPrecondition() && IsRoutine(city::CitizenRoutine::Meal) &&
           StaffedWindowBuilding() != nullptr;
}

Task<> TutorialMealTimeAction::DoExecute() {
    const CancellationToken token = Cancellation();
    const Handle<TutorialMealTimeUI> window = co_await OpenWindow<TutorialMealTimeUI>();
    window->ShowStep(0);
    // The daytime screen being shown ends the lesson just as a tap does, so the panel does not
    // stay up over it.
    co_await EitherOf([window](CancellationToken either) { return WaitAsync(&window->TapAnyPlace, either); },
                      [](CancellationToken either) { return Shown<ui::DaytimeUI>(either); }, token);
    CloseWindow();
    CompleteTutor();
}

} // namespace ember::tutorial
