/*
 * Runs scripted tutorials through the real TutorialManager and watches what starts, what runs and
 * what is handed back. Scripts write to a journal owned by the fixture, while the fixture itself
 * records each TutorialStartedEvent, so a tutorial that was started can be told from one whose
 * script ran. Tutorials have to be added before the city is entered, since entering is what sets
 * them going. Later fixtures cover the quest book's triggers and scripts that fail or are
 * cancelled, and a plain test checks the mending of the opening chain over every prefix.
 */
#include "adventure/AdventureContextFixture.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "base/TypeOf.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/main/CityMainUI.h"
#include "city/view/CameraController.h"
#include "engine/Waits.h"
#include "engine/canvas/Canvas.h"
#include "foundation/GlobalEventManager.h"
#include "quests/QuestEvents.h"
#include "quests/QuestsModel.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/OutsideServices.h"
#include "support/SessionTest.h"
#include "tutorial/GameTutorials.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorCommands.h"
#include "tutorial/TutorialActionQueueManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/scripts/CityTutorials.h"
#include "tutorial/ui/TutorUIBase.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

#include <gmock/gmock.h>

namespace ember::tutorial {
namespace {

using session::GameSession;
using testing::ElementsAre;
using Names = std::vector<std::string>;

class WindowUI final : public ui::UiBase {
    DESCRIBE(WindowUI, ui::UiBase);
};

// Pinned to the land, as a tooltip: open only while it loads.
class LandTooltipUI final : public ui::UiBase {
public:
    ui::ScreenRole Role() const override { return ui::ScreenRole::Backdrop; }

private:
    DESCRIBE(LandTooltipUI, ui::UiBase);
};

// What the scripts did.
struct Journal {
    // Ids in the order their scripts began; an id appears again for each further run.
    Names ran;
    // Turns false again once the window is destroyed, so tests use it both to wait for the window
    // and to see that it has gone.
    Handle<WindowUI> window;
};

// Completes records the tutorial as done, while Stops returns without doing so and leaves it free
// to start again. The other two first take the camera, the main screen, the taps and a window,
// then throw or wait.
enum class Ending { Completes, Stops, TakesEverythingThenFails, TakesEverythingThenWaits };

// A script that ends as its test says, with the calls of every script at hand.
class ScriptedAction final : public TutorialActionBase {
public:
    ScriptedAction(std::weak_ptr<TutorialBase> tutorial, Ending ending, Journal& journal)
        : TutorialActionBase(std::move(tutorial)), _ending(ending), _journal(journal) {}

private:
    Task<> DoExecute() override {
        // Written before anything can fail or suspend, so a run that ends badly is counted too.
        _journal.ran.emplace_back(Tutorial().ID());
        if (_ending == Ending::Completes)
            CompleteTutor();
        if (_ending == Ending::Completes || _ending == Ending::Stops)
            co_return;

        // Takes the camera, the main screen and the taps, and opens its window.
        city::CityCore& core = *GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        LockCamera(*core.GetCamera());
        LockScreen(*co_await GameSession::GetUiManager().GetUi<city::CityMainUI>());
        Restrict(std::make_shared<OneBuildingTapRestriction>("mill"));
        Restrict(std::make_shared<NoCityEntitiesTapRestriction>());
        const Handle<WindowUI> window = co_await GameSession::GetUiManager().GetOrCreateUiAsync<WindowUI>();
        HoldWindow(*window);
        // Set last, after every other hold, so a test that sees the window knows the camera, the
        // screen and the taps have been taken as well.
        _journal.window = window;
        if (_ending == Ending::TakesEverythingThenFails)
            throw InvalidOperationError("the target is gone");
        // The condition is never true, so the wait can end only through the cancellation token.
        co_await WaitUntil([] { return false; }, Cancellation());
    }

    Ending _ending;
    Journal& _journal;
};

class ScriptedTutorial final : public TutorialBase {
public:
    ScriptedTutorial(std::string id, Ending ending, Journal& journal)
        : _id(std::move(id)), _ending(ending), _journal(journal) {}

    std::string_view ID() const override { return _id; }

private:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override {
        // A fresh action for each run, which is what lets the same tutorial run again after a
        // cancelled visit. It holds the tutorial weakly, and weak_from_this gives a usable pointer
        // only because Add creates the tutorial with make_shared.
        return std::make_shared<ScriptedAction>(weak_from_this(), _ending, _journal);
    }

