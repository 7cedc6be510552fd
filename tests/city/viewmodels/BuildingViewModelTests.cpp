/*
 * Tests the view models of buildings in a small running city: construction and level-ups, boosts
 * paid in gems, hiring, upgrades, production summaries, hero bonuses and the train's fuel.
 * Commands go through the view models and change the model at once or in the ticks that follow,
 * while observable values move only when they are sampled. That is why the tests call Sample, Run
 * or RunUntil between a command and the reading of a property, and read stock, gems or the model's
 * config directly where the immediate effect matters.
 */
#include "adventure/SearchResourceEvent.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/viewmodels/BuildingHeroBonusesViewModel.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "city/viewmodels/TrainViewModel.h"
#include "city/viewmodels/ViewModelTest.h"
#include "localization/LocalizationManager.h"
#include "session/progress/PlayerProgress.h"
#include "shop/BankEvents.h"

namespace ember::city {
namespace {

using session::ItemId;
using Summary = BuildingProductionInfoViewModel;
using testing::ElementsAre;
using testing::Pair;

class BuildingViewModelTest : public ViewModelTest {
protected:
    static int Gems() { return Progress().ItemsState.GetItemCount(ItemId::Gem); }
    // SetAmount is given the difference, not the new total: going from 1 gem to 12 passes 11. The
    // difference is worked out before the progress is opened for change.
    static void SetGems(int count) {
        ChangeProgress([delta = count - Gems()](auto& progress) {
            progress.ItemsState.SetAmount(ItemId::Gem, delta, session::ItemChangeReason::Cheat);
        });
    }
};

TEST_F(BuildingViewModelTest, GoesFromASiteToItsLastLevel) {
    BuildingViewModel& infirmary = House("infirmary");
    std::vector<std::pair<int, int>> states;
    std::vector<int> levels;
    Root().OnBuildingStateUpdated += [&](const auto& building, BuildingState state, BuildingState oldState) {
        // The event is raised for other buildings as well, and a change of the wood stock can move
        // their states too, hence the filter.
        if (building.get() == &infirmary)
            states.emplace_back(static_cast<int>(oldState), static_cast<int>(state));
    };
    Root().OnBuildingLevelUpFinished += [&](const auto&, int level) { levels.push_back(level); };

    // The price is 20, so 19 is one short: LevelUp takes nothing. The sampling at 20 then makes
    // the site affordable and posts the news.
    SetStock("Wood", 19);
    infirmary.LevelUp();
    Sample();
    EXPECT_EQ(Stock("Wood"), 19);
    SetStock("Wood", 20);
    Sample();
    EXPECT_EQ(Posted(CityNews::Construction), 1);

    SetStock("Wood", 100);
    infirmary.LevelUp();
    EXPECT_EQ(Stock("Wood"), 80);
    Run(11);
    // 11 run and 4 left make a level-up of 15. The tolerance is a little over one tick of 0.1.
    EXPECT_NEAR(infirmary.LevelUpTimer().Value().Remaining, 4, 0.11);
    ASSERT_TRUE(RunUntil([&] { return infirmary.Level().Value() == 1; }));
    EXPECT_EQ(infirmary.LevelUpPrice()[0], (CityResource{Wood(), 60}));
    EXPECT_EQ(infirmary.LevelUpDuration().Value(), 30);
    infirmary.LevelUp();
    ASSERT_TRUE(RunUntil([&] { return infirmary.Level().Value() == 2; }));

    EXPECT_THAT(levels, ElementsAre(1, 2));
    // Each old state is the new state of the pair before, so no change is lost or told twice. The
    // first two pairs come from the stock falling to 19 and rising to 20, the rest from the start
    // and the end of the two level-ups.
    EXPECT_THAT(states, ElementsAre(Pair(38, 34), Pair(34, 38), Pair(38, 8), Pair(8, 39), Pair(39, 9), Pair(9, 17)));
    EXPECT_FALSE(infirmary.GetNotCompletedRequirements());
}

TEST_F(BuildingViewModelTest, ABoostIsPaidForOnlyWhileTheLevelUpReallyRuns) {
    BuildingViewModel& dwelling = House("dwelling");
    // The numbers fit the square root of the seconds, rounded up and capped at 100: the root of
    // 101 is about 10.05 and costs 11, while 1e6 would cost 1000 and costs 100.
    for (const auto [seconds, gems] : {std::pair{0.5f, 1}, {1.01f, 2}, {100.f, 10}, {101.f, 11}, {1e6f, 100}})
        EXPECT_EQ(dwelling.GetLevelUpBoostPrice(seconds), gems);

    SetGems(20);
    // No level-up is running yet, so this boost must cost nothing.
    dwelling.BoostLevelUp();
    dwelling.LevelUp();
    Run(2);
    _saves = 0;
    dwelling.BoostLevelUp();
    // The sampled timer still says Running although the level-up is already finished in the model.
    // The next boost is therefore refused only if the model is asked, not the property; otherwise
    // the player would pay twice.
    ASSERT_TRUE(dwelling.LevelUpTimer().Value().Running);
    dwelling.BoostLevelUp();

    EXPECT_EQ(Gems(), 20 - 6);
    EXPECT_EQ(dwelling.Model().Config().Level, 2);
    EXPECT_GT(_saves, 0);
}

TEST_F(BuildingViewModelTest, APlayerShortOfGemsPaysOnLeavingTheShop) {
    Inbox<shop::OpenBankEvent> shop;
    BuildingViewModel& dwelling = House("dwelling");
    SetGems(1);
    dwelling.LevelUp();
    Run(2);
    dwelling.BoostLevelUp();
    ASSERT_EQ(shop.Events.size(), 1u);
    const shop::OpenBankEvent& visit = shop.Events[0];
    // With 1 gem the price of 6 is still out of reach, so closing the shop now leaves the level as
    // it is.
    EXPECT_FALSE(visit.CheckAutoCompleteBank());
    visit.OnBankClose();
    EXPECT_EQ(dwelling.Model().Config().Level, 1);

    // Twelve gems would pay the price of 6 twice, so a second charge on the repeated close would
    // show as 0 gems left.
    SetGems(12);
    EXPECT_TRUE(visit.CheckAutoCompleteBank());
    visit.OnBankClose();
    visit.OnBankClose();
    EXPECT_EQ(dwelling.Model().Config().Level, 2);
    EXPECT_EQ(Gems(), 6);
}

TEST_F(BuildingViewModelTest, HiresTheHealthyFirstAndLetsTheIllGoFirst) {
    BuildingViewModel& sawmill = House("sawmill");
    const auto workers = [&] {
        Sample();
        std::vector<const CitizenViewModel*> list;
        for (const auto& worker : sawmill.AssignedWorkers())
            list.push_back(worker.get());
        return list;
    };
    // Person 0 is ill and Person 1 has no home, which leaves Persons 2 and 3 as the first choice
    // for the sawmill.
    Person(0).Model().SetStatus(CitizenStatus::Disease, true);
    ASSERT_TRUE(Person(1).AssignHome(nullptr));
    EXPECT_FALSE(Person(1).AssignHome(&House("infirmary")));

    EXPECT_TRUE(sawmill.AssignNewWorker());
    EXPECT_TRUE(sawmill.AssignNewWorker());
    EXPECT_FALSE(sawmill.AssignNewWorker());
    EXPECT_FALSE(Person(0).AssignWork(&sawmill)) << "the third saw has not been bought";
    EXPECT_THAT(workers(), ElementsAre(&Person(2), &Person(3)));

    // The ill Person 0 and the homeless Person 1 are the only ones still free. One of them is
    // hired, and the second call fails with a single hint that dwellings are needed.
    Inbox<NeedMoreDwellingsEvent> hints;
    EXPECT_TRUE(House("kitchen").AssignNewWorker());
    EXPECT_FALSE(House("kitchen").AssignNewWorker());
    EXPECT_EQ(hints.Events.size(), 1u);

    EXPECT_TRUE(sawmill.UnassignWorker());
    // A worker who leaves keeps his slot open as null; the others do not move up. With everybody
    // healthy the last one hired goes first.
    EXPECT_THAT(workers(), ElementsAre(&Person(2), nullptr));
    EXPECT_GT(Posted(CityNews::FreeWorkplace), 0);
    EXPECT_TRUE(sawmill.AssignNewWorker());
    // Illness overrides that order: Person 2 sits in the first slot, yet is let go before Person
    // 3. Until then he keeps his place but does not count as active.
    Person(2).Model().SetStatus(CitizenStatus::Disease, true);
    Sample();
    EXPECT_EQ(sawmill.ActiveWorkersCount().Value(), 1);
    EXPECT_TRUE(sawmill.UnassignWorker());
    EXPECT_THAT(workers(), ElementsAre(nullptr, &Person(3)));

    EXPECT_TRUE(Person(1).AssignHome(&House("dwelling")));
    // Persons 0 to 3 fill the four beds, so the newcomer, Person 4, is allowed in without a home.
    Town().SpawnCitizen(true, false);
    Sample();
    EXPECT_FALSE(Person(4).AssignHome(&House("dwelling"))) << "the fifth bed has not been bought";
}

TEST_F(BuildingViewModelTest, AnUpgradeDoesWhatItsEstimatePromises) {
    BuildingViewModel& sawmill = House("sawmill");
    BuildingUpgradeViewModel& blades = *sawmill.Upgrades().at(0);
    const auto output = [&] { return sawmill.ProductionInfo().ResultResources()[0].Value.Count.ToDouble(); };
    Root().GetHero("logger")->AssignToBuilding(sawmill);
    Sample();
    EXPECT_TRUE(blades.GetProcessParams({CityProcessParamType::Cost}).empty());
    EXPECT_FALSE(blades.GetMoveSpeedBuff());

    const auto changes = blades.GetProcessParams({CityProcessParamType::Production, CityProcessParamType::Duration});
    // Both kinds were asked for but only production comes back, because an upgrade lists just what
    // it changes. The estimate of 4 wood is then checked against the real output, 20 before and 24
    // after.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(std::get<Summary::ResourceParam>(changes[0].EstimateDelta()).Value, (CityResource{Wood(), 4}));
    EXPECT_EQ(output(), 20);
    blades.LevelUp();
    Sample();
    EXPECT_EQ(output(), 24);

    SetStock("Wood", 1000);
    // More calls than levels can be gained, with no sampling in between, so the limit must be
    // checked against the model.
    for (int i = 0; i < 9; ++i)
        blades.LevelUp();
    Sample();
    EXPECT_EQ(blades.Level().Value(), 5);
    // Level 5 is not the last one: the state says that the price is met, not that the maximum is
    // reached, so something other than wood holds the upgrade back.
    EXPECT_EQ(blades.State().Value(), BuildingUpgradeState::LevelUpPriceSatisfied);
    EXPECT_TRUE(sawmill.Props().at(0)->Active().Value());
    Sample();
    // The prop that has become active brings a third workplace, which is counted after one more
    // sampling.
    EXPECT_EQ(sawmill.AssignedWorkers().Count(), 3);

    BuildingUpgradeViewModel& gears = *House("train").Upgrades().at(0);
    for (int i = 0; i < 4; ++i)
        gears.LevelUp();
    Sample();
    EXPECT_EQ(gears.State().Value(), BuildingUpgradeState::MaxLevelReached);
    EXPECT_EQ(gears.Stage().Value(), 1);
    // Stages count from 1 while the balance list counts from 0. The addresses are compared, so it
    // must be the very same icon reference.
    EXPECT_EQ(&gears.StageIcon(), &gears.Model().Balance->Stages()[0].Icon());
}

TEST_F(BuildingViewModelTest, SumsUpWhatABuildingTakesAndGives) {
    const Summary& kitchen = House("kitchen").ProductionInfo();
    // std::get throws if the variant holds another kind, so these lines check the kind of a
    // parameter as well as its value.
    EXPECT_EQ(std::get<Summary::ResourceParam>(kitchen.Cost()[0]).Value.Config, test::FixtureResource("Meat"));
    ASSERT_EQ(kitchen.Production().Count(), 2);
    EXPECT_EQ(std::get<Summary::CitizenParam>(kitchen.Production()[1]).Value,
              (NeedAmount{CitizenParamType::Satiety, 800 / 1440.f, 800}));
    EXPECT_EQ(std::get<Summary::WarmParam>(House("train").ProductionInfo().Production()[0]).Value, 20);

    const CityProcessParamsViewModel& cook = *House("kitchen").Processes()[0];
    const CityProcessParamsViewModel& eat = *House("kitchen").Processes()[3];
    EXPECT_EQ(std::get<Summary::DurationParam>(kitchen.FindParam(&cook.Model(), "duration").value()).Value, 8);
    EXPECT_FALSE(kitchen.FindParam(&eat.Model(), "duration"));
    // The result points into the view model's own list, it is not a copy.
    EXPECT_EQ(eat.GetParam("need"), &eat.ResultCitizenParams()[0]);
    EXPECT_FALSE(cook.GetParam("need") || cook.GetParam(""));
    EXPECT_TRUE(cook.ResultWarm().IsEmpty());
    // An empty parameter can still be read and gives 0.
    EXPECT_EQ(cook.ResultWarm().Value(), 0);
}

TEST_F(BuildingViewModelTest, WordsAHerosBonusesAndMarksTheWrongTrade) {
    // The texts below are looked up in English, so the language has to be loaded first.
    Await(localization::LocalizationManager::Instance().Initialize(Language::EN));
    const BuildingHeroBonusesViewModel& bonuses = House("sawmill").HeroBonuses();
    Root().GetHero("logger")->AssignToBuilding(House("sawmill"));

    EXPECT_EQ(bonuses.GetBonusNameText(0, true).GetLocalizedText(), "Work time");
    EXPECT_EQ(bonuses.GetBonusValueText(0, true).GetLocalizedText(), "-10%");
    EXPECT_EQ(bonuses.GetBonusValueText(1, true).GetLocalizedText(), "x2");
    EXPECT_EQ(bonuses.GetBonusValueTextForLevel(0, 99, true, true).GetLocalizedText(), "-30%");
    EXPECT_EQ(bonuses.GetBonusValueTextForLevel(0, 1, false, false).GetLocalizedText(), "-3%");
    // Of the calls for a given level, this is the only one that passes false and then true, and
    // the only one whose text is wrapped in the warning style.
    EXPECT_EQ(bonuses.GetBonusNameTextForLevel(1, 1, false, true).GetLocalizedText(),
              "<style=\"Highlight Bad\">Production</style>");
}

// A city that is not on show has no view of the building to search from.
TEST_F(BuildingViewModelTest, NoResourceIsSearchedForWithoutTheCityOnShow) {
    Inbox<adventure::SearchResourceEvent> searches;
    House("sawmill").SearchResource(Wood());
    EXPECT_TRUE(searches.Events.empty());
}

TEST_F(BuildingViewModelTest, TheTrainWarnsBeforeItsFuelRunsOut) {
    using enum TrainViewModel::VisualStates;
    TrainViewModel& train = *Root().GetTrain();
    EXPECT_EQ(train.VisualState().Value(), Low);
    ChangeProgress([](auto& progress) { progress.TutorialState.Complete("02UpgradeTrain"); });
    SetStock("Wood", 15);
    Sample();
    // The second sampling lets values that are worked out from other sampled values follow them.
    Sample();
    EXPECT_EQ(train.VisualState().Value(), Normal);
    // 15 wood lasting 150 seconds means that 0.1 is burnt each second.
    EXPECT_NEAR(train.OutOfFuelRemainingTime().Value().ToDouble(), 150, 1e-6);
    EXPECT_FALSE(train.LowFuel().Value());
    EXPECT_EQ(train.GetNextLevelBurnRate().Resources->at(0).GetStartValue(), BigDouble(2));

    train.SwitchTurbo();
    Run(2);
    EXPECT_EQ(train.VisualState().Value(), Overheat);
    // Turbo shortens the forecast enough to raise the warning, which is posted once and not again
    // on each tick.
    EXPECT_EQ(Posted(CityNews::LowFuel), 1);

    ASSERT_TRUE(RunUntil([&] { return !train.Active().Value(); }));
    EXPECT_EQ(train.VisualState().Value(), Low);
    EXPECT_EQ(Posted(CityNews::OutOfFuel), 1);
    _saves = 0;
    train.SwitchTurbo();
    // Turbo cannot be switched on a train that has gone out, so there is nothing to save.
    EXPECT_EQ(_saves, 0);
}

// A train that has gone out is shown as one that burns low; so is every train until the player has been shown it.
TEST_F(BuildingViewModelTest, AFireThatGoesOutStillGlowsAndNothingIsEverOff) {
    using enum TrainViewModel::VisualStates;
    TrainViewModel& train = *Root().GetTrain();
    SetStock("Wood", 15);
    train.SwitchTurbo();
    Sample();
    Sample();
    ASSERT_TRUE(train.Turbo().Value());
    EXPECT_EQ(train.VisualState().Value(), Low) << "not yet shown the train";
    // The train's own state is already Overheat; it is VisualState that holds it back at Low until
    // the tutorial step is complete.
    EXPECT_EQ(train.GetTrainVisualState(), Overheat);
    EXPECT_EQ(train.GetTutorialCityVisualState(), Low);

    SetStock("Wood", 0);
    ASSERT_TRUE(RunUntil([&] { return !train.Active().Value(); }));
    EXPECT_EQ(train.VisualState().Value(), Low);
    EXPECT_EQ(train.GetTrainVisualState(), Low);
    EXPECT_EQ(train.GetTutorialCityVisualState(), Low);

    ChangeProgress([](auto& progress) { progress.TutorialState.Complete("02UpgradeTrain"); });
    Sample();
    EXPECT_EQ(train.VisualState().Value(), Low) << "a train that has gone out";
    SetStock("Wood", 15);
    // New wood alone lights the train again, without any command. Which of the remaining states it
    // then takes is left open.
    ASSERT_TRUE(RunUntil([&] { return train.Active().Value(); }));
    EXPECT_NE(train.VisualState().Value(), Off);
    EXPECT_NE(train.VisualState().Value(), Low);
}

TEST_F(BuildingViewModelTest, ATrainThatBurnsNothingNeverRunsLow) {
    TrainViewModel& train = *Root().GetTrain();
    BuildingRuntimeConfig& config = train.Model().Config();
    // With no stock and no consumption the forecast would be 0 / 0. It has to come out as
    // infinite, since a 0 would raise the low fuel warning.
    config.MainProcess->RequiredResourcesConfigs[0].AddMultiplier(0);
    config.UpdateHeroBonuses();
    SetStock("Wood", 0);
    Sample();
    Sample();
    EXPECT_TRUE(train.OutOfFuelRemainingTime().Value().IsPositiveInfinity());
    EXPECT_FALSE(train.LowFuel().Value());
}

} // namespace
} // namespace ember::city
