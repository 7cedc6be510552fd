/*
 * Runs advisor steps, alone or in sequences, against a simulated city and its map, and checks both
 * the answer of a run and what it leaves behind: camera position, open windows, markers,
 * notifications and log lines. A sequence is a list of factories, so steps made can be told apart
 * from steps run. City tests enter the city before they focus or highlight anything in it; map
 * tests call StartAdventure, which enters the city itself and then places two tagged entities.
 * Await gives a task's result, while Step and StepSeconds let time pass for effects that are read
 * afterwards.
 */
#include "advisor/AdvisorActions.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/markers/MarkersController.h"
#include "adventure/ui/notifications/NotificationsController.h"
#include "adventure/ui/search/SearchManager.h"
#include "advisor/AdvisorHighlights.h"
#include "advisor/RequirementUtils.h"
#include "base/Files.h"
#include "city/config/BuildingConfig.h"
#include "city/economy/CityPrices.h"
#include "city/economy/CityRequirements.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoreTest.h"
#include "city/screens/building/BuildingScreenEvents.h"
#include "city/screens/building/BuildingUI.h"
#include "city/screens/building/ConstructionUI.h"
#include "city/simulation/SimulationRequirements.h"
#include "city/view/BuildingView.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/AsyncTaskExtensions.h"
#include "quests/QuestsModel.h"
#include "session/AssetHelper.h"
#include "tutorial/MapTutorialFixture.h"
#include "ui/UiManager.h"
#include "ui/widgets/HighlightFrameView.h"

