/*
 * Runs whole visits to the fixture city and checks how its simulated time, its saved record and
 * its objects come through restarts, pauses, battles, failed loads and changes of city. The tests
 * compare three clocks: the test clock, the city's own time and the tick in the saved record. Most
 * enter with EnterCity(), let some frames pass so that requested saves are carried out, then leave
 * or restart and look at the city again. Core() and Town() look up the present city at each call,
 * so they give the new one after a restart. The pivot tests at the end need only the engine.
 */
#include "city/root/CityCoreTest.h"

#include "base/Files.h"
#include "battle/BattleEvents.h"
#include "city/economy/CityResourceRewards.h"
#include "city/economy/RunningCities.h"
#include "city/root/CitySimulation.h"
#include "city/root/CityUtils.h"
#include "city/root/OfflineReport.h"
#include "city/root/WorldEntity.h"
#include "city/screens/popups/OfflineReportUI.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "city/viewmodels/ViewModelTest.h"
#include "engine/physics/Collider.h"
#include "session/ActionQueue.h"
#include "session/Constants.h"
#include "session/SessionEvents.h"

#include <numeric>

namespace ember::city {
namespace {

using session::GameSession;
using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr double Hour = 3600;

// The time the city has lived through, not the time on the clock. The difference between two
// readings tells how much was simulated, whether in frames or in a catch-up.
double CitySeconds(const City& city) {
    return static_cast<double>(city.Time().RealTime()) / 1000;
}

// Writes the stages straight into the saved progress of the current city, so no quest is played.
// In a test that moves on to another city it must be called again there.
void FinishQuests(session::PlayerProgress& progress) {
    auto& quests = progress.CitiesState.Get(progress.CitiesState.CurrentCityId()).GetQuestsState();
    for (const char* id : {"light-the-fire", "feed-everyone"})
        quests.Stage[id] = quests::QuestStage::Finished;
}

TEST_F(CityCoreTest, LoadingReportsRisingProgressAndSavesTheNewCity) {
    // Must exist before EnterCity(), or the first shares would go unheard.
    Inbox<session::GameStateLoadingProgressChanged> progress;
    EnterCity();
    std::vector<float> shares;
    for (const auto& event : progress.Events)
        shares.push_back(event.Val);
    // Pointwise also fixes the number of events at eleven. 0.9 comes twice, so the progress never
    // falls but does not rise at each event.
    EXPECT_THAT(shares, testing::Pointwise(testing::FloatNear(1e-5f),
                                           {0.15f, 0.2f, 0.27f, 0.48f, 0.55f, 0.62f, 0.76f, 0.83f, 0.9f, 0.9f, 1.f}));
    Step();
    EXPECT_TRUE(Record().HasState());
    EXPECT_TRUE(Core()->IsFirstCity());
    // The fixture's scene has no land round the city.
    EXPECT_THAT(_log.Warnings(), testing::Contains(HasSubstr("[CityCore] Not found AdventureMap.")));

    const double before = CitySeconds(Town());
    StepSeconds(2);
    EXPECT_NEAR(CitySeconds(Town()) - before, 2, 0.11);
}

TEST_F(CityCoreTest, RequestsInOneFrameMakeOneSave) {
    EnterCity();
    StepSeconds(1);
    // Opened only after a second of frames, so that the save of the newly entered city is not
    // counted with the two requests below.
    Inbox<session::PlayerProgressChangedEvent> commands;
    Town().Save();
    Town().Save();
    // Save() only asks. The progress changes in a later frame, which is why code that reads the
    // record straight after Save() can still find the old one.
    EXPECT_TRUE(commands.Events.empty());
    Step(2);
    EXPECT_EQ(commands.Events.size(), 1u);
}

TEST_F(CityCoreTest, TheTimeAwayIsSimulatedUpToTheLimit) {
    EnterCity();
    // Time away and time simulated, in seconds. The cases follow one another in the same city, so
    // the last also shows that a clock set back by an hour does no lasting harm: the 60 s after it
    // count in full.
    const std::pair<double, double> cases[] = {{600, 600}, {20 * Hour, 2 * Hour}, {-Hour, 0}, {60, 60}};
    for (const auto& [away, simulated] : cases) {
        StepSeconds(0.5f);
        const double before = CitySeconds(Town());
        ReturnAfter(away);
        EXPECT_NEAR(CitySeconds(Town()) - before, simulated, 2) << away;
    }
}

TEST_F(CityCoreTest, AGameStartedAgainAtOnceGoesOnFromTheMillisecondItSaved) {
    // Late in one second on entering, early in another on coming back: whole seconds would gain most of one. Each
    // start, too, comes part of the way through a tick.
    _clock.SetUtcMilliseconds(_clock.UtcMilliseconds() / 1000 * 1000 + 900);
    EnterCity();
    StepSeconds(1.3f);
    const double city = CitySeconds(Town());
    const double clock = _clock.ElapsedSeconds();
    for (int start = 0; start < 6; ++start) {
        ReturnAfter(0);
        StepSeconds(0.35f);
    }
    StepSeconds(1);
    // The clock also runs while each start loads, so the city is held against the clock's own
    // reading and not against 6 * 0.35 + 1 = 3.1 s. The tolerance is for all six starts together:
    // a loss of only 0.03 s at each would add up to 0.18 and fail.
    EXPECT_NEAR(CitySeconds(Town()) - city, _clock.ElapsedSeconds() - clock, 0.15);
}

// Each tick's start on the calendar, less the city's time, names one moment: the game's, which a restart keeps. After
// a restart part of the way into a millisecond, the frames that follow on whole milliseconds are each in the tick that
// the calendar gives: none comes a frame late for a millisecond lost in counting from the restart.
TEST_F(CityCoreTest, AfterARestartEveryMillisecondIsInTheTickThatTheCalendarGives) {
    EnterCity();
    Step();
    // The calendar moment at which the city's time was zero. Both terms are in milliseconds, and
    // the difference must stay the same through all the restarts below.
    const int64_t began = Town().Time().Timestamp - Town().Time().RealTime();
    for (int frames = 1; frames <= 4; ++frames) {
        Step(frames);
        ReturnAfter(0);
        ASSERT_EQ(Town().Time().Timestamp - Town().Time().RealTime(), began);
        const auto nanoseconds = std::llround(_clock.ElapsedSeconds() * 1e9);
        // Moves on to the next whole millisecond. At 1.2504 s elapsed the remainder is 400'000 ns,
        // so the clock advances by 600'000 ns. A clock already on a whole millisecond advances by
        // a full one.
        _clock.Advance(static_cast<double>(1'000'000 - nanoseconds % 1'000'000) / 1e9);
        for (int millisecond = 0; millisecond < 250; ++millisecond) {
            // The clock is moved by hand and the engine stepped directly, which makes each frame
            // exactly one millisecond long.
            _clock.Advance(0.001);
            _engine->Step(0.001f);
            ASSERT_EQ(Town().Time().Ticks, CityTime::RealTimeToTicks(_clock.UtcMilliseconds() - began))
                << millisecond << " ms after the restart that came " << frames << " frames after the last";
        }
    }
}

// The city is given frames only once the curtain has gone. The ticks that fell due while it came up are then each
// stepped on their own, as the frames of a game that had not stopped stepped them: none seen twice, none skipped.
TEST_F(CityCoreTest, TheTicksThatFellDueWhileTheCityCameUpAreSteppedOneByOne) {
    EnterCity();
    StepSeconds(1);
    RestartGame();
    // Done by hand instead of with EnterCity(), because the test has to get in between two
    // moments: when the simulation exists, and when the state counts as entered.
    const auto state = std::make_shared<CityGameState>(Progress().CitiesState.CurrentCityId());
    GameSession::SetState(state);
    Await(WaitUntil([] { return Core() && Core()->HasSimulation(); }));
    const int64_t saved = Town().Time().Ticks;
    // Shared with the handler below, which stays on the processor after the test's body has ended
    // and so must not refer to a local vector.
    const auto seen = std::make_shared<std::vector<int64_t>>();
    Core()->Simulation().Processor().AfterLastSimulationTick += [seen] { seen->push_back(Town().Time().Ticks); };
    Await(WaitUntil([state] { return state->Status() == CityGameState::StateStatus::Entered; }));
    Step(2);
    ASSERT_FALSE(seen->empty());
    ASSERT_GT(seen->back(), saved + 3) << "coming up took several ticks";
    // The expected ticks run from the one after the saved tick to the last one seen: with 40 saved
    // and 45 seen last, 41 to 45. Comparing whole lists catches a gap, a repeat and a wrong order
    // alike. The check above keeps the size positive.
    std::vector<int64_t> each(static_cast<size_t>(seen->back() - saved));
    std::iota(each.begin(), each.end(), saved + 1);
    EXPECT_EQ(*seen, each);
}

TEST_F(CityCoreTest, APauseSavesAndTheResumeCatchesUpToTheLimit) {
    EnterCity();
    for (const auto& [away, simulated] : {std::pair(600.0, 600.0), std::pair(9 * Hour, 2 * Hour)}) {
        StepSeconds(1);
        const double before = CitySeconds(Town());
        _engine->SetPaused(true);
        // No frame has passed since the pause, so the pause itself must write the record and not
        // leave it to the next frame as Save() does.
        EXPECT_EQ(Record().State().Ticks, Town().Time().Ticks);
        _clock.Advance(away);
        _engine->SetPaused(false);
        Step();
        EXPECT_NEAR(CitySeconds(Town()) - before, simulated, 0.3);
    }
}

// Under a battle the city stands still: a return to the game then saves it as it stands and simulates nothing.
TEST_F(CityCoreTest, AResumeDuringABattleSavesAndCatchesNothingUp) {
    EnterCity();
    StepSeconds(1);
    GlobalEventManager::Publish(battle::BattleStartedEvent{});
    const int64_t ticks = Town().Time().Ticks;
    _engine->SetPaused(true);
    _clock.Advance(600);
    // Opened after the pause, whose own save would otherwise be counted. The one event expected is
    // the save made by the resume.
    Inbox<session::PlayerProgressChangedEvent> saves;
    _engine->SetPaused(false);
    EXPECT_EQ(saves.Events.size(), 1u);
    EXPECT_EQ(Town().Time().Ticks, ticks);
    EXPECT_EQ(Record().State().Ticks, ticks);
    GlobalEventManager::Publish(battle::BattleFinishedEvent{});
}

TEST_F(CityCoreTest, TheReportHasTheWholeAbsenceAndOnlyMarkedChanges) {
    EnterCity();
    Step();
    const double wood = Stock("Wood");
    const double meals = Stock("Meal");
    // Only the clock moves, without a frame, so the whole 20 hours are still to be caught up when
    // UpdateOffline() is called.
    _clock.Advance(20 * Hour);
    const OfflineReport report = Core()->UpdateOffline();

    EXPECT_NEAR(static_cast<double>(report.Duration), 20 * Hour * 1000, 2000);
    EXPECT_EQ(report.MaxDuration, 2 * Hour * 1000);
    EXPECT_NE(Stock("Meal"), meals);
    // Meals have changed too, as the line above checks, yet wood is the only entry: a resource has
    // to be marked for the report to be in it.
    ASSERT_EQ(report.Resources.size(), 1u);
    EXPECT_EQ(report.Resources[0].Resource, Core()->ViewModel().GetResource("wood"));
    EXPECT_EQ(report.Resources[0].Change.ToDouble(), Stock("Wood") - wood);
    EXPECT_GT(report.Deaths, 0);
    // The city is new and nobody had died before the absence, so the report's deaths equal the
    // city's total.
    EXPECT_EQ(report.Deaths, Town().DeathCount());
    // The views need not wait for a precise step.
    EXPECT_EQ(Core()->ViewModel().TotalMinutes().Value(), Town().Time().TotalMinutes());

    // To the millisecond, with the part of a tick that had passed before, not in whole ticks.
    _clock.Advance(1.201);
    const int64_t away = Core()->UpdateOffline().Duration;
    EXPECT_GE(away, 1201);
    EXPECT_LT(away, 1201 + CityTime::TickMilliseconds);
}

// The report is queued only when every tutorial is complete: one still to come at a moment of its own, such as the
// first night's, holds it back as much as one of the opening's chain. Then it comes whether or not there is anything
// to tell, after a return in the moment the game was left too.
TEST_F(CityCoreTest, TheReportIsQueuedOnlyOnceEveryTutorialIsComplete) {
    const auto queued = [] {
        return GameSession::GetManager<session::CityActionQueueManager>().Contains(
            [](const session::BaseQueueAction* action) { return dynamic_cast<const OfflineReportAction*>(action); });
    };
    for (const auto& [ahead, away] :
         {std::pair<std::string_view, double>("NightTime", 600), {"MealTime", 600}, {"", 600}, {"", 0}}) {
        PassTutorials({ahead});
        EnterCity();
        StepSeconds(1);
        ReturnAfter(away);
        // Asked with no frame after the return, so the report has to be in the queue by the time
        // the city is entered.
        EXPECT_EQ(queued(), ahead.empty()) << ahead << " after " << away << " s";
    }
}

TEST_F(CityCoreTest, RewardsThatWaitedAreGivenOnce) {
    // The city has never been entered, so the reward has to wait in the saved progress.
    ChangeProgress([](auto& progress) {
        CityResourceCountReward("city1", "meat", 7).Apply(progress, session::ItemChangeReason::Quest);
    });
    EnterCity();
    Step(3);
    // A new city starts with 10 meat, and the reward adds 7. A reward given again on the second
    // visit would make 24.
    EXPECT_EQ(Stock("Meat"), 17);
    ReturnAfter(0);
    Step(3);
    EXPECT_EQ(Stock("Meat"), 17);
}

TEST_F(CityCoreTest, ASnapshotThatCannotBeRestoredIsKeptBesideTheNewCity) {
    EnterCity();
    // Marks the old city: 99 meat after the return would mean that the broken snapshot had been
    // restored, while a new city has 10.
    SetStock("Meat", 99);
    RestartGame();
    // Changed after the restart, while no city is running that could save its own state over the
    // broken one.
    ChangeProgress([](auto& progress) {
        CitySnapshot broken = Record().State();
        broken.Buildings[0].Level = 1000;
        progress.CitiesState.Get("city1").SetState(broken);
    });
    Step();
    const std::string path = session::Constants::GetPlayerProgressPath();
    // Read before the city is entered, since entering replaces the file with the new city's
    // progress. The copy beside it must match this text exactly.
    const std::string saved = ReadFile(path);

    EnterCity();
    Step(2);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Failed to load city state! Creating new city...", _));
    EXPECT_EQ(Stock("Meat"), 10);
    EXPECT_EQ(ReadFile(path + ".unrestorable"), saved);
    EXPECT_NE(ReadFile(path), saved);
}

TEST_F(CityCoreTest, ARootThatFailsToLoadLeavesNothingRegistered) {
    const auto core = std::make_shared<CityCore>("city1");
    // The constructor alone registers the core, before Initialize() has run.
    EXPECT_EQ(Core(), core.get());
    EXPECT_THROW(Await(core->Initialize()), InvalidDataError); // no scene
    // The test still holds the core through its shared pointer, so it is the failed Initialize()
    // that must take it off the register, not the destructor.
    EXPECT_FALSE(Core());
    EXPECT_EQ(GameSession::GetManager<RunningCities>().Find("city1"), nullptr);
}

TEST_F(CityCoreTest, LeavingSavesAndReleasesTheRootEveryTime) {
    EnterCity();
    for (int visit = 1; visit <= 20; ++visit) {
        const Handle<CityCore> core = Core();
        // A weak pointer, so that the test does not keep the building alive itself. It expires
        // only if nothing else still owns the view model after the city is left.
        const std::weak_ptr<BuildingViewModel> train = core->ViewModel().GetBuilding("train");
        // A different count at each visit, so that a record left over from an earlier one would
        // show.
        SetStock("Exp", visit);
        EnterCity();
        Step(2);
        ASSERT_EQ(Stock("Exp"), visit);
        ASSERT_FALSE(core);
        ASSERT_TRUE(train.expired());
    }
}

TEST_F(CityCoreTest, FinishingLeadsToTheMapAndNeverWipesTheSecondCity) {
    EnterCity();
    // The first pass finishes city1 and comes to city2, which has no state yet and starts with 0.
    // The second finishes city2, which stays the current city and must keep its record, so the 5
    // set below is still there.
    for (const int expected : {0, 5}) {
        SetStock("Exp", 5);
        ChangeProgress(FinishQuests);
        const Handle<CityCore> finished = Core();
        finished->FinishCity();
        // The handle turns false when the finished core is destroyed. Only then are the current
        // city and its record looked at.
        Await(WaitWhile([finished] { return static_cast<bool>(finished); }));
        EXPECT_EQ(Progress().CitiesState.CurrentCityId(), "city2");
        EXPECT_EQ(Record().HasState(), expected != 0);
        StepSeconds(5);
        EXPECT_EQ(session::GameSession::CurrentState()->GetShortName(), "GlobalMapGameState");
        EnterCity();
        EXPECT_EQ(Stock("Exp"), expected);
    }
}

class SlowCutscene final : public session::BaseQueueAction {
    // Five seconds lie between the two looks the test takes, at 4 s and at 10 s.
    Task<> DoExecute() override { return Delay(5); }
};

TEST_F(CityCoreTest, OnlyADedicatedCutsceneIsPlayedBeforeTheNextState) {
    AddContent("Stage.json", "{}");
    for (const std::string scene : {"Stage", ""}) {
        bool done = false;
        GameSession::SetState(std::make_shared<CityCutsceneState>(
            CityCutsceneState::Cutscene{std::make_shared<SlowCutscene>(), AssetRef<Template>(scene)},
            [&] { done = true; }));
        StepSeconds(4);
        // With a scene of its own the cutscene is still playing at 4 s and holds the callback
        // back. Without one the callback has already run, and an error is logged.
        EXPECT_EQ(done, scene.empty());
        StepSeconds(6);
        EXPECT_TRUE(done);
    }
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("not dedicated")));
}

