/*
 * Runs a small fixture city through rewards, prices, commands and requirement checks, then reads
 * the outcome from the saved record or the running city. Rewards granted before StartCity wait in
 * the record's SimulationRewards until ApplySimulationRewardsCommand hands them over, while those
 * granted to a running city reach it directly. A value seen after Restart has therefore been
 * through the save. Expected amounts build on the fixture's opening figures, among them 200 wood
 * and 200 energy. Restart stops the city, so a test has to call StartCity again before it uses
 * _city.
 */
#include "RunningCityTest.h"

#include "adventure/AdventureCommands.h"
#include "adventure/ResourcesManager.h"
#include "city/economy/CityChecker.h"
#include "city/economy/CityChestReward.h"
#include "city/economy/CityCommands.h"
#include "city/economy/CityHeroShardRewards.h"
#include "city/economy/CityRequirements.h"
#include "city/economy/CityResourceRewards.h"
#include "city/economy/HeroCommands.h"
#include "engine/assets/ContentReader.h"
#include "session/Descriptions.h"
#include "json/JsonHelper.h"

#include <gmock/gmock.h>

#include <climits>

namespace ember::city {
namespace {

using namespace session;
using namespace test;
using quests::QuestStage;
using testing::ElementsAre;
using testing::HasSubstr;

class EconomyTest : public RunningCityTest {
protected:
    // Gems and energy belong to the player's progress and not to a city, so they are counted here,
    // while wood, meat and exp are read through Stock.
    static int Items(ItemId id) { return Progress().ItemsState.GetItemCount(id); }
    // Returns a copy from the current city's record, so each check has to ask again after a grant.
    // The hero needs an entry there already, made by a grant or written by the test.
    static HeroShardState Shards(const std::string& hero) {
        return Required(Record().GetHeroesState().TryGetShard(hero));
    }

    // Calls Check alone and does not execute the command, so shards or rewards that it would use
    // up are still there for the next line of the test.
    static PreconditionResult Verdict(const BaseCommand& command) {
        PreconditionResult reason{};
        command.Check(reason);
        return reason;
    }

    // Writes the stage straight into the record of city1, creating the entry if the quest has
    // none. No quest has to be played through to reach a stage.
    static void SetStage(const std::string& quest, QuestStage stage) {
        ChangeProgress(
            [&](auto& progress) { progress.CitiesState.Get("city1").GetQuestsState().Stage[quest] = stage; });
    }

    // Only what commands have written survives.
    void Restart() {
        // The city is stopped before the game under it is restarted. It is not started again here,
        // because some tests look at the loaded record first.
        StopCity();
        RestartGame();
    }
};

TEST_F(EconomyTest, RewardsWaitAcrossARestartAndAreThenGivenOnce) {
    Grant(CityResourceCountReward("city1", "wood", 50));
    Grant(CityHeroShardReward("city1", "stoker", 1));
    Restart();
    // Both rewards came through the save without a city to receive them.
    ASSERT_EQ(Record().SimulationRewards().size(), 2u);

    StartCity();
    ApplySimulationRewardsCommand("city1", *_city).Execute();
    // The first run emptied the queue, so a second command is refused at its check instead of
    // paying again.
    EXPECT_EQ(Verdict(ApplySimulationRewardsCommand("city1", *_city)), PreconditionResult::NoCitySimulationRewards);

    Restart();
    StartCity();
    // 200 wood at the start and 50 from the reward make 250. A queue that had outlived its use in
    // the save could have paid twice and made 300.
    EXPECT_EQ(Stock("Wood"), 250);
    EXPECT_NE(_city->Heroes().FindHero("stoker"), nullptr);
}

TEST_F(EconomyTest, ARewardToARunningCityIsSavedWithIt) {
    StartCity();
    Grant(CityResourceCountReward("city1", "wood", 50));
    // With the city running nothing is queued. The restart below then shows that the grant itself
    // saved the new stock, since no other command comes between.
    EXPECT_TRUE(Record().SimulationRewards().empty());

    Restart();
    StartCity();
    EXPECT_EQ(Stock("Wood"), 250);
}

TEST_F(EconomyTest, AWaitingRewardThatFailsIsDroppedAndTheRestAreGiven) {
    Grant(CityResourceCountReward("city1", "wood", 1));
    // The bad reward is put into the queue of city1 by hand, between two good ones, because it
    // names a city that does not exist.
    ChangeProgress([](auto& progress) {
        progress.CitiesState.Get("city1").SimulationRewards().push_back(
            std::make_shared<CityHeroShardReward>("nowhere", "stoker", 1));
    });
    Grant(CityResourceCountReward("city1", "wood", 10));

    StartCity();
    ApplySimulationRewardsCommand("city1", *_city).Execute();
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("nowhere")));
    // 200 + 1 + 10: the reward after the failing one is still given. The queue ends up empty, so
    // the failure is not tried again at the next start.
    EXPECT_EQ(Stock("Wood"), 211);
    EXPECT_TRUE(Record().SimulationRewards().empty());
}