namespace ember::advisor {
namespace {

// A step that waits, or gives the answer it is told.
struct Hint final : AdvisorActionBase {
    // The counter is borrowed from the fixture, so a hint must not outlive the test that counts
    // it.
    Hint(bool answer, int* runs) : Answer(answer), Runs(runs) {}
    Task<bool> Execute(CancellationToken token) override {
        // Counted before the first suspension, so a run that is cancelled during the delay is
        // counted too.
        ++*Runs;
        // The delay keeps the step pending long enough for another run to start meanwhile, and the
        // token lets a cancellation reach it here, before the answer.
        co_await Delay(0.5f, token);
        co_return Answer;
    }
    bool Answer;
    int* Runs;
};

// Keeps two counters because a step can be made without being run; comparing them shows where a
// sequence stopped.
class AdvisorTest : public city::CityCoreTest {
protected:
    static AdvisorManager& Advisor() { return session::GameSession::GetManager<AdvisorManager>(); }
    // Gives one factory per answer and makes no step itself. Each factory copies its answer, since
    // the loop variable is gone when the manager calls it, and holds the fixture's address, so the
    // sequence must not outlive the test.
    AdvisorSequence Steps(std::initializer_list<bool> answers) {
        AdvisorSequence steps;
        for (const bool answer : answers)
            steps.push_back([this, answer] {
                ++_made;
                return std::make_shared<Hint>(answer, &_runs);
            });
        return steps;
    }
    int _made = 0;
    int _runs = 0;
};

// An empty sequence counts as done. With true, false, true the first two steps are made and run,
// the false ends the run, and the third factory is not called, so both counters stand at 2.
TEST_F(AdvisorTest, AStepThatIsNotDoneStopsTheRunBeforeTheNextIsEvenMade) {
    EXPECT_TRUE(Await(Advisor().Execute(AdvisorSequence{})));
    EXPECT_FALSE(Await(Advisor().Execute(Steps({true, false, true}))));
    EXPECT_EQ(_made, 2);
    EXPECT_EQ(_runs, 2);
}

TEST_F(AdvisorTest, ARunCancelledByANewerOneOrByItsCallerIsNotDoneAndSaysSo) {
    const std::vector<std::string> cancelled{"Some advisor was cancelled by other advisor start"};
    const Task<bool> first = Advisor().Execute(Steps({true, true}));
    // Lets the first run get under way before the second one starts and takes over.
    Step();
    const Task<bool> second = Advisor().Execute(Steps({true}));
    EXPECT_FALSE(Await(first));
    EXPECT_TRUE(Await(second));
    EXPECT_EQ(_log.Warnings(), cancelled) << "only the run taken over";
    // One for the first step of the run taken over and one for the newer run; the second step of
    // the old run is never reached.
    EXPECT_EQ(_runs, 2);

    // Once both have ended nothing is left running: a new run is not cut short by an old one.
    EXPECT_TRUE(Await(Advisor().Execute(Steps({true}))));
    EXPECT_EQ(_log.Warnings(), cancelled);

    const CancellationSource caller;
    // The token is already cancelled when the run begins, yet its first step is still made: one
    // step from each of the three runs above and one here give the 4 checked below.
    caller.Cancel();
    EXPECT_FALSE(Await(Advisor().Execute(Steps({true, true}), caller.Token())));
    EXPECT_EQ(_log.Warnings().size(), 2u);
    EXPECT_EQ(_log.Warnings().back(), cancelled.front());
    EXPECT_EQ(_made, 4) << "the caller's cancelled run ends at its first step";
}

TEST_F(AdvisorTest, FocusingABuildingOpensItsWindowAndAnUnloadedCityIsNotDone) {
    EnterCity();
    AdvisorFocusBuilding focus("city1", &test::Fixture<city::BuildingConfig>("Sawmill"), true, 0, 0.5f);
    EXPECT_TRUE(Await(focus.Execute({})));
    EXPECT_TRUE(session::GameSession::GetUiManager().IsUIOpened<city::BuildingUI>());
    // The building id is a good one, but city2 is not the city that was entered, and that alone
    // makes the answer false.
    AdvisorFocusBuilding elsewhere("city2", std::string("sawmill"), true, 0, 0.5f);
    EXPECT_FALSE(Await(elsewhere.Execute({})));
    AdvisorFocusBuilding nothing("city1", std::string(), true, 0, 0.5f);
    EXPECT_FALSE(Await(nothing.Execute({})));
}

// A requirement leads where it can be met: to a building of the structure that it names, with its window left shut,
// or along its quest's own way; another kind leads nowhere.
TEST_F(AdvisorTest, ARequirementLeadsToItsBuildingOrAlongItsQuestsWay) {
    EnterCity();
    const city::BuildingConfig& sawmill = test::Fixture<city::BuildingConfig>("Sawmill");
    // The requirement names a structure and a level but no building, so the action has to find a
    // building of that structure by itself.
    const city::RequirementHasBuildingWithLevel level(*sawmill.Structure(), 2);
    AdvisorSequence toSawmill = RequirementUtils::GetAdvisorActions(*Core(), &level);
    ASSERT_EQ(toSawmill.size(), 1u);
    EXPECT_TRUE(Await(Advisor().Execute(std::move(toSawmill))));
    // Gives the camera time to settle before its position is compared.
    StepSeconds(1);
    const Vec3 camera = Core()->GetCamera()->Owner().Position();
    const Vec3 building = Core()->GetBuildingView(sawmill.Guid())->Owner().Position();
    // Only x and z are compared, because the camera stands above the ground and its height would
    // spoil the distance.
    EXPECT_LT(glm::distance(Vec2(camera.x, camera.z), Vec2(building.x, building.z)), 0.5f);
    EXPECT_FALSE(session::GameSession::GetUiManager().IsUIOpened<city::BuildingUI>());

    const city::RequirementQuestActive quest("light-the-fire");
    EXPECT_EQ(RequirementUtils::GetAdvisorActions(*Core(), &quest).size(),
              Core()->QuestsModel()->GetQuestAdvisorActions("light-the-fire").size());
    // Without this check the sizes above would also agree if both lists were empty.
    EXPECT_FALSE(RequirementUtils::GetAdvisorActions(*Core(), &quest).empty());
    const city::RequirementQuestCompleted unknown("no-such-quest");
    EXPECT_TRUE(RequirementUtils::GetAdvisorActions(*Core(), &unknown).empty());
    const city::RequirementCityUnlocked other;
    EXPECT_TRUE(RequirementUtils::GetAdvisorActions(*Core(), &other).empty());
    // A null requirement is allowed and leads nowhere, like a kind that has no way to show.
    EXPECT_TRUE(RequirementUtils::GetAdvisorActions(*Core(), nullptr).empty());
}

// Leaves a mark of how far it got, then fails.
struct Breaks final : AdvisorActionBase {
    // Tag and DebugLog are filled in before the step runs, so they are there to be reported when
    // Execute fails.
    Breaks() {
        Tag = "Broken";
        DebugLog.emplace("UI,");
    }
    Task<bool> Execute(CancellationToken /*token*/) override {
        throw InvalidOperationError("the window has gone");
        // Never reached, but a co_return is what makes this function a coroutine. Without it the
        // exception would leave Execute at the call instead of being carried by the task.
        co_return true;
    }
};

// The exception does not reach the caller: the run answers false and the step's tag and log text
// go into the error line. The step is passed by itself here, not within a sequence.
TEST_F(AdvisorTest, AFailureNamesItsStepAndHowFarItGot) {
    EXPECT_FALSE(Await(Advisor().Execute(std::make_shared<Breaks>())));
    EXPECT_THAT(_log.TakeErrors(), testing::Contains(testing::HasSubstr("AdvisorTag:Broken Log:UI,")));
}

// Counts events for as long as it lives. It subscribes by reference, so the destructor has to
// unsubscribe, or the manager would be left with a dangling subscriber.
struct Productions final : ISubscriber<BuildingProductionHighlightedEvent> {
    Productions() { GlobalEventManager::Subscribe(*this); }
    ~Productions() override { GlobalEventManager::Unsubscribe(*this); }
    void OnEvent(const BuildingProductionHighlightedEvent& /*event*/) override { ++count; }
    int count = 0;
};

TEST_F(AdvisorTest, AFrameWaitsHalfASecondForItsWindowAndSaysWhenItFramedProduction) {
    EnterCity();
    Productions productions;
    const double start = Time().UnscaledNow();
    // No building window is open yet, so the step waits for one in vain, answers false and sends
    // no event.
    EXPECT_FALSE(Await(Advisor().Execute(std::make_shared<AdvisorHighlightBuildingProduction>(1.f))));
    EXPECT_GE(Time().UnscaledNow() - start, 0.5);
    EXPECT_EQ(productions.count, 0);

    // The order matters: the focus opens the window in which the two highlights then find what
    // they frame.
    AdvisorSequence steps{
        [] { return std::make_shared<AdvisorFocusBuilding>("city1", std::string("sawmill"), true, 0, 0.5f); },
        [] { return std::make_shared<AdvisorHighlightBuildingProduction>(1.f); },
        [] { return std::make_shared<AdvisorHighlightCitizenAssign>(1.f); }};
    EXPECT_TRUE(Await(Advisor().Execute(std::move(steps))));
    EXPECT_EQ(productions.count, 1);
    // Two highlights have run, yet just one frame is found under the window.
    EXPECT_EQ(session::GameSession::GetUiManager()
                  .TryGetUi<city::BuildingUI>()
                  ->Owner()
                  .GetComponentsInChildren<ui::HighlightFrameView>()
                  .size(),
              1u);
}

// The first city with its adventure running and two tagged entities on either side of it.
class AdvisorMapTest : public tutorial::MapTutorials {
protected:
    // The config must exist before StartAdventure places entities made from it. It needs no
    // components, since the tests use only tags, positions and the flags set on the entity.
    AdvisorMapTest() { AddContent("Entities/Rock.json", R"({"$type": "EntityConfig", "components": []})"); }

