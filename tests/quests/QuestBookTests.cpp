/*
 * Checks the rules of the quest book beneath its window: which quest gets which slot, how a quest
 * moves through its stages, what claiming pays and what survives a restart. Each city test writes
 * a board, enters the city, and then compares the models in Book with the stages, slots and counts
 * kept in the record. A visible quest goes from Undefined to Activated as it gets a slot, to
 * Completed when its goal is met, and to Finished when it is claimed; a hidden one finishes
 * without a claim. Freed slots are filled on the next update, so a Step has to come between a
 * claim and a look at the slots.
 */
#include "quests/QuestBookTest.h"

#include "adventure/ResourcesManager.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorHighlights.h"
#include "advisor/AdvisorManager.h"
#include "city/config/CityHeroRuntimeConfig.h"
#include "city/economy/CityRequirements.h"
#include "city/economy/CityResourceRewards.h"
#include "city/economy/ResourceContexts.h"
#include "city/simulation/CityHeroStorage.h"
#include "engine/FrameTime.h"
#include "quests/CountedQuestModels.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestCommands.h"
#include "session/ItemId.h"
#include "session/progress/PlayerProgress.h"
#include "session/requirements/RequirementCheckerManager.h"

#include <cmath>
#include <typeindex>

namespace ember::quests {
namespace {

using testing::ElementsAre;

// A piece of an object rather than a whole one, to be joined by Quest. The count of 5 is what the
// claiming test expects to be paid.
constexpr char Gems[] = R"("reward": {"$type": "RewardItem", "itemId": "Gem", "count": 5})";

// Gems goes in as an argument, so its braces need no doubling. `extra` follows the reward directly
// and must be empty or begin with a comma.
std::string Quest(std::string_view id, std::string_view type, std::string_view task, std::string_view extra = "") {
    return fmt::format(R"({{"id": "{}", "type": "{}", "task": {}, {}{}}})", id, type, task, Gems, extra);
}

constexpr char BuildInfirmary[] = R"({"$type": "QuestTaskBuildingConstruct", "id": "Fixture/Infirmary"})";
// The kitchen already stands in the fixture city, so a quest with this task is completed on
// arrival, whereas the infirmary still has to be built.
constexpr char KitchenBuilt[] = R"({"$type": "QuestTaskBuildingConstruct", "id": "Fixture/Kitchen"})";
constexpr char EatMany[] = R"({"$type": "QuestTaskCitizenEat", "count": 1000})";
constexpr char EatNone[] = R"({"$type": "QuestTaskCitizenEat", "count": 0})";

// Reads the player's total, which need not start at zero, so the tests compare it with an earlier
// reading.
int Gem() {
    return session::GameSession::GetPlayerProgress().ItemsState.GetItemCount(session::ItemId::Gem);
}

TEST_F(QuestBookTest, TheMainQuestTakesTheMainSlotAndSideQuestsTheRestPassingOverThoseThatAreNotYetDue) {
    // Six quests compete for three slots. m2 has no requirement of its own and is held back only
    // by its place behind m1 in the main chain, while s-gated is held back by its requirement.
    UseBoard(fmt::format(R"("main": [{}, {}], "side": [{}, {}, {}, {}])", Quest("m1", "Main", BuildInfirmary),
                         Quest("m2", "Main", BuildInfirmary),
                         Quest("s-gated", "Side", EatMany,
                               R"(, "requirements": [{"$type": "RequirementQuestCompleted", "questId": "m1"}])"),
                         Quest("s1", "Side", EatMany), Quest("s2", "Side", EatMany), Quest("s3", "Side", EatMany)));
    EnterCity();
    // The strict main chain waits for m1; the soft side chain skips the gated quest.
    EXPECT_THAT(SlotIds(), ElementsAre("m1", "s1", "s2"));
    // s3 is due, but the slots ran out before its turn, so it has not been given a stage.
    EXPECT_EQ(StageOf("s3"), QuestStage::Undefined);
    // The total counts the whole board, including quests that are gated or have no slot yet; the
    // count below covers just the three in slots.
    EXPECT_EQ(Book().TotalQuestCount(), 6);
    EXPECT_EQ(Book().ActivatedIncompleteQuestCount(), 3);
}

TEST_F(QuestBookTest, ASideQuestHoldsTheMainSlotUntilAMainQuestComesWhichThenTakesTheExtraSlot) {
    // m1 needs s-done to be finished, so at first no main quest is due and the main slot would
    // stand empty.
    UseBoard(fmt::format(R"("main": [{}], "side": [{}, {}, {}])",
                         Quest("m1", "Main", BuildInfirmary,
                               R"(, "requirements": [{"$type": "RequirementQuestCompleted", "questId": "s-done"}])"),
                         Quest("s-long", "Side", EatMany), Quest("s-done", "Side", EatNone),
                         Quest("s3", "Side", EatMany)));
    EnterCity();
    // A quest that enters its slot already done completes in the same slot update.
    EXPECT_THAT(SlotIds(), ElementsAre("s-long", "s-done", "s3"));
    EXPECT_EQ(StageOf("s-done"), QuestStage::Completed);
    // Done although its goal is zero: a completed quest reads 1 and is not worked out as a
    // division by zero.
    EXPECT_EQ(Book().SlotModels()[1]->Progress(), 1);
    EXPECT_EQ(Book().SlotModels()[0]->Progress(), 0);
    // Slots are filled again when a quest is claimed, on the next update.
    Book().SlotModels()[1]->ClaimCompleted();
    Step();
    // s-long is not moved out of the main slot when m1 arrives. m1 gets the extra slot, and the
    // list of models puts that slot first.
    EXPECT_THAT(SlotIds(), ElementsAre("m1", "s-long", "s3"));
    EXPECT_EQ(Quests().Slots.at(QuestsModel::ExtraMainSlotId), "m1");
    EXPECT_EQ(Quests().Slots.at(QuestsModel::MainSlotId), "s-long");
}

TEST_F(QuestBookTest, ClaimingPaysOnceForgetsTheCountsAndBringsTheNextQuestThroughARestart) {
    // The kitchen stands already, so m1 can be claimed as soon as the city is entered, with m2
    // next in its chain.
    UseBoard(fmt::format(R"("main": [{}, {}], "side": [{}])", Quest("m1", "Main", KitchenBuilt),
                         Quest("m2", "Main", BuildInfirmary), Quest("s1", "Side", EatMany)));
    EnterCity();
    ASSERT_EQ(StageOf("m1"), QuestStage::Completed);
    EXPECT_EQ(Book().ActiveCompletedQuestCount(), 1);
    const int gems = Gem();
    std::vector<std::string> finished;
    // Lives on the stack, so it has to be unsubscribed before the test returns, or the event
    // manager would be left with a dangling listener. `Ids` must be set before the first event
    // arrives.
    struct Listener : ISubscriber<QuestFinishedEvent> {
        std::vector<std::string>* Ids;
        void OnEvent(const QuestFinishedEvent& event) override { Ids->push_back(event.Id); }
    } listener;
    listener.Ids = &finished;
    GlobalEventManager::Subscribe(listener);

    Book().SlotModels()[0]->ClaimCompleted();
    EXPECT_EQ(StageOf("m1"), QuestStage::Finished);
    // The reward is paid within the claim itself, before any update has run.
    EXPECT_EQ(Gem(), gems + 5);
    // A finished quest can still be found by its id. The second claim is refused by the command's
    // preconditions, which logs one error and pays nothing.
    Book().FindModel("m1")->ClaimCompleted();
    EXPECT_EQ(Gem(), gems + 5);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("failed preconditions")));
    Step();
    // One event for two claims: the refused one announces nothing.
    EXPECT_THAT(finished, ElementsAre("m1"));
    EXPECT_THAT(SlotIds(), ElementsAre("m2", "s1"));
    EXPECT_EQ(Book().FinishedQuestCount(), 1);
    GlobalEventManager::Unsubscribe(listener);