TEST_F(EconomyTest, ScaledRewardsFollowTheCity) {
    StartCity();
    // Two saws of 10 wood in 30 s, and an energy unit is worth 6 s.
    Grant(*CityResourceByEnergyReward("city1", "wood", 2).CloneMultiplied(5));
    EXPECT_EQ(Stock("Wood"), 220);

    // This reward is worth 60 s of the work going on at the moment of the grant, so the same
    // object gives nothing now and 20 once a citizen is at a saw.
    const CityResourceReward minute("city1", "wood", 60);
    Grant(minute);
    EXPECT_EQ(Stock("Wood"), 220) << "nobody is sawing";
    // Puts one citizen to work at the first saw: 60 s are two rounds of 10 wood, and the stock
    // goes from 220 to 240.
    _city->GetBuilding("sawmill")->Objects()[0]->Lock(*_city->Citizens()[0]);
    // The common description shows the reward as a length of time and not as an amount of wood.
    EXPECT_EQ(minute.GetDescription(RewardDescriptionType::Common).CountText().GetLocalizedText(), "01:00");
    EXPECT_EQ(minute.GetDescription(RewardDescriptionType::FlyIcon).CountGrade(), 9);
    Grant(minute);
    EXPECT_DOUBLE_EQ(Stock("Wood"), 240);

    Grant(CityHeroExpDynamicReward("city1", 3));
    EXPECT_DOUBLE_EQ(Stock("Exp"), 100 * 0.33 * 3);
    // With the logger hidden the same reward of 3 adds only 3 exp, where it added 99 before, so
    // the total is 99 + 3.
    _city->Heroes().ChangeHeroHidden(*_city->Heroes().FindHero("logger"), true);
    Grant(CityHeroExpDynamicReward("city1", 3));
    EXPECT_DOUBLE_EQ(Stock("Exp"), 102);
}

TEST_F(EconomyTest, AChestGivesItsContentsToItsCity) {
    StartCity();
    Grant(CityChestReward("city1", "chest", 3));
    // The unknown chest is granted before the totals are read, so they also show what it leaves
    // behind.
    Grant(CityChestReward("city1", "no such chest"));
    EXPECT_EQ(Stock("Meat"), 17);
    EXPECT_EQ(Stock("Exp"), 40);
    EXPECT_EQ(Items(ItemId::Gem), 105);
}

