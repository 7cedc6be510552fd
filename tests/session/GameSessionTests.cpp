/*
 * Covers the life of a session: state changes, configurations, the action queues and the order in
 * which everything is disposed. Probe states and actions write to one shared trace, so a test can
 * compare the exact sequence of entries, exits, runs and cancellations. Requests such as SetState
 * or AddAction take effect during later frames, which is why tests configure the returned probe
 * first and step afterwards. The managers' hub is also tested by itself, without a session.
 */
#include "app/GameHolder.h"
#include "city/economy/EnergyConfig.h"
#include "engine/Waits.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "session/ActionQueue.h"
#include "session/ConfigBase.h"
#include "session/Configs.h"
#include "support/SessionTest.h"
#include "tutorial/TutorialActionQueueManager.h"
#include "ui/UiManager.h"
#include "ui/screens/GameLoadingUI.h"

#include <gmock/gmock.h>

namespace ember::session {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

using Trace = std::vector<std::string>;

// Records its entries and exits and counts its frames. Entering lasts as long as the task in
// `entry`, so a test can hold the state there by supplying one that is still pending.
class ProbeState : public GameStateBase {
public:
    ProbeState(std::string name, std::shared_ptr<Trace> trace) : _name(std::move(name)), _trace(std::move(trace)) {}

    Task<> entry;
    bool isCity = false;
    int updates = 0;
    int lateUpdates = 0;

private:
    Task<> OnEnter(std::shared_ptr<GameStateBase> from) override {
        // `from` is null for the first state of a session, which gives "enter a" instead of "enter
        // b from a". Any other previous state has to be a ProbeState as well for the cast to hold.
        _trace->push_back("enter " + _name + (from ? " from " + CheckedCast<ProbeState>(*from)._name : ""));
        return entry;
    }
    Task<> OnExit() override {
        _trace->push_back("exit " + _name);
        return {};
    }
    void OnUpdate() override { ++updates; }
    void OnLateUpdate() override { ++lateUpdates; }
    bool IsCity() const override { return isCity; }

    std::string _name;
    std::shared_ptr<Trace> _trace;
};

// A queue action whose duration, precondition and point of failure are set from outside. The
// fields are read only when the queue gets to the action, so they can still be changed after it
// was added.
class ProbeAction : public BaseQueueAction {
public:
    ProbeAction(std::string name, QueueActionPriority priority, std::shared_ptr<Trace> trace)
        : _name(std::move(name)), _priority(priority), _trace(std::move(trace)) {}

    Task<> work;
    bool isWanted = true;
    // Names the step that throws: "before", "work" or "after". The view does not own its text, so
    // it must be given something that outlives the action, such as a string literal.
    std::string_view throwsIn;

private:
    Task<> DoExecute() override {
        // Noted ahead of the possible throw, so an action that fails in its work still shows up in
        // the trace.
        _trace->push_back(_name);
        Reach("work");
        return work;
    }
    QueueActionPriority GetPriority() const override { return _priority; }
    bool CheckPrecondition() override { return isWanted; }
    void Cancel() override { _trace->push_back("cancel " + _name); }
    void BeforeExecute() override { Reach("before"); }
    void AfterExecute() override { Reach("after"); }

    void Reach(std::string_view step) const {
        if (step == throwsIn)
            throw Error("failed {}", step);
    }

    std::string _name;
    QueueActionPriority _priority;
    std::shared_ptr<Trace> _trace;
};

class Session : public test::SessionTest {
protected:
    // Only asks for the change. OnEnter runs in a later frame, which leaves the caller time to set
    // `entry` or `isCity` on the returned state.
    std::shared_ptr<ProbeState> SetState(std::string name) {
        auto state = std::make_shared<ProbeState>(std::move(name), _trace);
        GameSession::SetState(state);
        return state;
    }

    // Returns the action so that a test can adjust it before the next frame, and still inspect it
    // once the queue has let go of it.
    std::shared_ptr<ProbeAction> Add(BaseActionQueueManager& queue, std::string name,
                                     QueueActionPriority priority = QueueActionPriority::Default) {
        auto action = std::make_shared<ProbeAction>(std::move(name), priority, _trace);
        queue.AddAction(action);
        return action;
    }

