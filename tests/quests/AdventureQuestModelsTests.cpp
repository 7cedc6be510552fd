/*
 * Plays quests whose tasks and actions reach into the adventure: felling tagged entities, lifting
 * fog, spending energy, and showing arrows and tooltips. Each test supplies its quest board and
 * assets as text content before entering the city, since the board has to be in place by then.
 * Tests that need the adventure then start it. Quests are driven by published global events, by
 * commands or through the quest book, and the outcome is read from the slot models, the quest
 * stages, the saved record and the log. Deferred actions are checked through the list kept in the
 * save, across restarts and failures.
 */
#include "quests/AdventureQuestModels.h"

#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureManager.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/markers/MarkersController.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "advisor/AdvisorManager.h"
#include "base/Files.h"
#include "city/root/WorldEntity.h"
#include "city/screens/popups/FadingPopups.h"
#include "city/view/CameraController.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "quests/QuestActions.h"
#include "quests/QuestBookTest.h"
#include "session/AssetHelper.h"

#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "session/AssetHelper.h"
#include "tutorial/MapTutorialFixture.h"

#include <climits>

namespace ember::quests {
namespace {

using adventure::EntityEvent;

// Builds one entry for a board's list. Doubled braces are literal ones to fmt, while the two
// single pairs take the id and the task. The task goes in as raw JSON, so it must be a complete
// object, and the id is not escaped. Callers pass the result as an argument to another format
// call, never as its pattern, so its single braces are not parsed again.
std::string Quest(std::string_view id, std::string_view task) {
    return fmt::format(
        R"({{"id": "{}", "type": "Main", "task": {}, "reward": {{"$type": "RewardItem", "itemId": "Gem", "count": 5}}}})",
        id, task);
}

// The first city with its adventure running, and trees on its map that the test plants and fells.
class AdventureQuestTest : public QuestBookTest {
protected:
    // With the city's camera once the city has been entered.
    void StartAdventure() {
        const Handle<city::CityCore> core = Core();
        _adventure.emplace(_state, _config, core ? core->GetCamera().Get() : nullptr, nullptr, _observer, "city1");
        Await(_adventure->InitializeAsync());
        // The fixture's city has no land round it: the quests meet the adventure's tags and events alone.
        EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Not found AdventureMap")));
    }

    // The city's scene lays out a land with the high-fog zone 4, which the city itself leaves unplayed.
    void LayALandWithZone4() {
        // One row of two cells, matching the size given first. Like all added content, it has to
        // be there before the city is entered.
        AddContent("Land.map", "size 2 1\norigin 0 0 0\ncity 0.5 0 0.5 radius 1 far 2\nsafe 0 0\nground . 1\n"
                               "high 4 = 1\nland\n..\n");
        std::string scene = ReadFile("tests/content/Fixture/Scene.json");
        const std::string children = R"("children": [)";
        // The new child goes in directly behind the opening bracket of the first children list.
        // Its trailing comma joins it to the child that stood first, so the scene must contain
        // exactly this text and the list must already have an entry.
        AddContent("Fixture/Scene.json",
                   scene.insert(scene.find(children) + children.size(),
                                R"({"name": "Land", "active": false, "AdventureMap": {"grid": "Land"}},)"));
    }

    // Dereferences the optional, so StartAdventure must have run first; the same holds for Plant
    // and Fell, which both come here.
    adventure::TagsController& Tags() const { return *_adventure->Context().MapEntitiesTags(); }