TEST_F(EconomyTest, ShardsUnlockAHeroAndThenPayForGrades) {
    StartCity();
    // Four shards are too few for the scout. With three more he is unlocked at level 1 and 2 of
    // the 7 remain, so unlocking costs 5.
    Grant(CityHeroShardReward("city1", "scout", 4));
    EXPECT_EQ(_city->Heroes().FindHero("scout"), nullptr);
    Grant(CityHeroShardReward("city1", "scout", 3));
    EXPECT_EQ(_city->Heroes().FindHero("scout")->Config().Level, 1);
    EXPECT_EQ(Shards("scout").Current(), 2);

    // A single shard is enough for the stoker, who is also assigned to the train without a further
    // command.
    Grant(CityHeroShardReward("city1", "stoker", 1));
    EXPECT_EQ(_city->Heroes().GetAssignedHero("train")->Id(), "stoker");

    // The last argument is the price in shards. The scout has 2, so 3 is refused here and 2 is
    // accepted below, which brings him to 0.
    EXPECT_EQ(Verdict(GradeUpHeroCommand("city1", "scout", 3)), PreconditionResult::HeroShardsNotEnough);
    EXPECT_EQ(Verdict(GradeUpHeroCommand("city1", "cook", 1)), PreconditionResult::HeroNotExistsInCity);
    EXPECT_EQ(Verdict(GradeUpHeroCommand("city2", "scout", 1)), PreconditionResult::CityNotExists);
    EXPECT_TRUE(GradeUpHeroCommand("city1", "scout", 2).TryExecute());
    EXPECT_EQ(Shards("scout").Current(), 0);

    // Taking away more than was collected stops at zero. Spent goes down along with Total, so the
    // earlier spending is not held against shards that come later.
    Grant(CityHeroShardReward("city1", "scout", -50));
    EXPECT_EQ(Shards("scout").Total, 0);
    EXPECT_EQ(Shards("scout").Spent, 0);
}

// A save is outside input: shards spent beyond those got leave none, however far the figures lie apart, and the
// grade that they would pay for is refused.
TEST_F(EconomyTest, ShardsSavedAtTheEdgesOfTheirRangeLeaveNoneToSpendOrTheMost) {
    StartCity();
    const struct {
        int total, spent, current;
    } cases[] = {{-10, INT_MAX, 0}, {INT_MIN, INT_MAX, 0}, {5, INT_MIN, INT_MAX}, {INT_MAX, -1, INT_MAX}, {3, 1, 2}};
    for (const auto& [total, spent, current] : cases) {
        ChangeProgress([&](auto& progress) {
            progress.CitiesState.Get("city1").GetHeroesState().Shards["scout"] = {total, spent};
        });
        EXPECT_EQ(Shards("scout").Current(), current) << total << " - " << spent;
        // At a price of 3 the two rows with INT_MAX left pass, and those with 0 or 2 left do not.
        EXPECT_EQ(Verdict(GradeUpHeroCommand("city1", "scout", 3)),
                  current >= 3 ? PreconditionResult::Ok : PreconditionResult::HeroShardsNotEnough);
    }
}

TEST_F(EconomyTest, ARandomDrawIsForeseeableAndInTheEndGivesANewHero) {
    StartCity();
    const CityHeroShardRandomReward reward("city1", HeroRarity::Common, 3);
    // The forecast has to be taken before the grant, because the draw depends on the state of the
    // record and the grant changes that state.
    const std::string foreseen = reward.GetDescriptionAfterApply(RewardDescriptionType::Common).at(0).Name();
    Grant(reward);
    // Stops the test here if there is no entry, since front() below needs one.
    ASSERT_EQ(Record().GetHeroesState().Shards.size(), 1u);
    EXPECT_EQ("fixture." + Record().GetHeroesState().Shards.front().first, foreseen);
    EXPECT_EQ(Record().GetHeroesState().GetShardsSumTotal(), 3);

    // Only the scout is left locked, and each draw here has another seed.
    Grant(CityHeroShardReward("city1", "stoker", 1));
    for (int draw = 0; draw < 4; ++draw) {
        ChangeProgress([](auto& progress) {
            HeroesState& heroes = progress.CitiesState.Get("city1").GetHeroesState();
            // Puts the scout and the counter back to the same state in each round, while the
            // logger's total grows by one and so keeps the rounds different. With the counter at 2
            // the next draw has to go to a locked hero.
            heroes.Shards.erase("scout");
            heroes.Shards["logger"].Total += 1;
            heroes.GuaranteedCounter = 2;
        });
        Grant(reward);
        // Three shards are fewer than the 5 that unlock the scout, so he is still locked for the
        // next round. The draw also sets the counter back to 0.
        EXPECT_EQ(Shards("scout").Total, 3);
        EXPECT_EQ(Record().GetHeroesState().GuaranteedCounter, 0);
    }

    Grant(CityHeroShardRandomReward("city1", HeroRarity::Legendary, 1));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("No heroes to random Legendary shard in city1"));
}