    // After a reload m1 must neither come back to a slot nor pay again, which shows that its stage
    // was saved and not only held in memory.
    ReturnAfter(10);
    EXPECT_THAT(SlotIds(), ElementsAre("m2", "s1"));
    EXPECT_EQ(StageOf("m1"), QuestStage::Finished);
    EXPECT_EQ(Gem(), gems + 5);
}

TEST_F(QuestBookTest, AnActionThatFailsIsLoggedAndTheOthersAndTheNextEventsStillRun) {
    // The first action names a city that is not running, so it fails. The second has the same
    // trigger and stands behind it, so it runs only if the failure does not end the list.
    const std::string actions = R"(, "actions": [
        {"$type": "QuestActionDestroyEntity", "cityId": "city9", "trigger": "OnActivate"},
        {"$type": "QuestActionDebugLog", "message": "after the failure", "trigger": "OnActivate"}])";
    UseBoard(fmt::format(
        R"("main": [{}], "side": [{}])", Quest("m1", "Main", BuildInfirmary, actions),
        Quest("s1", "Side", EatMany,
              R"(, "actions": [{"$type": "QuestActionDebugLog", "message": "next quest", "trigger": "OnActivate"}])")));
    EnterCity();
    Step();
    // Exactly one error is expected, so a failure of any other action would show up here as well.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("No active city core for city9")));
    EXPECT_THAT(_log.Infos(), testing::Contains("[QuestActionDebugLog]: after the failure"));
    EXPECT_THAT(_log.Infos(), testing::Contains("[QuestActionDebugLog]: next quest"));
}