    // The city has to be entered before the adventure starts, and the adventure must run before
    // anything can be placed. The entities stand at x -6 and 6, so the camera's x alone tells
    // which one was framed.
    void StartAdventure() {
        EnterCity();
        MapTutorials::StartAdventure();
        Place(1, "TAG_west", "Entities/Rock", Vec3(-6, 0, 0));
        Place(2, "TAG_east", "Entities/Rock", Vec3(6, 0, 0));
    }

    static float CameraX() { return Core()->GetCamera()->Owner().Position().x; }
    // Makes one selector for each tag, so the order of the tags is the order of preference:
    // TAG_none, TAG_east gives two selectors, the second tried when the first finds nothing. The
    // list is taken by value so that its strings can be moved out.
    static std::vector<adventure::TagSelector> Selectors(std::vector<std::string> tags) {
        std::vector<adventure::TagSelector> selectors;
        for (std::string& tag : tags)
            selectors.emplace_back(std::vector<std::string>{std::move(tag)});
        return selectors;
    }
};

TEST_F(AdvisorMapTest, AFocusByTagsGoesToTheFirstSelectorThatFindsAnEntity) {
    StartAdventure();
    const float start = CameraX();
    // TAG_none finds nothing, so the second selector decides and the camera moves towards x 6.
    AdvisorFocusAdventureTag east("city1", Selectors({"TAG_none", "TAG_east"}), true, true, 0, 0.5f);
    EXPECT_TRUE(Await(east.Execute({})));
    StepSeconds(0.2f);
    const float atEast = CameraX();
    EXPECT_GT(atEast, start);

    // Both selectors match now, and the first wins. The camera is already in the east, so a wrong
    // choice would not bring its x below atEast.
    AdvisorFocusAdventureTag west("city1", Selectors({"TAG_west", "TAG_east"}), false, false, 30, 0.5f);
    EXPECT_TRUE(Await(west.Execute({})));
    StepSeconds(0.2f);
    EXPECT_LT(CameraX(), atEast);
}

// Of the entities with the tag, the first is framed wherever it stands, in the fog or out of reach; the open one after
// it is not looked at.
TEST_F(AdvisorMapTest, AFocusByTagsGoesToTheFirstEntityOfTheTagWhereverItStands) {
    StartAdventure();
    const auto place = [this](int id, float x, bool inFog, bool reachable) {
        adventure::MapEntity& entity = Place(id, "TAG_pine", "Entities/Rock", Vec3(x, 0, 0));
        entity.SetInFog(inFog);
        entity.SetIsReachable(reachable);
    };
    // Entity 3 stands in the west and 5 in the east, both with the same tag, so an x below the
    // start can only come from choosing 3.
    place(3, -6, true, false);
    place(5, 6, false, true);
    const float start = CameraX();
    EXPECT_TRUE(Await(AdvisorFocusAdventureTag("city1", Selectors({"TAG_pine"}), true, true, 0, 0.5f).Execute({})));
    StepSeconds(0.2f);
    EXPECT_LT(CameraX(), start) << "to the first pine, in the fog to the west";
}

// A cutscene frames an entity of the land by its tags through the advisor, and its skip ends the move early.
TEST_F(AdvisorMapTest, ACutsceneFramesTheLandsEntitiesByTheirTags) {
    AddContent("Look.json", R"({"$type": "CutsceneConfig", "steps": [
        {"$type": "StepConfigHighlightAdventure", "tagSelector": {"include": ["TAG_west"]}},
        {"$type": "StepConfigFocusOnAdventure", "tagSelector": {"include": ["TAG_east"]}, "duration": 1}]})");
    StartAdventure();
    const float start = CameraX();
    const auto look = std::make_shared<cutscenes::CutsceneQueueAction>(
        Await(session::AssetHelper::LoadAssetAsync<cutscenes::CutsceneConfig>("Look", {})));
    Task<> played = look->Execute();
    // Stepping for a fixed time instead of awaiting makes a cutscene that does not end show up as
    // a pending task.
    StepSeconds(2.5f);
    EXPECT_FALSE(played.IsPending());
    // The western entity is highlighted first, so a camera east of its start shows that the focus
    // step moved it.
    EXPECT_GT(CameraX(), start);
}