    Trace TakeTrace() { return std::exchange(*_trace, {}); }

    std::shared_ptr<Trace> _trace = std::make_shared<Trace>();
    // Both queues are looked up while the fixture is being built, after its base class, so the
    // session must have its managers by then.
    BaseActionQueueManager& _anywhere = GameSession::GetManager<tutorial::TutorialActionQueueManager>();
    BaseActionQueueManager& _inCity = GameSession::GetManager<CityActionQueueManager>();
};

TEST_F(Session, AStateChangesAtTheEndOfTheFrame) {
    const auto first = SetState("a");
    EXPECT_THAT(TakeTrace(), IsEmpty());
    Step();
    const auto second = SetState("b");
    Step();

    EXPECT_THAT(TakeTrace(), ElementsAre("enter a", "exit a", "enter b from a"));
    // The state had its late update in the very frame in which it was left, so the change comes
    // after the late updates. For the same reason its successor was entered too late in that frame
    // to get an update.
    EXPECT_EQ(first->lateUpdates, 1);
    EXPECT_EQ(second->updates, 0);
    EXPECT_EQ(first->Status(), GameStateBase::StateStatus::Exited);
    // The crash report gets the name of the state's type, not the name given to the probe.
    EXPECT_EQ(GetPlatform().Crash().Metadata("prev_gamestate"), "ProbeState");
}

TEST_F(Session, AnEnteringStateGetsNoFramesAndCannotBeLeft) {
    const TaskCompletionSource<> loading;
    const auto slow = SetState("slow");
    slow->entry = loading.GetTask();
    // This request is refused with an error and not kept for later: even when the first state has
    // finished entering, "early" does not appear in the trace.
    SetState("early");
    Step(5);
    EXPECT_EQ(slow->updates + slow->lateUpdates, 0);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Can't change state while entering or exiting previous.\n"
                                               "Current state: ProbeState Status: Entering new: ProbeState"));

    loading.TrySetResult();
    // Entering ends as soon as the task completes, so both of these frames already bring an
    // update.
    Step(2);
    EXPECT_EQ(slow->updates, 2);
    EXPECT_THAT(TakeTrace(), ElementsAre("enter slow"));
}

TEST_F(Session, OnlyACommandGetsTheWritableRecord) {
    EXPECT_THAT([] { GameSession::GetPlayerProgress(nullptr); },
                ThrowsMessage<Error>("PlayerProgress can be modified only from commands"));
}

// The configurations are taken all together, each of the type that its key names, or not at all.
TEST_F(Session, ConfigurationsAreTakenWholeAndEachOfItsOwnType) {
    Configs& configs = GameSession::GetConfigs();
    // The address is kept to show at the end that neither failed Initialize replaced the
    // configurations already in use.
    const city::EnergyConfig& energy = configs.GetEnergyConfig();
    const std::vector<std::string> keys = Configs::Keys();
    // Positions matter from here on, as the list given to Initialize has to follow the order of
    // the keys. A different count would make the fixed indices below meaningless, so the test
    // stops here.
    ASSERT_EQ(keys.size(), 11U);
    EXPECT_EQ(keys[5], "Configs/EnergyConfig");
    std::vector<const ConfigBase*> loaded;
    for (const std::string& key : keys)
        loaded.push_back(&Assets().Load<ConfigBase>(key));

    // The swap is done on a copy. `loaded` keeps its proper order, so the second attempt fails
    // only for being one entry short.
    std::vector<const ConfigBase*> swapped = loaded;
    std::swap(swapped[1], swapped[5]);
    EXPECT_THAT([&] { configs.Initialize(swapped); },
                ThrowsMessage<InvalidDataError>(HasSubstr("Configs/MainConfig holds a ")));
    loaded.pop_back();
    EXPECT_THROW(configs.Initialize(loaded), InvalidOperationError);
    EXPECT_EQ(&configs.GetEnergyConfig(), &energy);
}