TEST_F(EconomyTest, FinishingACityCarriesShardsAndHeroesOn) {
    StartCity();
    // One of the four shards unlocks the stoker, which leaves the 3 that the next city is expected
    // to show at the end.
    Grant(CityHeroShardReward("city1", "stoker", 4));
    CompleteCityStartCommand("city1").Execute();
    SetStage("light-the-fire", QuestStage::Finished);
    // Completed is not enough to leave the city: the quest has to be Finished, as the next lines
    // show.
    SetStage("feed-everyone", QuestStage::Completed);
    EXPECT_EQ(Verdict(CompleteCityCommand("city1", "city2")), PreconditionResult::QuestNotCompleted);
    SetStage("feed-everyone", QuestStage::Finished);
    EXPECT_EQ(Verdict(CompleteCityCommand("city1", "city9")), PreconditionResult::NextCityNotExists);

    // Taken before the command and read after it: the old record must stay alive although the
    // current one is now that of city2.
    const CityState& finished = Record();
    CompleteCityCommand("city1", "city2").Execute();
    EXPECT_TRUE(finished.IsComplete()) << "whoever still holds the record can use it";

    Restart();
    EXPECT_FALSE(Progress().CitiesState.IsCityUnlocked("city1"));
    EXPECT_FALSE(Progress().CitiesState.CityStarted());
    EXPECT_EQ(Record().ID(), "city2");
    // The new city has a record but no state of its own yet. What it inherits is kept in
    // PreviousState, with the stoker unlocked above among the two heroes.
    EXPECT_FALSE(Record().HasState());
    EXPECT_EQ(Record().PreviousState().UnlockedHeroes.size(), 2u);
    EXPECT_EQ(Shards("stoker").Current(), 3);
}

// The shards themselves move on, not a copy, and are saved in each record as they always were.
TEST_F(EconomyTest, TheNextCityTakesOverTheShardsThemselves) {
    CityState finished("city1");
    CityState next("city2");
    finished.GetHeroesState().Shards["stoker"].Total = 2;
    next.TransferCityProgress(finished);
    // Written through one record and read through the other, in both directions: 2 + 1 = 3 in the
    // finished city, and the scout's 4 in the next one. A copy would fail both checks.
    next.GetHeroesState().Shards["stoker"].Total += 1;
    finished.GetHeroesState().Shards["scout"].Spent = 4;
    EXPECT_EQ(finished.GetHeroesState().Shards.at("stoker").Total, 3);
    EXPECT_EQ(next.GetHeroesState().Shards.at("scout").Spent, 4);
    EXPECT_THAT(JsonHelper::SerializeToStringNoFormatting(next),
                HasSubstr(R"("_heroesState":{"GuaranteedCounter":0,"Shards":{"stoker":{"Total":3,"Spent":0},)"
                          R"("scout":{"Total":0,"Spent":4}}})"));

    // A record saved with null in place of the heroes' state must still load into one that can be
    // used, with no shards in it.
    const auto read = JsonHelper::Deserialize<std::unique_ptr<CityState>>(R"({"_id":"city2","_heroesState":null})");
    EXPECT_EQ(read->GetHeroesState().GetShardsSumTotal(), 0);
}