TEST_F(AdvisorMapTest, MapStepsAreNotDoneWithoutTheirCityOrWhatTheyLookFor) {
    StartAdventure();
    // The first three cases differ in one thing each from a focus that works: no selector at all,
    // a tag that no entity has, and a city that is not loaded.
    EXPECT_FALSE(Await(AdvisorFocusAdventureTag("city1", Selectors({}), true, true, 0, 0.5f).Execute({})));
    EXPECT_FALSE(Await(AdvisorFocusAdventureTag("city1", Selectors({"TAG_none"}), true, true, 0, 0.5f).Execute({})));
    EXPECT_FALSE(Await(AdvisorFocusAdventureTag("city2", Selectors({"TAG_east"}), true, true, 0, 0.5f).Execute({})));
    EXPECT_FALSE(Await(AdvisorFocusAdventure("city2").Execute({})));
    EXPECT_FALSE(Await(AdvisorFocusAdventureLowFogId("city2", 1).Execute({})));
    // Having no selector is a failure, whereas a selector that matches nothing still counts as
    // done when marking.
    EXPECT_FALSE(Await(AdvisorHighlightAdventureTag("city1", std::nullopt, true, true).Execute({})));
    EXPECT_FALSE(
        Await(AdvisorHighlightAdventureTag("city2", adventure::TagSelector({"TAG_east"}), true, true).Execute({})));

    // With nothing ready and no map to look into, they still take their time and are done.
    const double start = Time().Now();
    EXPECT_TRUE(Await(AdvisorFocusAdventure("city1").Execute({})));
    EXPECT_TRUE(Await(AdvisorFocusAdventureLowFogId("city1", 300).Execute({})));
    // The bound is for both steps together, in game time.
    EXPECT_GE(Time().Now() - start, 1.0);
}