TEST_F(CityCoreTest, ReadyBuildingsAreThoseThatCanBeLevelledUpNow) {
    EnterCity();
    EXPECT_GT(CityUtils::GetReadyBuildingsCount(*Core()), 0);
    std::vector<std::shared_ptr<BuildingViewModel>> ready;
    EXPECT_TRUE(CityUtils::TryGetReadyBuildings(*Core(), ready));
    EXPECT_THAT(ready, testing::Not(testing::Contains(Core()->ViewModel().GetBuilding("sawmill"))));

    SetStock("Wood", 0);
    Skip(0);
    EXPECT_EQ(CityUtils::GetReadyBuildingsCount(*Core()), 0);
    // Still true with a count of 0, so the result does not tell whether any building is ready. Use
    // the count for that.
    EXPECT_TRUE(CityUtils::TryGetReadyBuildings(*Core(), ready));
    EXPECT_EQ(CityUtils::GetConstPivot(*Core(), "train", PivotType::Top).WorldPosition(), Vec3(0, 4, 6));
    EXPECT_EQ(CityUtils::GetConstPivot(*Core(), "train", PivotType::Marker).WorldPosition(), Vec3(0, 0, 6));
}

using PivotTest = test::EngineTest;

TEST_F(PivotTest, APivotFollowsItsRootForAsLongAsThereIsOne) {
    const Handle<SceneObject> root = SceneObject::Create("Root");
    Pivot pivot(PivotType::Top, root);
    root->SetPosition({1, 0, 0});
    // Kept as an offset from the root: (1, 2, 3) - (1, 0, 0) = (0, 2, 3). With the root at (5, 0,
    // 0) this gives (5, 2, 3).
    pivot.SetWorldPosition({1, 2, 3});
    root->SetPosition({5, 0, 0});
    EXPECT_EQ(pivot.WorldPosition(), Vec3(5, 2, 3));

    root->DestroyNow();
    // Without a root there is nothing to measure from, so the call changes nothing and the old
    // offset stays.
    pivot.SetWorldPosition({9, 9, 9});
    EXPECT_FALSE(pivot.TryGetWorldPosition());
    EXPECT_EQ(pivot.Offset(), Vec3(0, 2, 3));
}