TEST_F(EconomyTest, TheAdventurePaysAllOrNothingAndScalesRewardsToTheEnergy) {
    const auto wood = [](int count) { return std::make_shared<CityResourceCountPrice>("city1", "wood", count); };
    const auto energy = std::make_shared<CityItemPrice>(std::make_shared<Price>(ItemId::Energy, 5));
    // A price in city resources can be checked only while its city runs. Without one it throws
    // instead of reporting that the wood is short.
    EXPECT_THAT([&] { wood(1)->Check(); }, testing::ThrowsMessage<Error>("No active city core for city1"));

    StartCity();
    adventure::ResourcesManager resources(*_city);
    // Energy comes first in the price and could be paid, but 201 wood is one more than the stock.
    // The count below shows that the 5 energy was not taken either.
    EXPECT_FALSE(resources.Apply(PriceContext({energy, wood(201)})));
    EXPECT_EQ(Items(ItemId::Energy), 200);

    const PriceContext price({energy, wood(200)});
    EXPECT_TRUE(resources.Apply(price));
    EXPECT_EQ(Items(ItemId::Energy), 195);
    const auto reward = std::make_shared<CityResourceByEnergyReward>("city1", "wood");
    // The reward takes its size from the energy in the price: 5 units of 6 s give 20 wood. The
    // price took all 200, so the stock is exactly that.
    resources.Apply(RewardContext(Rewards{reward}, price.GetEnergyCount()));
    EXPECT_EQ(Stock("Wood"), 20);

    const RewardItem gems(ItemId::Gem, 1), refill(ItemId::Energy, 1);
    // A price matches a reward of the same resource, even if the amounts or the classes differ. A
    // wrapped item price is compared by the item inside it.
    EXPECT_TRUE(RewardUtils::CompareForSearch(wood(1).get(), reward.get()));
    EXPECT_FALSE(RewardUtils::CompareForSearch(wood(1).get(), &gems));
    EXPECT_TRUE(RewardUtils::CompareForSearch(energy.get(), &refill));
    EXPECT_FALSE(RewardUtils::CompareForSearch(energy.get(), &gems));
}

TEST_F(EconomyTest, LootDropsByItsChance) {
    std::vector<Loot> loot;
    // The first entry has no probability and drops each time, the second drops in a quarter of the
    // rolls, and the third has no reward to give.
    ContentReader("test").Read(TypeOf<std::vector<Loot>>(), &loot, JsonValue::Parse(R"([
        {"reward": {"$type": "RewardItem"}}, {"reward": {"$type": "RewardItem"}, "probability": 0.25}, {}])"));
    size_t drops = 0;
    for (int i = 0; i < 1000; ++i)
        drops += ResourcesExtensions::Resolve(loot).size();
    // 1000 rolls give about 1000 + 250 drops. The spread of the quarter chance is about 14, so a
    // margin of 80 leaves ample room for chance.
    EXPECT_NEAR(static_cast<double>(drops), 1250, 80);
}

TEST_F(EconomyTest, TheCheckerReadsCitiesAndQuestStages) {
    const auto isMet = [](const IRequirement& requirement) {
        return GameSession::GetManager<RequirementCheckerManager>().Check(&requirement);
    };
    CityChecker checker("city1");
    // The requirements below are put to the session's manager and not to this object, so it has to
    // be initialised first and kept until the end of the test.
    checker.Initialize();
    EXPECT_TRUE(isMet(RequirementCityUnlocked("city1")) && isMet(RequirementCurrentCity("city1")));
    EXPECT_FALSE(isMet(RequirementCityUnlocked("city2")) || isMet(RequirementCurrentCity("city2")));

    using enum QuestStage;
    for (const QuestStage stage : {Undefined, Activated, Completed, Finished}) {
        SetStage("quest", stage);
        EXPECT_EQ(isMet(RequirementQuestActive("quest")), stage == Activated);
        // Finished comes after Completed and still counts as completed, but neither of them counts
        // as active.
        EXPECT_EQ(isMet(RequirementQuestCompleted("quest")), stage == Completed || stage == Finished);
    }

    // Without the city's root there is no book to name a quest: each kind names itself.
    const auto describe = [](const IRequirement& requirement) {
        const auto description = GameSession::GetManager<RequirementCheckerManager>().GetDescription(&requirement);
        return std::pair(description->Name, description->Text.GetLocalizedText());
    };
    using Described = std::pair<std::string, std::string>;
    EXPECT_EQ(describe(RequirementCityUnlocked("city1")),
              Described("RequirementCityUnlocked", "RequirementCityUnlocked"));
    EXPECT_EQ(describe(RequirementQuestActive("quest")), Described("RequirementQuestActive", "RequirementQuestActive"));
}