TEST_F(AdvisorMapTest, MarkingByTagLeavesTheCameraWhereItIsAndIsDoneAlsoWhenNothingMatches) {
    StartAdventure();
    const float start = CameraX();
    EXPECT_TRUE(
        Await(AdvisorHighlightAdventureTag("city1", adventure::TagSelector({"TAG_east"}), true, true).Execute({})));
    EXPECT_TRUE(
        Await(AdvisorHighlightAdventureTag("city1", adventure::TagSelector({"TAG_none"}), true, true).Execute({})));
    // Leaves time for a camera move to show, had either step started one.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(CameraX(), start);
}

// The arrow stands over the building for the markers' usual time, and only when asked for; a building that the city
// does not show gets none, and the step is done all the same.
TEST_F(AdvisorMapTest, ABuildingsFocusPointsAtItOnlyWhenAskedAndForAWhile) {
    StartAdventure();
    const adventure::MarkersController& markers = Required(_adventure->Context().MarkersController());
    const std::string sawmill = "sawmill";
    EXPECT_TRUE(Await(AdvisorFocusBuilding("city1", sawmill, false, 0, 0.5f).Execute({})));
    EXPECT_FALSE(markers.IsShown(sawmill));
    // The ease is spelled out only to reach the last argument, which asks for the arrow; the step
    // is otherwise the same as the one above.
    EXPECT_TRUE(Await(AdvisorFocusBuilding("city1", sawmill, false, 0, 0.5f, Ease::Unset, true).Execute({})));
    EXPECT_TRUE(markers.IsShown(sawmill));
    // Outlasts the marker's time, so it has to go away by itself, without another step.
    StepSeconds(15);
    EXPECT_FALSE(markers.IsShown(sawmill));
    EXPECT_TRUE(
        Await(AdvisorFocusBuilding("city1", std::string("nowhere"), false, 0, 0.5f, Ease::Unset, true).Execute({})));
    EXPECT_FALSE(markers.IsShown(std::string("nowhere")));
}

// Keeps the focus requests that close the panels.
struct HintFocusInbox final : ISubscriber<city::HintFocusEvent> {
    // Keeps the flag of each request in order of arrival, so the length of the list tells how many
    // came and its content which way they asked for.
    HintFocusInbox() { GlobalEventManager::Subscribe(*this); }
    ~HintFocusInbox() override { GlobalEventManager::Unsubscribe(*this); }
    void OnEvent(const city::HintFocusEvent& event) override { Immediate.push_back(event.Immediate); }
    std::vector<bool> Immediate;
};