TEST_F(Session, DisposingTheHolderEndsItWithoutExitingTheState) {
    SetState("a");
    // State "a" is no city, so this action is still queued when the holder goes. It gets disposed
    // but not cancelled, as the trace has no "cancel waiting".
    const auto waiting = Add(_inCity, "waiting");
    Step();
    // Requested but not yet carried out: the holder is disposed before the next frame, so "b" is
    // never entered, nor is "a" exited.
    SetState("b");
    Scenes().FindComponent<app::GameHolder>()->Dispose();
    Step(2);

    EXPECT_FALSE(GameSession::Started());
    EXPECT_TRUE(waiting->Disposed());
    EXPECT_THAT(TakeTrace(), ElementsAre("enter a"));
}

// The session's end disposes its managers, in their order, and only then its screens, which are still open meanwhile.
TEST_F(Session, TheSessionsEndDisposesTheManagersBeforeTheScreens) {
    struct Probe final : IManager {
        std::function<void()> Disposed;
        void Dispose() override { Disposed(); }
    };
    Await(GameSession::GetUiManager().GetOrCreateUiAsync<ui::GameLoadingUI>());
    // Stays empty if the probe is never disposed, which keeps that case apart from a screen that
    // was already closed.
    std::optional<bool> screenOpen;
    GameSession::AddManager<Probe>().Disposed = [&] {
        screenOpen = GameSession::GetUiManager().IsUIOpened<ui::GameLoadingUI>();
    };
    Scenes().FindComponent<app::GameHolder>()->Dispose();
    EXPECT_EQ(screenOpen, true);
}

TEST_F(Session, QueuedActionsRunOneAtATimeByPriorityThenAge) {
    using enum QueueActionPriority;
    const TaskCompletionSource<> reading;
    const auto last = Add(_anywhere, "offer");
    // Fails its precondition, so the queue passes over it without running it and without a trace
    // entry.
    Add(_anywhere, "unwanted", OfflineReport)->isWanted = false;
    Add(_anywhere, "first lesson", Tutorial)->work = reading.GetTask();
    Add(_anywhere, "second lesson", Tutorial);
    Step();
    // Arrives while the first lesson is still running. It does not interrupt the lesson, but goes
    // ahead of the second one, which has waited longer at a lower priority.
    Add(_anywhere, "cutscene", Cutscene);
    Step(3);
    EXPECT_THAT(TakeTrace(), ElementsAre("first lesson"));
    EXPECT_TRUE(_anywhere.Contains(*last));

    reading.TrySetResult();
    Step(3);
    EXPECT_THAT(TakeTrace(), ElementsAre("cutscene", "second lesson", "offer"));
    // Once it has run, an action is marked completed, disposed and dropped from the queue.
    EXPECT_TRUE(last->Completed() && last->Disposed() && !_anywhere.Contains(*last));
}

TEST_F(Session, ADisposedActionCanRunAgain) {
    const auto action = Add(_anywhere, "offer");
    Step();
    // The first run has left the action disposed. Adding it again makes it usable once more, and
    // the delay keeps it current long enough to be seen running after two frames and gone after
    // five.
    action->work = DelayFrames(3);
    _anywhere.AddAction(action);
    Step(2);
    EXPECT_TRUE(_anywhere.HasCurrentAction());
    Step(3);
    EXPECT_FALSE(_anywhere.HasCurrentAction());
}

TEST_F(Session, AFailingActionNeverStallsTheQueue) {
    for (const char* step : {"before", "work", "after"}) {
        Add(_anywhere, "failing")->throwsIn = step;
        Add(_anywhere, "next");
        Step(2);
        // Only the last entry is compared, so the test does not settle whether an action that
        // fails in "before" still gets to its work. What counts is that the next one runs and that
        // each failure is logged exactly once.
        EXPECT_EQ(TakeTrace().back(), "next") << step;
        EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr(step)));
    }
}