    // Makes an entity that carries the given string as its single tag; a list in one string would
    // not be split. The test must have added Entities/Tree.json beforehand. No Created event is
    // published, so a test that wants quests to hear of the new tree publishes one itself.
    adventure::MapEntity& Plant(int id, std::string tags = "TAG_tree") {
        const Handle<adventure::MapEntity> entity = SceneObject::Create("Tree")->AddComponent<adventure::MapEntity>();
        // Planted before the city is entered, it must outlive the loading of the city's scene.
        Scenes().KeepAcrossLoads(entity->Owner());
        adventure::EntityMapState state;
        auto tagged = std::make_shared<adventure::TagsComponent>();
        tagged->Tags = {std::move(tags)};
        // The tag arrives through the saved state, as the tests' tree configuration has no
        // components of its own.
        state.Components = {tagged};
        entity->Initialize(EntityContext(), Await(_repository.LoadConfigAsync("Entities/Tree")), state);
        entity->SetInstanceId(id);
        // Registered last, once the entity has both its tags and its id.
        Tags().Register(*entity);
        _trees.push_back(entity);
        return *entity;
    }
    // Takes the tree out of the tags before announcing its removal, so whatever looks the tags up
    // on that event no longer finds it. The entity is not destroyed: the pointer in the event
    // stays valid, and the tree keeps its place in _trees.
    void Fell(adventure::MapEntity& tree) {
        Tags().Unregister(tree);
        GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Removed, &tree});
    }
    // Makes the quest in the slot look at its task now instead of waiting for an event. An empty
    // slot index or a model that is no chain item throws, which fails the test.
    static void Check(int slot = 0) { dynamic_cast<IQuestChainItem&>(*Book().SlotModels().at(slot)).CheckComplete(); }
    static const IQuestModel& Slot(int slot = 0) { return *Book().SlotModels().at(slot); }

    // These three are handed to the manager and declared ahead of it: members are destroyed in
    // reverse order, so the adventure goes before what it was built from.
    adventure::AdventureState _state;
    adventure::AdventureRuntimeConfig _config;
    adventure::CitizensObserver _observer;
    std::optional<adventure::AdventureManager> _adventure;
    adventure::EntityConfigRepository _repository;
    // The adventure that the entities made here belong to, with the repository their configurations come from.
    adventure::ContextFixture _entityContext;
    // Sets the repository on each call, so no test has to prepare the context before its first
    // Plant. The context is declared after the repository it points to and is therefore destroyed
    // first.
    const adventure::IAdventureContext& EntityContext() {
        _entityContext.context->SetEntityConfigRepository(&_repository);
        return *_entityContext.context;
    }
    // In order of planting, whatever the ids: _trees[1] is the second one planted. Felled trees
    // stay in the list.
    std::vector<Handle<adventure::MapEntity>> _trees;
};

// Two items under one quest, each with its own count. Both must be met, and the shown total is
// their sum, 2 + 1 = 3.
constexpr char FellTrees[] = R"({"$type": "QuestTaskAdventureDestroyByTag", "taskItems": [
    {"id": "trees", "count": 2, "tagSelector": {"include": ["TAG_tree"]}},
    {"id": "firs", "count": 1, "tagSelector": {"include": ["TAG_fir"]}}]})";

TEST_F(AdventureQuestTest, FellingCountsFromTheFirstLookAndOnlyWhatGoes) {
    AddContent("Entities/Tree.json", R"({"$type": "EntityConfig", "components": []})");
    UseBoard(fmt::format(R"("main": [{}])", Quest("fell", FellTrees)));
    EnterCity();
    Check();
    EXPECT_FALSE(Quests().Data.contains("fell")) << "without the map nothing is seen, not even a baseline";

    StartAdventure();
    adventure::MapEntity& first = Plant(1);
    Plant(2, "TAG_fir");
    Fell(first);
    EXPECT_EQ(Slot().Progress(), 0) << "what went before the first look does not count";

    adventure::MapEntity& late = Plant(3);
    // Registered without a Created event of its own, yet its felling counts further down: the
    // event published for the other tree is enough.
    adventure::MapEntity& later = Plant(4);
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Created, &late});
    EXPECT_EQ(dynamic_cast<const IQuestDoubleValueProgress&>(Slot()).First(), "0") << "coming is no going";
    Fell(late);
    EXPECT_EQ(dynamic_cast<const IQuestDoubleValueProgress&>(Slot()).First(), "1");
    EXPECT_EQ(StageOf("fell"), QuestStage::Activated);

    // The fir, planted second. Its item needs only one, but the trees' item stands at 1 of 2, so
    // the quest stays active.
    Fell(*_trees[1]);
    EXPECT_EQ(StageOf("fell"), QuestStage::Activated) << "the fir's item is done, the trees' is not";
    Fell(later);
    EXPECT_EQ(StageOf("fell"), QuestStage::Completed);
    EXPECT_FLOAT_EQ(Slot().Progress(), 1);
    EXPECT_EQ(dynamic_cast<const IQuestDoubleValueProgress&>(Slot()).Second(), "3");

    // The record survives a restart in the save.
    RestartGame();
    const auto stored = Quests().TryGetData<AdventureDestroyByTagItemData>("fell", "trees");
    ASSERT_TRUE(stored);
    // Three trees were felled in all, but the first went before the baseline was taken, which
    // leaves 2.
    EXPECT_EQ(stored->RemovedCount, 2);
}