// A maker of the city that is built, or may be built, is shown by the advisor: the panels close at once, then its
// window, or its site's, opens with no arrow. Anything else is looked for on the map, the panels closing as they do;
// what the map does not give is told by the resource's own hint, or for an item by the generic text, and for a
// resource that the city does not know by nothing. A request that comes while one runs is dropped.
TEST_F(AdvisorMapTest, ASearchShowsTheMakerOnlyWhenItMayStandAndElseTellsWhatWasNotFound) {
    // The kitchen, which makes meals, is not built and waits for what cannot come.
    std::string kitchen = ReadFile("tests/content/Fixture/Kitchen.json");
    // The 15 characters replaced are exactly the text searched for. If the fixture words it
    // differently, find gives npos and replace throws, so the edit cannot be missed silently.
    kitchen.replace(kitchen.find(R"("startLevel": 1)"), 15, R"("startLevel": 0)");
    // A length of 0 inserts the requirement in front of the match and removes nothing.
    kitchen.replace(kitchen.find(R"("levelUpDuration": 5,)"), 0,
                    R"("requirements": [{"$type": "RequirementDISABLED"}], )");
    AddContent("Fixture/Kitchen.json", kitchen);
    // The lodge, which hunts meat, is not built but may be.
    std::string lodge = ReadFile("tests/content/Fixture/Lodge.json");
    lodge.replace(lodge.find(R"("startLevel": 1)"), 15, R"("startLevel": 0)");
    AddContent("Fixture/Lodge.json", lodge);
    // The changed files have to be in place before the city is entered, so that its buildings
    // start from them.
    StartAdventure();
    adventure::SearchManager& search = Required(_adventure->Context().SearchManager());
    const adventure::NotificationsController& notifications = Required(_adventure->Context().NotificationsController());
    const adventure::MarkersController& markers = Required(_adventure->Context().MarkersController());
    const auto resource = [](std::string guid) {
        return std::make_shared<city::CityResourceCountPrice>("", std::move(guid), 0);
    };
    // True for a building that stands or whose global requirements are met, the two cases in which
    // a search should show the maker. The city must know the building, as the view model is not
    // checked for null.
    const auto state = [](std::string_view building) {
        const auto viewModel = Core()->ViewModel().GetBuilding(building);
        return viewModel->Has(city::BuildingState::Built) ||
               viewModel->Has(city::BuildingState::LevelUpGlobalRequirementsSatisfied);
    };
    // Confirms the starting point that the cases rely on, including the edits to the kitchen and
    // the lodge above.
    ASSERT_TRUE(state("sawmill"));
    ASSERT_FALSE(state("kitchen"));
    ASSERT_FALSE(Core()->ViewModel().GetBuilding("lodge")->Has(city::BuildingState::Built));

    // Here immediate is the flag expected in the single focus request, windowOpens stands for
    // either window, and told is the notification's text, with nullopt meaning that none may be
    // showing.
    const struct {
        const char* name;
        std::shared_ptr<const city::ICityPrice> price;
        bool immediate, windowOpens;
        std::optional<std::string> told;
    } cases[] = {
        {"wood, made by the sawmill", resource("wood"), true, true, std::nullopt},
        {"meat, hunted by a lodge that may be built", resource("meat"), true, true, std::nullopt},
        {"a meal, made by a kitchen not yet buildable", resource("meal"), false, false,
         localization::LocaleData(Core()->ViewModel().GetResource("meal")->HintTextId()).GetLocalizedText()},
        {"an item", std::make_shared<city::CityItemPrice>(std::make_shared<session::Price>(session::ItemId::Gem, 0)),
         false, false, localization::LocaleData("CityResource.not_found").GetLocalizedText()},
        {"a resource the city does not know", resource("nothing"), false, false, std::nullopt},
    };
    for (const auto& [name, price, immediate, windowOpens, told] : cases) {
        // Closing the windows and waiting keeps one case from leaking into the next: the unknown
        // resource expects no notification, and the item before it has just raised one.
        session::GameSession::GetUiManager().CloseAllOpenedUI();
        StepSeconds(4);
        // Made anew after the wait, so it holds only the requests of this case.
        HintFocusInbox focus;
        search.SearchResource(price, Vec3(0));
        // The second request comes while the first is still running. Were it served, the meal
        // would add a false to the list, which must hold a single true.
        if (immediate)
            search.SearchResource(resource("meal"), Vec3(0));
        StepSeconds(1);
        EXPECT_EQ(focus.Immediate, std::vector<bool>{immediate}) << name << ": one request at a time";
        EXPECT_FALSE(search.IsSearching()) << name;
        const ui::UiManager& screens = session::GameSession::GetUiManager();
        // A standing maker opens its building window and one that may be built opens its
        // construction window, so either counts.
        EXPECT_EQ(screens.IsUIOpened<city::BuildingUI>() || screens.IsUIOpened<city::ConstructionUI>(), windowOpens)
            << name;
        EXPECT_FALSE(markers.IsShown(std::string("sawmill"))) << name << ": no arrow";
        if (told) {
            ASSERT_TRUE(notifications.Active()) << name;
            ASSERT_TRUE(notifications.Active()->LocaleData) << name;
            EXPECT_EQ(notifications.Active()->LocaleData->GetLocalizedText(), *told) << name;
        } else {
            EXPECT_FALSE(notifications.Active()) << name;
        }
    }
}

} // namespace
} // namespace ember::advisor