    std::string _id;
    Ending _ending;
    Journal& _journal;
};

// Somewhere that is not a city.
class AwayState final : public session::GameStateBase {
    Task<> OnEnter(std::shared_ptr<GameStateBase>) override { return {}; }
    Task<> OnExit() override { return {}; }
};

// Base of the manager tests: it registers the window types, supplies their prefabs and listens for
// starts. The journal is a member because the scripts keep a reference to it, so it has to outlive
// their runs.
class Tutorials : public test::SessionTest, public ISubscriber<TutorialStartedEvent> {
protected:
    Tutorials() {
        // A function-local static, so the types are registered once per process however many tests
        // build this fixture.
        [[maybe_unused]] static const bool registered = (RegisterTypes<WindowUI, LandTooltipUI>(), true);
        AddContent("WindowUI.json", R"({"Canvas": {}, "WindowUI": {}})");
        AddContent("Tooltip.json", R"({"Canvas": {}, "LandTooltipUI": {}})");
        // The game's own would run among these.
        PassTutorials();
        GlobalEventManager::Subscribe(*this);
    }
    void OnEvent(const TutorialStartedEvent& event) override { _started.push_back(event.TutorialId); }

    static TutorialManager& Manager() { return GameSession::GetManager<TutorialManager>(); }

    // A null required puts the tutorial at the head of a chain; otherwise it can start only after
    // the required one is complete. The manager gets its own share of the pointer, and the
    // returned one lets the test query the tutorial even after it is unlisted.
    std::shared_ptr<ScriptedTutorial> Add(std::string id, TutorialBase* required, Ending ending) {
        auto tutorial = std::make_shared<ScriptedTutorial>(std::move(id), ending, _journal);
        Manager().AddTutorial(tutorial, required);
        return tutorial;
    }