// A save is outside input: a count saved at the top of its range stays there as more go, and one below nothing counts
// as nothing, so that neither wraps round.
TEST_F(AdventureQuestTest, ACountSavedAtTheEdgeOfItsRangeNeitherWrapsNorCountsBelowNothing) {
    AddContent("Entities/Tree.json", R"({"$type": "EntityConfig", "components": []})");
    UseBoard(fmt::format(R"("main": [{}])", Quest("fell", FellTrees)));
    EnterCity();
    StartAdventure();
    adventure::MapEntity& tree = Plant(1);
    adventure::MapEntity& fir = Plant(2, "TAG_fir");
    Plant(3, "TAG_fir");
    // The first look, which gives both items a record. The loop below dereferences those records,
    // and without the map running and a look taken there would be none.
    Check();
    for (const auto& [item, count] : {std::pair{"trees", INT64_MAX}, std::pair{"firs", INT64_MIN}}) {
        // Starts from a copy of the stored record and changes the count alone, so whatever else
        // the item remembers stays as the first look left it.
        AdventureDestroyByTagItemData saved = *Quests().TryGetData<AdventureDestroyByTagItemData>("fell", item);
        saved.RemovedCount = count;
        QuestIncrementCommand("city1", "fell", QuestModelAdventureDestroyByTag::ItemDataIncrementer(item, saved))
            .Execute();
    }
    const auto& progress = dynamic_cast<const IQuestDoubleValueProgress&>(Slot());
    // The trees' huge count is capped at the 2 their item needs, and the firs' negative one adds
    // 0, so the sum shows 2.
    EXPECT_EQ(progress.First(), "2");
    Fell(tree);
    // One more on top of INT64_MAX would overflow, so the count has to stay where it is.
    EXPECT_EQ(Quests().TryGetData<AdventureDestroyByTagItemData>("fell", "trees")->RemovedCount, INT64_MAX);
    EXPECT_EQ(progress.First(), "2");
    Fell(fir);
    // One more than INT64_MIN is still far below zero, so the firs go on adding nothing.
    EXPECT_EQ(progress.First(), "2");
    EXPECT_EQ(StageOf("fell"), QuestStage::Activated) << "the firs' count still stands below nothing";
}

// Go on a quest of the land brings the camera to what it asks for, and fails where the land has none of it.
TEST_F(AdventureQuestTest, GoFramesWhatTheQuestAsksForOnTheLand) {
    AddContent("Entities/Tree.json", R"({"$type": "EntityConfig", "components": []})");
    UseBoard(fmt::format(R"("main": [{}], "side": [{}, {}])", Quest("fell", FellTrees),
                         Quest("spend", R"({"$type": "QuestTaskAdventureEnergySpent", "count": 5})"),
                         Quest("fog", R"({"$type": "QuestTaskAdventureUnlockFogByZoneId", "zoneId": 2})")));
    EnterCity();
    StartAdventure();
    advisor::AdvisorManager& advisor = session::GameSession::GetManager<advisor::AdvisorManager>();
    // Runs the actions behind a quest's Go button to their end and returns whether they succeeded.
    // Only the felling quest is run here; for the other two the test checks just that each offers
    // one action.
    const auto go = [&](const std::string& id) { return Await(advisor.Execute(Book().GetQuestAdvisorActions(id))); };
    for (const std::string id : {"fell", "spend", "fog"})
        EXPECT_EQ(Book().GetQuestAdvisorActions(id).size(), 1u) << id;
    EXPECT_FALSE(go("fell")) << "no tree stands on the land yet";
    // A fir alone is enough, though the quest's first item asks for trees: Go succeeds when one of
    // the items has something standing on the land.
    Plant(5, "TAG_fir");
    EXPECT_TRUE(go("fell"));
    _log.TakeErrors();
}