// A hero that the record keeps hidden stays so while a quest is left to show it again, and is shown as the city loads
// once none is: no record may keep a hero from the city for good.
TEST_F(QuestBookTest, AHiddenHeroThatNoQuestLeftWillShowIsShownAsTheCityLoads) {
    // The action sits on the finish of m1, so as long as m1 is unfinished a quest remains that
    // will show the logger. No quest does this for the stoker.
    const std::string show = R"(, "actions": [{"$type": "QuestActionChangeHeroHidden", "cityId": "city1",
        "trigger": "OnFinish", "hero": "Fixture/Heroes#Logger", "hidden": false}])";
    UseBoard(fmt::format(R"("main": [{}])", Quest("m1", "Main", EatMany, show)));
    EnterCity();
    city::CityHeroStorage& heroes = Town().Heroes();
    // Adds a second hero, so that one with a quest to show it and one without go through the same
    // load.
    heroes.UnlockHero("stoker", 1, 1);
    for (const auto& hero : heroes.UnlockedHeroes())
        heroes.ChangeHeroHidden(*hero, true);
    // Writes the hidden flags to the record; the load below has to meet them there.
    Town().Save();
    // Asks for the town anew on each call, because the city is loaded again between the calls.
    const auto hidden = [] {
        std::vector<std::string> ids;
        for (const auto& hero : Town().Heroes().UnlockedHeroes())
            if (hero->Config().Hidden)
                ids.push_back(hero->Id());
        return ids;
    };

    ReturnAfter(1);
    // The stoker is shown by the load and a warning tells of it, while the logger stays hidden for
    // the sake of m1.
    EXPECT_THAT(hidden(), ElementsAre("logger"));
    EXPECT_THAT(_log.Warnings(), testing::Contains(testing::HasSubstr("The hero stoker was kept hidden")));
    // Sets the stage straight in the record, without a claim, so the quest's own action never runs
    // and it is left to the load to show the logger.
    ChangeProgress([](session::PlayerProgress& progress) {
        progress.CitiesState.Get("city1").GetQuestsState().Stage["m1"] = QuestStage::Finished;
    });
    ReturnAfter(1);
    EXPECT_THAT(hidden(), testing::IsEmpty());
    // A second load shows that the result lasts.
    ReturnAfter(1);
    EXPECT_THAT(hidden(), testing::IsEmpty());
}