    Names _started;
    Journal _journal;
};

TEST_F(Tutorials, RunInTheOrderOfTheirChainAndAreUnlistedAsTheyComplete) {
    // Iron is recorded as done before it is added, so it is passed over and Train, which requires
    // it, can start at once.
    EXPECT_TRUE(CompleteTutorCommand("Iron").TryExecute());
    const auto iron = Add("Iron", nullptr, Ending::Completes);
    const auto train = Add("Train", iron.get(), Ending::Completes);
    const auto build = Add("Build", train.get(), Ending::Completes);
    const auto energy = Add("Energy", nullptr, Ending::Stops);
    // All four share one type, so the lookup by type answers with the first that is still to be
    // done: Train here, and Energy once the chain is finished.
    EXPECT_EQ(Manager().GetTutorial<ScriptedTutorial>(), train.get());
    EXPECT_FALSE(iron->CanStart());
    EXPECT_TRUE(train->CanStart());
    EXPECT_FALSE(build->CanStart());
    EXPECT_TRUE(Manager().TutorialCanStart<ScriptedTutorial>());
    EXPECT_TRUE(Manager().CanAnyTutorialStart());
    EXPECT_FALSE(Manager().IsAllTutorialsComplete());

    EnterCurrentCity();
    // Entering starts Train and Energy. Train's completion starts Build and asks Energy again
    // while it is still queued, which adds a start but no run. Build's completion comes after
    // Energy has run, so that start adds a second run: five starts, four runs.
    Step(10);
    // The free tutorial is asked again at every completion, queued or not, and runs again each time it is not.
    EXPECT_THAT(_journal.ran, ElementsAre("Train", "Energy", "Build", "Energy"));
    EXPECT_THAT(_started, ElementsAre("Train", "Energy", "Build", "Energy", "Energy"));
    EXPECT_EQ(Manager().GetTutorial<ScriptedTutorial>(), energy.get());
    EXPECT_TRUE(Progress().TutorialState.IsTutorComplete("Build"));
    EXPECT_FALSE(Manager().IsAnyTutorialStarted());

    // A completion recorded elsewhere unlists nothing, yet lets the others try.
    train->Complete();
    Step(2);
    // The fifth run is Energy's, the one tutorial still incomplete.
    EXPECT_EQ(_journal.ran.size(), 5);
    energy->Complete();
    EXPECT_TRUE(Manager().IsAllTutorialsComplete());
    EXPECT_FALSE(Manager().CanAnyTutorialStart());
}

TEST_F(Tutorials, EveryBridgeBuiltIsCountedEvenWithNoTutorialLeft) {
    AddContent("Entities/Plain.json", R"({"$type": "EntityConfig", "components": []})");
    const services::AnalyticsDestinations offline{"", "", services::CreateLocalAttributionService(),
                                                  services::CreateLocalSocialEventsService()};
    Await(GameSession::AddManager<services::AnalyticsManager>(offline).Initialize());
    // Declared before the land so that it is destroyed after it, as the land's context is given
    // its address.
    adventure::EntityConfigRepository repository;
    adventure::ContextFixture land;
    land.context->SetEntityConfigRepository(&repository);
    // Makes an entity whose tags come from its map state alone, since the Plain config has no
    // components.
    const auto tagged = [&](std::string name, std::vector<std::string> tags) {
        const Handle<adventure::MapEntity> entity = SceneObject::Create(name)->AddComponent<adventure::MapEntity>();
        adventure::EntityMapState state;
        auto component = std::make_shared<adventure::TagsComponent>();
        component->Tags = std::move(tags);
        state.Components = {component};
        entity->Initialize(*land.context, Await(repository.LoadConfigAsync("Entities/Plain")), state);
        return entity;
    };
    const Handle<adventure::MapEntity> bridge = tagged("Bridge", {"TAG_road", "TAG_BRIDGE"});
    const Handle<adventure::MapEntity> rock = tagged("Rock", {"TAG_BRIDGE_state_1"});
    using enum adventure::EntityEvent::TypeId;
    // Two of the five events count: the first and the fourth, both Destroyed for the entity tagged
    // TAG_BRIDGE. Destroying comes too early, the rock's TAG_BRIDGE_state_1 merely begins with the
    // tag, and the last event carries no entity at all. The same bridge counts twice because
    // events are counted, not entities.
    for (const auto& [type, entity] : {std::pair{Destroyed, bridge},
                                       {Destroying, bridge},
                                       {Destroyed, rock},
                                       {Destroyed, bridge},
                                       {Destroyed, Handle<adventure::MapEntity>()}})
        GlobalEventManager::Publish(adventure::EntityEvent{type, entity});
    const auto sent = std::ranges::count_if(
        _log.Infos(), [](const std::string& line) { return line.starts_with("[analytics] tutorial_bridge_built"); });
    EXPECT_EQ(sent, 2);
}

// The quest book's tutorial in a city with a quest's reward waiting to be claimed.
class QuestBookTutorial : public Tutorials {
protected:
    QuestBookTutorial() {
        // The base fixture has passed the game's tutorials, this one among them, so it has to be
        // reopened before it can start.
        ReopenTutorCommand("5Quest").Execute();
        Manager().AddTutorial(std::make_shared<Tutorial5Quest>(), nullptr);
        EnterCurrentCity();
        Step(2);
        quests::QuestsModel& book =
            Required(GameSession::GetManager<city::CityCoresManager>().TryGetFirst()->QuestsModel());
        EXPECT_FALSE(book.SlotModels().empty());
        // Writes the stage straight into the state, which makes a reward wait without going
        // through the quest's own completion. The count checked below shows that the model reads
        // the changed state.
        auto& stages = const_cast<quests::QuestsState&>(book.ObserveContext().GetQuestsState()).Stage;
        stages.insert_or_assign(book.SlotModels().front()->Id(), quests::QuestStage::Completed);
        EXPECT_GT(book.ActiveCompletedQuestCount(), 0);
        // Drops the starts recorded while the city was entered, so each test sees only those it
        // causes.
        _started.clear();
    }
};

// It tries to start when a quest is done and whenever a screen closes, and not when one is made.
TEST_F(QuestBookTutorial, TriesAsAQuestIsDoneOrAScreenClosesNotAsOneIsMade) {
    const Handle<city::CityMainUI> main = GameSession::GetUiManager().TryGetUi<city::CityMainUI>();
    ASSERT_TRUE(main);
    // The events are published by hand with no Step between them, so each expectation shows what
    // the handlers did within that one Publish. The main screen itself stays open.
    GlobalEventManager::Publish(ui::UICreatedEvent{main.Get()});
    EXPECT_THAT(_started, testing::IsEmpty());
    GlobalEventManager::Publish(ui::UIClosedEvent{main.Get()});
    EXPECT_THAT(_started, ElementsAre("5Quest"));
    GlobalEventManager::Publish(quests::QuestCompletedEvent{"any"});
    EXPECT_THAT(_started, ElementsAre("5Quest", "5Quest"));
}

// Queued as the city is entered, and dropped because a tooltip of the land has begun to load before the queue could
// run it: the tooltip, once made, asks nothing, and the next screen to close starts it.
TEST_F(QuestBookTutorial, DroppedWhileATooltipOfTheLandLoadsItRunsAsTheNextScreenCloses) {
    ui::UiManager& ui = GameSession::GetUiManager();
    // Repeats the announcement of the current state to queue the tutorial again, now that a reward
    // is waiting. The start is recorded at once, but the queue has had no frame in which to run
    // it.
    GlobalEventManager::Publish(session::OnGameStateEnterFinishedEvent{GameSession::CurrentState(), nullptr});
    ASSERT_THAT(_started, ElementsAre("5Quest"));
    const Handle<SceneObject> land = SceneObject::Create("Land");
    Await(ui.CreateUiAsync<LandTooltipUI>({.PrefabKey = "Tooltip", .Parent = land}));
    Step(2);
    // Nothing counts as open now, so the way is free, yet the dropped start is not tried again by
    // itself: the list of starts has not grown.
    EXPECT_TRUE(ui.IsNoOpenedUI());
    EXPECT_THAT(_started, ElementsAre("5Quest"));
    EXPECT_FALSE(Manager().IsAnyTutorialStarted());

    // Closing the window supplies the event that makes the tutorial try again. The second start is
    // recorded immediately, and the steps after it give the queue time to run the script and show
    // its screen.
    Await(ui.GetOrCreateUiAsync<WindowUI>())->CloseUI();
    EXPECT_THAT(_started, ElementsAre("5Quest", "5Quest"));
    Step(2);
    EXPECT_TRUE(Manager().IsAnyTutorialStarted());
    EXPECT_TRUE(ui.IsUiShown<Tutorial5QuestUI>());
}

// Every run takes the camera, the main screen and the taps, and opens its window, then fails or waits for ever.
class TutorialsThatEndBadly : public Tutorials {
protected:
    // Answers with the first thing still held, so a failed expectation names it. A city or main
    // screen that no longer exists counts as given back, which lets the check be used after the
    // city is left.
    testing::AssertionResult IsAllGivenBack() const {
        const auto& ui = GameSession::GetUiManager();
        const auto* core = GameSession::GetManager<city::CityCoresManager>().TryGetFirst().Get();
        const auto main = ui.TryGetUi<city::CityMainUI>();
        if (!RestrictUtils::Manager().Get<IRestriction>().empty())
            return testing::AssertionFailure() << "a restriction is in force";
        if (core && !core->GetCamera()->IsInputEnabled())
            return testing::AssertionFailure() << "the camera is locked";
        if (main && !CanvasGroup::AllowsInteraction(main->Owner()))
            return testing::AssertionFailure() << "the main screen is locked";
        if (_journal.window)
            return testing::AssertionFailure() << "the window is open";
        return testing::AssertionSuccess();
    }
};

TEST_F(TutorialsThatEndBadly, GiveBackWhatTheyTookWhenTheyFail) {
    const auto tutorial = Add("Iron", nullptr, Ending::TakesEverythingThenFails);
    EnterCurrentCity();
    // Both halves are needed: before the script begins no tutorial is started either, so the
    // second half alone could hold at once.
    Await(WaitUntil([this] { return _journal.ran.size() == 1 && !Manager().IsAnyTutorialStarted(); }));
    Step(2);
    // Exactly one error is expected, so a failure that is logged twice, or leads to another, fails
    // the test.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("the target is gone")));
    EXPECT_TRUE(IsAllGivenBack());
    EXPECT_FALSE(tutorial->IsComplete());
    // A failure is not a completion, so the tutorial stays listed.
    EXPECT_EQ(Manager().GetTutorial<ScriptedTutorial>(), tutorial.get());
}

TEST_F(TutorialsThatEndBadly, AreCancelledAndGiveBackWhatTheyTookWhenTheCityIsLeft) {
    const auto tutorial = Add("Iron", nullptr, Ending::TakesEverythingThenWaits);
    EnterCurrentCity();
    Await(WaitUntil([this] { return static_cast<bool>(_journal.window); }));
    // Shows that the check does notice held things, which gives its later success a meaning.
    EXPECT_FALSE(IsAllGivenBack());

    GameSession::SetState(std::make_shared<AwayState>());
    Step(5);
    EXPECT_FALSE(Manager().IsAnyTutorialStarted());
    EXPECT_TRUE(IsAllGivenBack());
    EXPECT_FALSE(tutorial->IsComplete());

    // The same script runs again on the next visit.
    EnterCurrentCity();
    // The count of two rules out the first visit's run, and the window shows that the second run
    // has taken everything again.
    Await(WaitUntil([this] { return _journal.ran.size() == 2 && static_cast<bool>(_journal.window); }));
    EXPECT_FALSE(IsAllGivenBack());
}

// Every prefix of the first city's chain, with the opening's loot taken from the land or not, as a damaged or foreign
// record may hold it: once mended, the chain's next step never spends loot that is still on the land, where its veil
// would light a price that nobody can pay, nor waits to fetch loot that has gone. What the game does not know stays.
TEST(OpeningMend, NoPrefixOfTheChainLeavesItsNextStepWithoutItsMeans) {
    const std::vector<ListedTutorial> listed = GameTutorials();
    const std::vector<OpeningFetch> fetches = OpeningFetches(listed);
    ASSERT_EQ(fetches.size(), 2u);
    std::vector<std::string> chain;
    // Follows the chain in a single pass: the first entry without a requirement opens it, then
    // each entry that requires the last one found extends it. A(none), B(A), C(none), D(B) gives
    // A, B, D. An entry listed ahead of the one it requires would be missed.
    for (const ListedTutorial& entry : listed)
        if (chain.empty() ? !entry.required : entry.required && entry.required->ID() == chain.back())
            chain.emplace_back(entry.tutorial->ID());
    ASSERT_GT(chain.size(), 8u);

    // Runs from nothing done up to and including the whole chain, where there is no next step and
    // the two checks on it are skipped.
    for (size_t length = 0; length <= chain.size(); ++length) {
        for (const bool taken : {false, true}) {
            SCOPED_TRACE(fmt::format("{} done, loot {}", length, taken ? "taken" : "on the land"));
            TutorState record;
            for (size_t step = 0; step < length; ++step)
                record.Complete(chain[step]);
            record.Complete("Nope");
            // The lambda gives the same answer for both fetches, so loot taken from one and not
            // from the other is not tried here.
            const OpeningMend mend = MendOpening(fetches, record, [&](std::string_view) { return taken; });
            // The mend only lists ids; the test applies them to its record before looking for the
            // next step.
            for (const std::string& id : mend.Reopened)
                record.Reopen(id);
            for (const std::string& id : mend.Completed)
                record.Complete(id);

            const auto next =
                std::ranges::find_if(chain, [&](const std::string& id) { return !record.IsTutorComplete(id); });
            // If a prefix ends just before a Spend step and the loot is still on the land, the
            // mend must have moved the next step elsewhere. If it ends just before a Fetch whose
            // loot is gone, that fetch must have been recorded as done.
            for (const OpeningFetch& fetch : fetches) {
                if (next != chain.end() && *next == fetch.Spend)
                    EXPECT_TRUE(taken) << fetch.Spend << " would wait for " << fetch.Fetch << "'s loot";
                if (next != chain.end() && *next == fetch.Fetch)
                    EXPECT_FALSE(taken) << fetch.Fetch << " would look for loot that has gone";
            }
            // Only the fetches themselves are ever taken back or recorded.
            EXPECT_EQ(std::ranges::count_if(chain, [&](const std::string& id) { return record.IsTutorComplete(id); }) ==
                          int(length),
                      mend.Reopened.empty() && mend.Completed.empty());
            EXPECT_TRUE(record.IsTutorComplete("Nope"));
        }
    }
}

// A developer's panel in the window: its Skip is wired, and pressing it changes nothing of the running tutorial.
TEST_F(TutorialsThatEndBadly, ADevelopersSkipDoesNothing) {
    // Replaces the fixture's plain window, so it has to come before the script opens one.
    AddContent("WindowUI.json", R"({"Canvas": {}, "WindowUI": {},
        "children": [{"name": "Cheats", "include": "Widgets/Cheats/TutorialCheats"}]})");
    const auto iron = Add("Iron", nullptr, Ending::TakesEverythingThenWaits);
    // Wood is there as a witness: had Skip completed Iron, Wood could start and its id would
    // appear in the journal.
    const auto wood = Add("Wood", iron.get(), Ending::Completes);
    EnterCurrentCity();
    Await(WaitUntil([this] { return static_cast<bool>(_journal.window); }));
    Step(2);

    _journal.window->Owner().FindBelow("Skip")->GetComponent<ui::UniversalButton>()->Press();
    Step(4);
    EXPECT_FALSE(iron->IsComplete());
    EXPECT_FALSE(wood->IsComplete());
    EXPECT_FALSE(IsAllGivenBack()) << "the script still holds what it took";
    EXPECT_THAT(_journal.ran, ElementsAre("Iron"));
    EXPECT_TRUE(GameSession::GetManager<TutorialActionQueueManager>().HasCurrentAction());
}

} // namespace
} // namespace ember::tutorial