// No adventure is started here, because the spending event alone moves this quest. The main quest
// needs 1000 and stays unfinished, which keeps the side quest in slot 1 throughout.
TEST_F(AdventureQuestTest, EnergyCountsOnlyWhileTheQuestIsActive) {
    UseBoard(fmt::format(R"("main": [{}], "side": [{}])",
                         Quest("first", R"({"$type": "QuestTaskCitizenEat", "count": 1000})"),
                         Quest("spend", R"({"$type": "QuestTaskAdventureEnergySpent", "count": 5})")));
    EnterCity();
    ASSERT_EQ(Slot(1).Id(), "spend");
    GlobalEventManager::Publish(adventure::AdventureEnergySpentEvent{3});
    // 3 of 5 spent gives 0.6; the next 2 reach 5 and complete the quest.
    EXPECT_FLOAT_EQ(Slot(1).Progress(), 0.6f);
    GlobalEventManager::Publish(adventure::AdventureEnergySpentEvent{2});
    EXPECT_EQ(StageOf("spend"), QuestStage::Completed);
    GlobalEventManager::Publish(adventure::AdventureEnergySpentEvent{7});
    // The 7 spent after completion are not added, so the count reads 5 and not 12.
    EXPECT_EQ(dynamic_cast<const IQuestDoubleValueProgress&>(Slot(1)).First(), "5");
}

TEST_F(AdventureQuestTest, MapActionsWithoutARunningMapLogAndDoNothing) {
    UseBoard(fmt::format(R"("main": [{}])",
                         R"({"id": "first", "type": "Main", "task": {"$type": "QuestTaskCitizenEat", "count": 1000},
                             "reward": {"$type": "RewardItem", "itemId": "Gem", "count": 5},
                             "actions": [{"$type": "QuestActionUnlockLowFog", "cityId": "city1", "zoneId": 3,
                                          "trigger": "OnActivate"}]})"));
    // Entering the city activates the quest, which fires its OnActivate action at once.
    // StartAdventure was not called, so the action finds no running map and logs a single error.
    EnterCity();
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("not running")));

    // A deferred lift is kept in the record, for the map to lift when it starts.
    QuestActionDeferredUnlockHighFog::State("token", "city1", 4).Execute();
    EXPECT_TRUE(Record().GetAdventureState().UnlockedHighFog().contains(4));
}

// A quest's deferred lift waits in the record for the cutscene that names it; a developer's replay leaves it there.
TEST_F(AdventureQuestTest, ACutsceneStepAppliesTheDeferredActionItNames) {
    LayALandWithZone4();
    // The token is the only link between the cutscene's step and the quest's action below, so both
    // must spell it alike.
    AddContent("Story.json", R"({"$type": "CutsceneConfig", "steps": [
        {"$type": "StepConfigQuestDeferredAction", "deferredActionToken": "bridge"}]})");
    UseBoard(fmt::format(R"("main": [{}, {}])",
                         R"({"id": "first", "type": "Main", "task": {"$type": "QuestTaskCitizenEat", "count": 0},
                             "reward": {"$type": "RewardItem", "itemId": "Gem", "count": 5}})",
                         R"({"id": "second", "type": "Main", "task": {"$type": "QuestTaskCitizenEat", "count": 1000},
                             "reward": {"$type": "RewardItem", "itemId": "Gem", "count": 5},
                             "requirements": [{"$type": "RequirementQuestCompleted", "questId": "first"}],
                             "actions": [{"$type": "QuestActionDeferredUnlockHighFog", "cityId": "city1", "zoneId": 4,
                                          "deferredActionToken": "bridge", "trigger": "OnActivate"}]})"));
    EnterCity();
    // The second quest comes once the city runs, so its deferred lift waits in the record.
    Check();
    // The first quest asks for a count of 0, so the check above has already completed it. Claiming
    // it meets the second quest's requirement, and the step that follows lets the second one
    // activate and leave its lift in the record.
    Book().SlotModels().at(0)->ClaimCompleted();
    Step();
    ASSERT_EQ(StageOf("second"), QuestStage::Activated);
    ASSERT_EQ(Quests().DeferredActions.size(), 1u);
    const auto* story = Await(session::AssetHelper::LoadAssetAsync<cutscenes::CutsceneConfig>("Story", {}));

    Await(std::make_shared<cutscenes::CheatCutsceneQueueAction>(story)->Execute());
    EXPECT_EQ(Quests().DeferredActions.size(), 1u);
    Await(std::make_shared<cutscenes::CutsceneQueueAction>(story)->Execute());
    EXPECT_TRUE(Quests().DeferredActions.empty());
    EXPECT_TRUE(Record().GetAdventureState().UnlockedHighFog().contains(4));
}