TEST_F(EconomyTest, QuestValuesComeBackFromTheFileAsAnyNumber) {
    ChangeProgress([](auto& progress) {
        quests::QuestsState& quests = progress.CitiesState.Get("city1").GetQuestsState();
        quests.Slots[2] = "quest";
        quests.SetData("quest", "count", int64_t{7});
        // An exponent of 400 is beyond the range of a double, which ends near 1.8e308, so this
        // value would be lost if it were saved as a plain number.
        quests.SetData("quest", "goal", BigDouble(1.5, 400));
    });
    Restart();

    const quests::QuestsState& quests = Record().GetQuestsState();
    EXPECT_EQ(quests.Slots.at(2), "quest");
    // The stored 7 can be read as an int or as a BigDouble, whatever type it was set with. A key
    // that was not set gives nullopt and no default value.
    EXPECT_EQ(quests.GetData<int>("quest", "count"), 7);
    EXPECT_EQ(quests.GetData<BigDouble>("quest", "count"), 7);
    EXPECT_EQ(quests.GetData<BigDouble>("quest", "goal"), BigDouble(1.5, 400));
    EXPECT_EQ(quests.TryGetData<int64_t>("quest", "other"), std::nullopt);
}

TEST_F(EconomyTest, AdventureRecordsAskForASaveOnlyWhenTheyChange) {
    using adventure::AdventureStateElement;
    adventure::AdventureState& map = Record().GetAdventureState();
    for (const int entity : {4, 5}) {
        // Entities 4 and 5 get the same records, so that the removal of 5 further down can be told
        // from the 4 that stays.
        map.GetBlockersState().GetItem(entity)->Complete(1);
        map.GetResourceGeneratorsState().GetItem(entity)->Start(900);
        map.GetEntityInteractionState(entity);
    }
    map.CompleteObjective("bridge");
    map.GetEntityProcessState().AddProcess({4, "Tree", "tree", 60});
    // Saving clears the dirty mark, which the checks below need as their starting point.
    adventure::SaveAdventureStateCommand().Execute();

    // Repeats changes that are already in the records. None of them may ask for another save.
    map.GetBlockersState().GetItem(4)->Complete(1);
    map.GetEntityInteractionState(4);
    map.CompleteObjective("bridge");
    EXPECT_FALSE(AdventureStateElement::Dirty());
    // Besides noting the entity as removed, this drops its blocker, generator and interaction,
    // which is why only 4 appears in them in the saved text.
    map.AddRemovedEntities(5);
    EXPECT_TRUE(AdventureStateElement::Dirty());
    map.AddUnlockedHighFog(3);
    map.SetLastWorkPosition({3, -1});
    adventure::SaveAdventureStateCommand().Execute();

    Restart();
    // The text is compared whole, so the names and order of the fields and the empty collections
    // are part of what is checked.
    EXPECT_EQ(JsonHelper::SerializeToStringNoFormatting(Record().GetAdventureState()),
              R"({"EntityProcesses":{"Processes":{"4":{"Key":4,"Name":"Tree","Guid":"tree","Timestamp":60}}},)"
              R"("Generators":{"Items":{"4":{"StartTime":900,"Started":true}}},)"
              R"("Blockers":{"Items":{"4":{"CompletedSlots":[1]}}},"RemovedEntities":[5],"AddedEntities":{},)"
              R"("EntityInteractions":{"4":{}},"UnlockedHighFog":[3],"UnlockedFogZones":[],)"
              R"("CompletedObjectives":["bridge"],"LastWorkPosition":{"_x":3,"_y":-1},"PendingRemovedEntities":[]})");
}

} // namespace
} // namespace ember::city