TEST_F(Session, TheCityQueueWaitsForACityAndIsClearedOnLeavingIt) {
    const TaskCompletionSource<> never;
    // This task never completes, so the report is still running when the city is left. Such an
    // action gets no Cancel call but an error in the log, and the queue lets go of it. The waiting
    // offer is cancelled normally, before the city's own exit.
    Add(_inCity, "report")->work = never.GetTask();
    Add(_inCity, "offer");
    SetState("map");
    Step(3);
    // The flag is set before the state is entered, so the queue sees a city from the first frame
    // on.
    SetState("city")->isCity = true;
    Step(3);
    SetState("map");
    Step(3);

    EXPECT_THAT(TakeTrace(), ElementsAre("enter map", "exit map", "enter city from map", "report", "cancel offer",
                                         "exit city", "enter map from city"));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("ProbeAction.HandleCancelWhileExecute")));
    EXPECT_FALSE(_inCity.HasCurrentAction());
}

// The tutorials' queue may always run: outside a city, and beside whatever the city's queue runs.
TEST_F(Session, TheTutorialQueueRunsAnywhereAndBesideTheCitysReport) {
    const TaskCompletionSource<> reading;
    SetState("map");
    Step();
    Add(_anywhere, "offer on the map");
    Step(3);
    SetState("city")->isCity = true;
    Step(2);
    Add(_inCity, "report", QueueActionPriority::OfflineReport)->work = reading.GetTask();
    Step(2);
    // The report is still pending at this point. Each queue has its own current action, so this
    // one need not wait for it.
    Add(_anywhere, "end of the city", QueueActionPriority::Tutorial);
    Step(2);
    EXPECT_THAT(TakeTrace(), ElementsAre("enter map", "offer on the map", "exit map", "enter city from map", "report",
                                         "end of the city"));
    EXPECT_TRUE(_inCity.HasCurrentAction());
    reading.TrySetResult();
}

// May be held back at will.
class GatedQueue final : public BaseActionQueueManager {
public:
    bool open = false;

private:
    bool CanBeTriggeredNow() const override { return open; }
};

// A queue that is held back when it looks for work drops the request, and looks again only when asked.
TEST_F(Session, AQueueHeldBackLooksAgainOnlyWhenAsked) {
    GatedQueue gated;
    Add(gated, "offer");
    Step(2);
    // Opening the gate notifies nobody, so the offer stays where it is.
    gated.open = true;
    Step(2);
    EXPECT_THAT(TakeTrace(), IsEmpty());
    // Adding an action makes the queue look again. It then finds both, and with equal priorities
    // the older one goes first.
    Add(gated, "second offer");
    Step(3);
    EXPECT_THAT(TakeTrace(), ElementsAre("offer", "second offer"));
    // The session was never given this queue, so its end would not dispose it.
    gated.Dispose();
}

struct Stoker : IManager {
    explicit Stoker(Action onDispose = {}) : onDispose(std::move(onDispose)) {}
    void Dispose() override { onDispose(); }
    Action onDispose;
};

// Gives the hub a derived type, so that the type a manager is registered under can differ from its
// actual one.
struct HeadStoker : Stoker {
    using Stoker::Stoker;
};

TEST(ManagersHub, FindsAManagerOnlyByItsRegisteredType) {
    ManagersHub hub;
    // The key is the type named in the call. The object is a HeadStoker, but asking for that type
    // fails below, and a second Stoker is refused without replacing the first.
    Stoker& stoker = hub.Add<Stoker>(std::make_shared<HeadStoker>());
    EXPECT_THAT([&] { hub.Create<Stoker>(); }, ThrowsMessage<Error>("Type: Stoker already added to managers list!"));
    EXPECT_THAT([&] { hub.Get<HeadStoker>(); }, ThrowsMessage<Error>("Game manager not set: HeadStoker"));
    EXPECT_EQ(&hub.Get<Stoker>(), &stoker);
}

TEST(ManagersHub, DisposesInOrderWhileAllAreStillThere) {
    ManagersHub hub;
    Trace trace;
    hub.Create<Stoker>([&] { trace.push_back("first"); });
    // By now the first manager has been disposed, yet it must still be found. Entries leave the
    // hub only after every Dispose has run, so managers may look each other up while they shut
    // down.
    hub.Create<HeadStoker>([&] { trace.push_back(hub.Has<Stoker>() ? "second" : "too late"); });
    hub.Dispose();
    EXPECT_THAT(trace, ElementsAre("first", "second"));
    EXPECT_FALSE(hub.Has<Stoker>());
}

} // namespace
} // namespace ember::session