// A saved lift runs in its own city while that city runs, and waits while it does not. One that names no city, or a
// zone that its city's land lacks, could never run: it is dropped, with one word, rather than fail each start.
TEST_F(AdventureQuestTest, SavedLiftsThatNameNoCityOrNoZoneOfItAreDroppedOnceAndTheRestRunOrWait) {
    LayALandWithZone4();
    UseBoard(fmt::format(R"("main": [{}])", Quest("first", R"({"$type": "QuestTaskCitizenEat", "count": 1000})")));
    EnterCity();
    using Lift = QuestActionDeferredUnlockHighFog::State;
    ChangeProgress([](session::PlayerProgress& progress) {
        // Of these eight, six are dropped: the unknown city9, the empty city, zones 0, 99 and 255
        // that the land lacks, and the null entry. The lift for city2 waits, and the last one
        // runs, as zone 4 is on this city's land.
        progress.CitiesState.Get("city1").GetQuestsState().DeferredActions = {
            std::make_shared<Lift>("far", "city9", 3),
            std::make_shared<Lift>("far", "", 3),
            std::make_shared<Lift>("far", "city2", 4),
            std::make_shared<Lift>("far", "city1", 0),
            std::make_shared<Lift>("far", "city1", 99),
            std::make_shared<Lift>("far", "city1", 255),
            nullptr,
            std::make_shared<Lift>("far", "city1", 4)};
    });
    // The first start does the dropping and warns of it. The second finds only city2's lift left,
    // so it must stay quiet while that lift goes on waiting.
    for (int start = 0; start < 2; ++start) {
        // Clears the warnings of the start before; otherwise the second round would find the first
        // round's message and fail.
        _log.ForgetWarningsAndInfos();
        ReturnAfter(1);
        EXPECT_THAT(_log.TakeErrors(), testing::IsEmpty());
        EXPECT_THAT(Record().GetAdventureState().UnlockedHighFog(), testing::ElementsAre(4));
        ASSERT_EQ(Quests().DeferredActions.size(), 1u);
        EXPECT_EQ(Quests().DeferredActions[0]->CityId, "city2");
        const auto dropped = testing::HasSubstr("Dropped 6 saved quest action(s) of city1");
        if (start == 0)
            EXPECT_THAT(_log.Warnings(), testing::Contains(dropped));
        else
            EXPECT_THAT(_log.Warnings(), testing::Not(testing::Contains(dropped)));
    }
}

// A record that fails ends the command. Applying all, those run before it stay in the list, for the next start;
// applying one token, those run before it are gone, and the rest stay.
TEST_F(AdventureQuestTest, ASavedRecordThatFailsLeavesTheListAsEachCommandSays) {
    // A deferred action that throws whenever it is run. It inherits the base's constructors, so it
    // is made from a token and a city like the others.
    struct Cracked final : QuestActionDeferredBase::StateBase {
        using StateBase::StateBase;
        void Execute() const override { throw Error("cracked"); }
    };
    LayALandWithZone4();
    UseBoard(fmt::format(R"("main": [{}])", Quest("first", R"({"$type": "QuestTaskCitizenEat", "count": 1000})")));
    EnterCity();
    const auto cracked = std::make_shared<Cracked>("bridge", "city1");
    const auto lift = std::make_shared<QuestActionDeferredUnlockHighFog::State>("bridge", "city1", 4);
    ChangeProgress([&](session::PlayerProgress& progress) {
        // Both share a token, so the command for one token tries both as well. The lift stands
        // last but runs first: zone 4 opens below although the failing record ends the command,
        // which means that records are run from the back of the list.
        progress.CitiesState.Get("city1").GetQuestsState().DeferredActions = {cracked, lift};
    });

    ApplyAllDeferredQuestActionsCommand("city1").Execute();
    EXPECT_THAT(_log.TakeErrors(), testing::Contains(testing::HasSubstr("cracked")));
    EXPECT_TRUE(Record().GetAdventureState().UnlockedHighFog().contains(4));
    // The lift has run and still stays, because a failure keeps the whole list. It will run again
    // later, on a zone that is already open.
    EXPECT_THAT(Quests().DeferredActions, testing::ElementsAre(cracked, lift));

    ApplyDeferredQuestActionCommand("city1", "bridge").Execute();
    EXPECT_THAT(_log.TakeErrors(), testing::Contains(testing::HasSubstr("cracked")));
    // Here the lift is removed as soon as it has run, so only the record that threw is left. In
    // both cases the error reaches the log and not the caller.
    EXPECT_THAT(Quests().DeferredActions, testing::ElementsAre(cracked));
}