// The city builds its book before it lays out its land, so what a slot asks of the city waits for the book's first
// update, at every load.
TEST_F(QuestBookTest, SlotActionsMetWhileTheBookIsBuiltRunAtItsFirstUpdate) {
    // The goal is out of reach, so the quest is incomplete whenever it gets its slot and both
    // triggers apply.
    UseBoard(fmt::format(R"("main": [{}])", Quest("m1", "Main", EatMany, R"(, "actions": [
            {"$type": "QuestActionDebugLog", "message": "in its slot", "trigger": "OnSlotAssigned"},
            {"$type": "QuestActionDebugLog", "message": "not done yet", "trigger": "OnSlotAssignedNotComplete"}])")));
    EnterCity();
    EXPECT_THAT(_log.Infos(), testing::Contains("[QuestActionDebugLog]: in its slot"));
    for (int load = 0; load < 2; ++load) {
        // Drops the lines logged on entering the city, which would otherwise hide a slot action
        // that runs too early.
        _log.ForgetWarningsAndInfos();
        Book().Initialize();
        EXPECT_THAT(_log.Infos(), testing::Not(testing::Contains("[QuestActionDebugLog]: in its slot")));
        // No time passes in this update, so the waiting actions depend on the update itself and
        // not on a delay.
        Book().Update(0);
        EXPECT_THAT(_log.Infos(), testing::IsSupersetOf(
                                      {"[QuestActionDebugLog]: in its slot", "[QuestActionDebugLog]: not done yet"}));
    }
}

TEST_F(QuestBookTest, AQuestOfAKindThatMeasuresNothingCompletesFiveSecondsOfRealTimeAfterItsSlotEvenWhilePaused) {
    // This kind has no counter behind it, and its quest is completed by a timer of five seconds
    // instead. The 3 in the task does not affect that.
    UseBoard(fmt::format(R"("main": [{}], "side": [])",
                         Quest("battle", "Main", R"({"$type": "QuestTaskWinBattleCount", "count": 3})")));
    EnterCity();
    // The book's figures come from a second interface of the same model, reached by a cross cast;
    // the reference form throws if the model lacks it.
    const auto& model = dynamic_cast<const IQuestDoubleValueProgress&>(*Book().SlotModels().at(0));
    // Stops game time, so any progress from here on can only come from real time.
    Time().SetTimeScale(0);
    StepSeconds(3);
    const float progress = Book().SlotModels()[0]->Progress();
    // Three of five seconds give 0.6, and the little time spent since the quest got its slot puts
    // it just above.
    EXPECT_GT(progress, 0.6);
    EXPECT_LT(progress, 1);
    // The figure shown is in whole seconds: a progress of 0.62 is 3.1 seconds and reads 3.
    EXPECT_EQ(model.First(), std::to_string(static_cast<int>(progress * 5)));
    EXPECT_EQ(StageOf("battle"), QuestStage::Activated);
    // Brings the total to at least 5.2 seconds, just past the limit.
    StepSeconds(2.2f);
    EXPECT_EQ(StageOf("battle"), QuestStage::Completed);
    // Put back so that nothing after this line runs with time stopped.
    Time().SetTimeScale(1);
}

TEST_F(QuestBookTest, AGoalOfZeroReadsNothingDoneBeforeTheQuestCompletesAndAllDoneAfterNeverNaN) {
    // Hidden quests are listed in groups, each with a chain of its own, apart from the main and
    // side lists.
    UseBoard(fmt::format(R"("main": [], "side": [{}], "hidden": [{{"chain": [{}]}}])", Quest("s1", "Side", EatMany),
                         Quest("h1", "Hidden", EatNone, "")));
    EnterCity();
    // A hidden quest runs but never shows, never counts, and finishes when it completes.
    EXPECT_THAT(SlotIds(), ElementsAre("s1"));
    EXPECT_EQ(Book().TotalQuestCount(), 1);
    EXPECT_EQ(StageOf("h1"), QuestStage::Activated);
    // Having no slot, a hidden quest can be reached only by its id.
    IQuestModel& hidden = Required(Book().FindModel("h1"));
    // The goal is zero and so is the count, yet the answer is 0 and not NaN, because the stage
    // decides it.
    EXPECT_EQ(hidden.Progress(), 0);
    // Completion is checked through the interface for members of a chain. The quest goes on to
    // Finished in the same call, as there is no row on which a player could claim it.
    dynamic_cast<IQuestChainItem&>(hidden).CheckComplete();
    EXPECT_EQ(StageOf("h1"), QuestStage::Finished);
    EXPECT_EQ(hidden.Progress(), 1);
    EXPECT_FALSE(std::isnan(Book().SlotModels()[0]->Progress()));
}

TEST_F(QuestBookTest, TheCommandsRefuseWhatTheQuestsStageDoesNotAllow) {
    // One quest of each sort, all unfinished, so that every refusal below has a quest or slot to
    // be about.
    UseBoard(fmt::format(R"("main": [{}], "side": [{}], "hidden": [{{"chain": [{}]}}])",
                         Quest("m1", "Main", BuildInfirmary), Quest("s1", "Side", EatMany),
                         Quest("h1", "Hidden", EatMany, "")));
    EnterCity();
    using enum PreconditionResult;
    // Only checks a command and never executes it, so the cases cannot disturb one another. The
    // result starts as Ok and the check writes its refusal into it.
    const auto reason = [](session::BaseCommand&& command) {
        PreconditionResult result = Ok;
        command.Check(result);
        return result;
    };
    // Hidden and visible quests have separate commands for completion, and each refuses the
    // other's sort.
    EXPECT_EQ(reason(CompleteQuestCommand("city1", "h1")), QuestHidden);
    EXPECT_EQ(reason(CompleteHiddenQuestCommand("city1", "s1")), QuestNotHidden);
    EXPECT_EQ(reason(FinishQuestCommand("city1", "m1")), QuestNotCompleted);
    EXPECT_EQ(reason(CompleteQuestCommand("city1", "nobody")), QuestIdNotFoundInCityConfig);
    // m1 has held the main slot since the city was entered.
    EXPECT_EQ(reason(AssignQuestToSlotCommand("city1", "s1", QuestsModel::MainSlotId)), QuestSlotBusy);
    EXPECT_EQ(reason(ApplyAllDeferredQuestActionsCommand("city1")), QuestDeferredActionNotExists);
    EXPECT_EQ(reason(TakeQuestProgressRewardCommand("city1", -1)), QuestProgressRewardNotExists);
    // An empty list of slots is a valid request, not an error.
    EXPECT_EQ(reason(CleanupQuestSlotsCommand("city1", {})), Ok);
}

// The kind of an advisor's step, by the name of its action.
std::string KindOf(const advisor::AdvisorActionBase& step) {
    // type_index is used because a type_info cannot be copied into a table.
    const std::pair<std::type_index, const char*> kinds[] = {
        {typeid(advisor::AdvisorFocusBuilding), "FocusBuilding"},
        {typeid(advisor::AdvisorFocusBuildingType), "FocusBuildingType"},
        {typeid(advisor::AdvisorFocusAdventureTag), "FocusAdventureTag"},
        {typeid(advisor::AdvisorFindCityResource), "FindCityResource"},
        {typeid(advisor::AdvisorHighlightBuildingBuild), "HighlightBuildingBuild"},
        {typeid(advisor::AdvisorHighlightBuildingLevelUp), "HighlightBuildingLevelUp"},
        {typeid(advisor::AdvisorHighlightBuildingUpgrade), "HighlightBuildingUpgrade"},
        {typeid(advisor::AdvisorHighlightCitizenAssign), "HighlightCitizenAssign"},
        {typeid(advisor::AdvisorOpenHeroUI), "OpenHeroUI"},
    };
    for (const auto& [type, name] : kinds)
        if (type == typeid(step))
            return name;
    return "other";
}

// Each kind's model, as the book's rows show it: its value against its goal, the values of its name, and its hints.
TEST_F(QuestBookTest, EachKindShowsItsOwnValueGoalAndNameAndHintsAtItsOwnBuildingOrResource) {
    // Each expected line has up to three parts: value/goal, the values for the name as key=value,
    // and after "Go" the kinds of the hints in order. The first part is missing where a kind has
    // no such pair, as with constructing a building.
    const struct {
        const char* task;
        const char* shown;
    } kinds[] = {
        {R"({"$type": "QuestTaskAssignWorker", "id": "Fixture/Kitchen", "count": 4})",
         "0/4 Id=fixture.kitchen Count=4 Go FocusBuilding HighlightCitizenAssign"},
        {R"({"$type": "QuestTaskCitizensCap", "count": 9})", "4/9 Count=9 Go FocusAdventureTag"},
        {R"({"$type": "QuestTaskCitizenEat", "count": 7})", "0/7 Count=7 Go FocusBuildingType"},
        {R"({"$type": "QuestTaskSunrise", "count": 30})", "0/30 Count=30 Go FocusBuildingType"},
        {R"({"$type": "QuestTaskCollectResource", "id": "Fixture/Resources#Wood", "count": 500})",
         "0/500 Id=fixture.wood Count=500 Go FindCityResource"},
        {R"({"$type": "QuestTaskCollectResourceTimed", "id": "Fixture/Resources#Wood", "sec": 60})",
         "0/0 Id=fixture.wood Count=0 Go FindCityResource"},
        {R"({"$type": "QuestTaskResourceCap", "id": "Fixture/Resources#Wood", "count": 300})",
         "199/300 Id=fixture.wood Count=300 Go FindCityResource"},
        {R"({"$type": "QuestTaskResourceTotal", "id": "Fixture/Resources#Meat", "count": 20})",
         "10/20 Id=fixture.meat Count=20 Go FindCityResource"},
        {R"({"$type": "QuestTaskBuildingConstruct", "id": "Fixture/Dwelling"})",
         "Id=fixture.dwelling Go FocusBuilding HighlightBuildingBuild:QuestConstruct"},
        {R"({"$type": "QuestTaskBuildingLevelUp", "id": "Fixture/Kitchen", "level": 3})",
         "1/3 Id=fixture.kitchen Level=3 Go FocusBuilding HighlightBuildingLevelUp"},
        {R"({"$type": "QuestTaskBuildingUpgrade", "id": "Fixture/Dwelling", "upgradeId": "Fixture/Dwelling#Bunks", "level": 2})",
         "1/2 Id=fixture.dwelling UpgradeId= Level=2 Go FocusBuilding HighlightBuildingUpgrade"},
        {R"({"$type": "QuestTaskHeroAnyLevelUp", "level": 5})", "1/5 Level=5 Go OpenHeroUI"},
        {R"({"$type": "QuestTaskHeroIdLevelUp", "id": "Fixture/Heroes#Logger", "level": 6})",
         "1/6 Id=fixture.logger Level=6 Go OpenHeroUI"},
        {R"({"$type": "QuestTaskCompleteTutorial", "id": "first-steps"})",
         "Id= Go FocusBuilding HighlightBuildingBuild:QuestTutorial"},
        {R"({"$type": "QuestTaskOpenChestCount", "count": 2})",
         "Debug=[Fake] QuestTaskOpenChestCount - 2 times Go FocusBuildingType"},
        {R"({"$type": "QuestTaskWatchAds", "count": 3})",
         "Debug=[Fake] QuestTaskWatchAds - 3 times Go FocusBuildingType"},
        {R"({"$type": "QuestTaskWinBattleId", "id": "ambush"})",
         "Debug=[Fake] QuestTaskWinBattleId - ambush Go FocusBuildingType"},
    };
    // The quests are numbered by their place in the table, q0, q1 and so on, and the loop further
    // down counts the same way to find them again. There are far more of them than slots, so the
    // check relies on models existing for quests that wait.
    std::string side;
    for (int i = 0; const auto& kind : kinds)
        side += (side.empty() ? "" : ", ") + Quest(fmt::format("q{}", i++), "Side", kind.task);
    UseBoard(fmt::format(R"("main": [], "side": [{}])", side));
    EnterCity();
    for (int i = 0; const auto& kind : kinds) {
        const IQuestModel& model = Required(Book().FindModel(fmt::format("q{}", i++)));
        std::string shown;
        // A kind that measures nothing counts real seconds.
        const auto* progress = dynamic_cast<const IQuestDoubleValueProgress*>(&model);
        // For a kind on the timer the value depends on how long the city has been running, so it
        // is left out of the comparison.
        if (progress && !dynamic_cast<const IUpdatableQuest*>(&model))
            shown = progress->First() + "/" + progress->Second() + " ";
        // The order of the values is compared too, since they are joined as they come.
        for (const auto& [key, value] : model.GetNameArgs()) {
            shown += key + "=";
            // A value is plain text, a text to be localized, or absent, and each is written
            // differently here. Anything that is neither of the first two reads "null".
            if (const auto* text = std::get_if<std::string>(&value))
                shown += *text;
            else if (const auto* locale = std::get_if<localization::LocaleData>(&value))
                shown += locale->GetLocalizedText();
            else
                shown += "null";
            shown += " ";
        }
        // The steps of its Go, each with the label that the advisor's log gives it.
        shown += "Go";
        // A hint is a function that makes its step when called, and it may make none; such a hint
        // adds nothing to the line.
        for (const auto& hint : model.GetAdvisorActions())
            if (const std::shared_ptr<advisor::AdvisorActionBase> step = hint()) {
                shown += " " + KindOf(*step);
                // A tag tells apart steps of one kind: HighlightBuildingBuild ends in
                // QuestConstruct for a construction and in QuestTutorial for a tutorial.
                if (!step->Tag.empty())
                    shown += ":" + step->Tag;
            }
        // Prints the task with a failure, as the quest numbers say little by themselves.
        EXPECT_EQ(shown, kind.shown) << kind.task;
    }
}

// A worker's Go frames the place in the building, on a site as on a building that stands; a hero's opens the window
// of the hero nearest the level asked for, chosen as it is followed, or none once every hero has it.
TEST_F(QuestBookTest, AWorkersGoFramesItsPlaceAndAHerosIsChosenAsItIsFollowed) {
    // The pairs differ in one point each. The kitchen stands while the infirmary is not built yet,
    // and level 2 is still ahead of the heroes while level 1 is behind them.
    UseBoard(fmt::format(
        R"("main": [], "side": [{}, {}, {}, {}])",
        Quest("cook", "Side", R"({"$type": "QuestTaskAssignWorker", "id": "Fixture/Kitchen", "count": 4})"),
        Quest("healer", "Side", R"({"$type": "QuestTaskAssignWorker", "id": "Fixture/Infirmary", "count": 1})"),
        Quest("trained", "Side", R"({"$type": "QuestTaskHeroAnyLevelUp", "level": 2})"),
        Quest("master", "Side", R"({"$type": "QuestTaskHeroAnyLevelUp", "level": 1})")));
    EnterCity();
    // The step that a hint makes last, once the ones before it have been made.
    const auto last = [](std::string_view id) {
        // Overwritten on each round, so a last hint that makes no step leaves null here, even if
        // earlier ones made theirs.
        std::shared_ptr<advisor::AdvisorActionBase> made;
        for (const auto& hint : Required(Book().FindModel(std::string(id))).GetAdvisorActions())
            made = hint();
        return made;
    };
    EXPECT_TRUE(std::dynamic_pointer_cast<advisor::AdvisorHighlightCitizenAssign>(last("cook")));
    EXPECT_TRUE(std::dynamic_pointer_cast<advisor::AdvisorHighlightCitizenAssign>(last("healer")));
    EXPECT_TRUE(std::dynamic_pointer_cast<advisor::AdvisorOpenHeroUI>(last("trained")));
    // The hint itself is still listed but makes no step, as there is no hero left to open.
    EXPECT_FALSE(last("master")) << "every hero is at that level already";
}

// A cache on the land never leaves it, but each time it is emptied it pays the city what a collection counts.
TEST_F(QuestBookTest, ACacheThatFillsAgainCountsTowardsACollectionEachTimeItIsEmptied) {
    UseBoard(fmt::format(
        R"("main": [], "side": [{}])",
        Quest("s1", "Side", R"({"$type": "QuestTaskCollectResource", "id": "Fixture/Resources#Meat", "count": 30})")));
    EnterCity();
    // The reward is two meat, and `collect` multiplies it by the number of ticks.
    const adventure::ResourceGenerator cache(1, 10,
                                             std::make_shared<city::CityResourceCountReward>("city1", "meat", 2));
    adventure::ResourcesManager resources(Town());
    // Pays the city in the way a collection from the land does, then gives the quest half a second
    // to take note of it.
    const auto collect = [&](int ticks) {
        resources.Apply(city::RewardContext(cache.Reward()->CloneMultiplied(ticks), 0));
        StepSeconds(0.5f);
    };
    const auto counted = [] {
        // Reads the count from the record rather than the model, so it is the value that would be
        // saved.
        return Quests().GetData<BigDouble>("s1", QuestModelCollectResource::CountId).ToDouble();
    };
    // Ten ticks of two meat make 20, still short of the goal of 30.
    collect(10);
    EXPECT_EQ(counted(), 20);
    EXPECT_EQ(StageOf("s1"), QuestStage::Activated);
    collect(6);
    // Six more ticks add 12. The count is not cut off at the goal: it reads 32.
    EXPECT_EQ(counted(), 32);
    EXPECT_EQ(StageOf("s1"), QuestStage::Completed);
}

TEST_F(QuestBookTest, AQuestsNameFillsItsTemplateAndAMissingValueReadsNull) {
    AddContent("Localizations/EN/QuestTests.json", R"({"fixture.quest.build": "Build the {Id}"})");
    // The task names no building, so the template's {Id} has no value to take.
    UseBoard(
        fmt::format(R"("main": [{}], "side": [])", Quest("m1", "Main", R"({"$type": "QuestTaskBuildingConstruct"})")));
    EnterCity();
    EXPECT_EQ(Book().GetQuestLocalizedName("m1").GetLocalizedText(), "Build the null");
    // An unknown quest gives an empty text rather than an error.
    EXPECT_EQ(Book().GetQuestLocalizedName("nobody").GetLocalizedText(), "");

    // A requirement of a quest is described by the quest's name in the book, and by no name of its own.
    const auto& checker = session::GameSession::GetManager<session::RequirementCheckerManager>();
    // Both kinds of requirement on a quest must be described alike. The list owns them for the
    // length of the loop, so the raw pointer passed below stays valid.
    for (const auto& requirement : std::initializer_list<std::shared_ptr<session::IRequirement>>{
             std::make_shared<city::RequirementQuestActive>("m1"),
             std::make_shared<city::RequirementQuestCompleted>("m1")}) {
        const auto description = checker.GetDescription(requirement.get());
        ASSERT_TRUE(description);
        EXPECT_EQ(description->Name, "");
        EXPECT_EQ(description->Text.GetLocalizedText(), "Build the null");
    }
    // By contrast, a requirement that has nothing to do with quests carries the name of its class.
    EXPECT_EQ(checker.GetDescription(std::make_shared<city::RequirementCityUnlocked>("city1").get())->Name,
              "RequirementCityUnlocked");
}

// A new quest's id is a plain 32-digit one, fresh each time.
TEST(QuestConfigAuthoring, ANewIdIsThirtyTwoHexadecimalDigitsAndFreshEachTime) {
    // Needs no city, so it is a plain test without the fixture.
    const std::string id = QuestConfig::GetUniqueId();
    // The pattern has to match the whole id, so dashes, capitals or a different length would fail.
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(id, QuestConfig::GetUniqueId());
    // An empty id passes the check, while one with a space in it does not.
    EXPECT_TRUE(QuestConfig::ValidateHumanReadableId(""));
    EXPECT_FALSE(QuestConfig::ValidateHumanReadableId("feed them"));
}

} // namespace
} // namespace ember::quests