TEST_F(PivotTest, ALatePivotIsAskedForUntilItIsFound) {
    int calls = 0;
    const FallbackGetterPivot pivot(PivotType::Top, [&]() -> std::shared_ptr<const IPivot> {
        return ++calls < 3 ? nullptr : std::make_shared<FallbackPivot>(PivotType::Top, Vec3(7));
    });
    EXPECT_EQ(pivot.WorldPosition(), Vec3(0));
    // The getter gives null twice and a pivot on its third call. That pivot is kept: the fourth
    // pass and the WorldPosition() below do not ask again, so the count stays at 3.
    for (const bool found : {false, false, true, true})
        EXPECT_EQ(pivot.TryGetWorldPosition().has_value(), found);
    EXPECT_EQ(pivot.WorldPosition(), Vec3(7));
    EXPECT_EQ(calls, 3);
}

TEST_F(PivotTest, AnEntityLooksForEachPropertyOnce) {
    const Handle<SceneObject> object = SceneObject::Create("Goal");
    const auto entity = object->AddComponent<LocationGoalEntity>();
    const auto box = object->AddComponent<BoxCollider>();
    EXPECT_EQ(entity->TryGetProperty<BoxCollider>(), box);
    // The miss is remembered as well as the hit, so the sphere added below is not found later.
    EXPECT_FALSE(entity->TryGetProperty<SphereCollider>());

    object->AddComponent<SphereCollider>();
    box->DestroyComponent();
    Step();
    EXPECT_FALSE(entity->TryGetProperty<SphereCollider>());
    // The remembered box does not outlive its component: once that is destroyed, the entity gives
    // nothing instead of a stale collider.
    EXPECT_FALSE(entity->TryGetProperty<BoxCollider>());
}

} // namespace
} // namespace ember::city