TEST_F(AdventureQuestTest, ArrowsStandOverTaggedEntitiesUntilTheirQuestHidesThemAndNeedABuildingsTop) {
    AddContent("Entities/Tree.json", R"({"$type": "EntityConfig", "components": []})");
    // A fragment, not a whole object: it opens with a comma because it continues the quest's JSON,
    // whose closing brace is left off below and added after it.
    const std::string arrows = R"(, "actions": [
        {"$type": "QuestActionShowEntityPermanentArrowEntity", "cityId": "city1", "trigger": "OnComplete",
         "tagSelector": {"include": ["TAG_tree"]}},
        {"$type": "QuestActionShowBuildingPermanentArrowEntity", "cityId": "city1", "trigger": "OnComplete",
         "building": "Fixture/Kitchen"},
        {"$type": "QuestActionHideEntityPermanentArrowEntity", "cityId": "city1", "trigger": "OnFinish",
         "tagSelector": {"include": ["TAG_tree"]}},
        {"$type": "QuestActionHideBuildingPermanentArrowEntity", "cityId": "city1", "trigger": "OnFinish",
         "building": "Fixture/Kitchen"}])";
    UseBoard(fmt::format(R"("main": [{}])",
                         R"({"id": "spend", "type": "Main", "task": {"$type": "QuestTaskAdventureEnergySpent",
                             "count": 1}, "reward": {"$type": "RewardItem", "itemId": "Gem", "count": 5})" +
                             arrows + "}"));
    EnterCity();
    StartAdventure();
    adventure::MapEntity& tree = Plant(7);
    // Plant registers the tree with the tags only, so its counterpart among the ECS entities,
    // where the arrow's component is looked for, is added by hand.
    adventure::Entity& twin = _adventure->Context().EcsController()->AddEntity(tree);
    const adventure::MarkersController& markers = *_adventure->Context().MarkersController();

    GlobalEventManager::Publish(adventure::AdventureEnergySpentEvent{1});
    Step(3);
    ASSERT_EQ(StageOf("spend"), QuestStage::Completed);
    // Markers are asked for by instance id for entities, here the 7 given to Plant, and by name
    // for buildings.
    EXPECT_TRUE(markers.IsShown(7));
    EXPECT_FALSE(markers.IsShown(std::string("Fixture/Kitchen"))) << "the fixture's kitchen has no top to point at";
    ASSERT_NE(twin.TryGet<adventure::PermanentArrow>(), nullptr);

    // Claiming the reward is what finishes the quest and fires the two OnFinish actions. The one
    // for the kitchen hides an arrow that was never shown, which must do no harm.
    Book().SlotModels().at(0)->ClaimCompleted();
    Step(3);
    EXPECT_FALSE(markers.IsShown(7));
    EXPECT_FALSE(markers.IsShown(std::string("Fixture/Kitchen")));
    EXPECT_NE(twin.TryGet<adventure::PermanentArrow>(), nullptr) << "the entity keeps the name of its arrow";
}

// The city's goal carries its tooltip once a quest says so; its press tells the player what the city is for.
TEST_F(AdventureQuestTest, TheGoalsTooltipStandsAtItsMiddleAndOpensTheCitysGoal) {
    UseBoard(fmt::format(R"("main": [{}])",
                         R"({"id": "spend", "type": "Main", "task": {"$type": "QuestTaskAdventureEnergySpent",
                             "count": 1}, "reward": {"$type": "RewardItem", "itemId": "Gem", "count": 5},
                             "actions": [{"$type": "QuestActionShowGoalTooltip", "trigger": "OnComplete"}]})"));
    EnterCity();
    const QuestActionShowGoalTooltip action;
    // Run directly, apart from the quest, to meet the two early cases: first no goal in the scene,
    // which logs an error, then a goal without a running adventure, which passes silently.
    action.Execute();
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre("Goal Entity not found!"));

    const Handle<SceneObject> tower = SceneObject::Create("Tower");
    tower->SetPosition({4, 0, 6});
    const Handle<city::LocationGoalEntity> goal = tower->AddComponent<city::LocationGoalEntity>();
    action.Execute();
    EXPECT_TRUE(_log.TakeErrors().empty()) << "without a running land there is nothing to stand it over";

    StartAdventure();
    adventure::WorldTooltipsController& tooltips = *_adventure->Context().TooltipsController();
    // The same goal seen through the interface by which the controller looks its tooltips up.
    const Handle<adventure::ITooltipTarget> target(goal.Get());
    // Completes the quest, so this time the tooltip comes from the board's OnComplete action and
    // not from a direct call.
    GlobalEventManager::Publish(adventure::AdventureEnergySpentEvent{1});
    Step(3);
    ASSERT_EQ(StageOf("spend"), QuestStage::Completed);
    ASSERT_TRUE(tooltips.HasPermanentTooltip(target));
    const std::shared_ptr<adventure::WorldTooltipModel> model = tooltips.GetActiveTooltip(target);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Pivot, nullptr) << "a goal without a middle pivot has none";
    // A second request keeps the one tooltip.
    action.Execute();
    Step(3);
    // Comparing the pointers shows that the model was neither replaced nor built anew.
    EXPECT_EQ(tooltips.GetActiveTooltip(target), model);

    Await(model->TapCallback());
    // Gives the screen time to come up before it is looked for.
    StepSeconds(0.5f);
    const Handle<city::LocationGoalUI> screen = session::GameSession::GetUiManager().TryGetUi<city::LocationGoalUI>();
    ASSERT_TRUE(screen);
    const auto text = [&](std::string_view path) {
        return Required(screen->Owner().FindBelow(path)->GetComponent<Text>()).GetText();
    };
    EXPECT_EQ(text("Title"), "Pinewood Halt");
    EXPECT_EQ(text("Goal/Value"), "Reach the signal tower");
    EXPECT_THAT(text("Message"), testing::HasSubstr("signal tower"));
}

// A land whose second half is a zone under high fog that the city's ground reaches from the start: its low fog has
// nothing to lift, so the zone is open as soon as the high fog over it lifts.
class FogQuestTest : public tutorial::MapTutorials {
protected:
    // Adds the board, the land and the map's scene before entering, then enters the city first and
    // its land second. Unlike the other fixture's adventure, this one has a real map, so fog can
    // be lifted on it.
    void EnterCityOnLand() {
        AddContent(
            "Fixture/City.json",
            test::FixtureCityWithQuestBoard(fmt::format(
                R"("main": [{}])", Quest("east", R"({"$type": "QuestTaskAdventureUnlockFogByZoneId", "zoneId": 1})"))));
        // Six columns by three rows. The zones block puts the right half, three columns of each
        // row, into zone 1, the one the quest waits for, and leaves the city's half unmarked.
        AddContent("Land.map", R"(size 6 3
origin -3 0 -1
city -2.5 0 0.5 radius 1 far 2
safe 0 1
high 1 = 1
ground . 0
land
......
......
......
zones
...111
...111
...111
)");
        AddContent("Map.json", R"({"AdventureMap": {"grid": "Land", "entitiesContainer": "Entities"},
            "children": [{"name": "Entities"}]})");
        EnterCity();
        EnterLand();
        Step(2);
    }
    static QuestStage Stage() { return Record().GetQuestsState().GetStage("east"); }
};

TEST_F(FogQuestTest, AZoneThatTheCityReachedUnderHighFogCompletesItsQuestOnceTheHighFogLifts) {
    EnterCityOnLand();
    adventure::IAdventureMap& map = Required(_adventure->Context().Map());
    // Although the ground already reaches the zone, it counts as locked while the high fog lies
    // over it; the quest must not complete early.
    ASSERT_FALSE(map.IsLowFogUnlocked(1));
    ASSERT_EQ(Stage(), QuestStage::Activated);
    // Only the high fog is lifted by the test. The zone's low fog must then open without a call of
    // its own, and that opening is what completes the quest.
    map.UnlockHighFog(1, 0);
    _adventure->Update();
    Step(2);
    EXPECT_TRUE(map.IsLowFogUnlocked(1));
    EXPECT_EQ(Stage(), QuestStage::Completed);
}

} // namespace
} // namespace ember::quests
