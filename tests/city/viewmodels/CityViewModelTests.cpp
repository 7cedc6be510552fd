/*
 * Tests the city's root view model and SimulationObserver against a running city: paying and
 * storing resources, citizens and their work, news, storms, heroes and the events published for
 * each difference. Town() is the model and Root() the view model over it; a command on a view
 * model reaches the model, and what views observe follows at the next sampling. Tests that need
 * extra content take the fixture's simulation down, add the content and build the city anew. The
 * last two tests drive SimulationObserver by itself, comparing the city with what it saw before.
 */
#include "battle/CharacterData.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/economy/CityState.h"
#include "city/viewmodels/BuildingHeroBonusesViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/CityProcessViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "city/viewmodels/SimulationObserver.h"
#include "city/viewmodels/ViewModelTest.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "session/progress/PlayerProgress.h"

namespace ember::city {
namespace {

using test::Fixture;
using test::FixtureResource;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using CityViewModelTest = ViewModelTest;

TEST_F(CityViewModelTest, APriceIsTakenWholeOrNotAtAll) {
    SetStock("Wood", 100);
    Sample();
    std::vector<double> heard;
    Root().OnResourceChanged += [&](const CityResourceConfig*, BigDouble count) { heard.push_back(count.ToDouble()); };
    const auto pay = [&](std::vector<CityResource> price) { return Root().RemoveResources(price); };

    EXPECT_FALSE(pay({{Wood(), 10}, {FixtureResource("Meat"), 11}}));
    // Each 60 fits into the stock of 100, but together they ask for 120: amounts of the same
    // resource must be added up before the check.
    EXPECT_FALSE(pay({{Wood(), 60}, {Wood(), 60}}));
    // The null entry comes second, so the whole price has to be checked before the first amount is
    // taken.
    EXPECT_FALSE(pay({{Wood(), 10}, {nullptr, 1}}));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("CityResourceConfig is null"));
    EXPECT_EQ(Stock("Wood"), 100);
    EXPECT_EQ(_saves, 0);

    // Each amount is heard as soon as it has been taken, before the next is.
    std::vector<double> meatWhenHeard;
    Root().OnResourceChanged += [&](const CityResourceConfig*, BigDouble) { meatWhenHeard.push_back(Stock("Meat")); };
    const double meat = Stock("Meat");
    EXPECT_TRUE(pay({{Wood(), 30}, {FixtureResource("Meat"), 5}, {Wood(), 20}}));
    // The two wood entries are merged into one change, 100 - 50, told at the place of the first.
    // The refused prices have left no trace in the list either.
    EXPECT_THAT(heard, ElementsAre(50, meat - 5));
    EXPECT_THAT(meatWhenHeard, ElementsAre(meat, meat - 5));
    // One save covers the whole price, not one for each resource.
    EXPECT_EQ(_saves, 1);
}

TEST_F(CityViewModelTest, AddsWhatItCanAndFindsResources) {
    CityResourceConfig nameless;
    // The entry without a guid is logged and skipped, and the one after it is still stored. Adding
    // is thus more lenient than paying, where one bad entry refuses everything.
    Root().AddResources(std::vector<CityResource>{{&nameless, 1}, {FixtureResource("Exp"), 7}});
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("guid is null or empty")));
    EXPECT_EQ(Root().GetResourceCount("exp"), BigDouble(7));
    // An unknown guid counts as zero and is no error.
    EXPECT_EQ(Root().GetResourceCount("gold"), BigDouble::Zero);

    EXPECT_EQ(Root().GetEnergyExchangeRate(Wood()), BigDouble(6));
    EXPECT_EQ(Root().GetFactoryForResource(FixtureResource("Meal")).get(), &House("kitchen"));
    EXPECT_FALSE(Root().GetFactoryForResource(FixtureResource("Exp")));
}

TEST_F(CityViewModelTest, AResourceThatTheCityDoesNotListIsStoredAllTheSame) {
    // The old city has to go before the content changes, and the new one is built afterwards.
    // References taken from Root() or Town() do not survive this step, and as _news is not set up
    // again, no posts are counted here.
    _simulation.reset();
    _news.reset();
    AddContent("Gold.json", R"({"$type": "CityResourceConfig"})");
    _simulation.emplace(test::FixtureCity(), PreviousCitySimulationState(), true);
    const auto& gold = Assets().Load<CityResourceConfig>("Gold");

    Root().AddResource(&gold, 3);
    EXPECT_EQ(Town().Resources().Check(&gold).Count, BigDouble(3));
    EXPECT_TRUE(Root().RemoveResource(&gold, 3));
}

TEST_F(CityViewModelTest, ADayIsAnnouncedAndCitizensAreSeenAtWork) {
    ASSERT_TRUE(House("sawmill").AssignNewWorker());
    // Waits for both, because the status alone does not promise that a process is there to be
    // read.
    ASSERT_TRUE(RunUntil([&] { return Person(0).Has(CitizenStatus::Working) && Person(0).Process().Value(); }));
    EXPECT_EQ(Person(0).Target().Value()->Name(), "Saw1");
    EXPECT_TRUE(Person(0).Target().Value()->IsLocked().Value());
    EXPECT_EQ(Person(0).Process().Value()->Name(), "Cut");
    EXPECT_EQ(Person(0).Work().Value().get(), &House("sawmill"));
    EXPECT_EQ(Person(0).Home().Value().get(), &House("dwelling"));

    ASSERT_TRUE(House("lodge").AssignNewWorker());
    const auto& target = Person(1).Target();
    ASSERT_TRUE(
        RunUntil([&] { return target.Value() && target.Value()->Type() == InteractableObjectType::HuntingPlace; }));
    EXPECT_EQ(target.Value()->GetBuilding().get(), &House("lodge"));

    const auto& progress = Root().RoutineProgress();
    // Runs at each change on the way to dawn, so a share that leaves 0 to 1 for even one tick is
    // caught.
    progress.Subscribe([](float share) { EXPECT_TRUE(share >= 0 && share <= 1) << share; });
    ASSERT_TRUE(RunUntil([&] { return Posted(CityNews::Dawn) > 0; }));
    EXPECT_GE(Posted(CityNews::LunchTime), 1);
    EXPECT_EQ(Posted(CityNews::Night), 1);
    // Dawn lies at a quarter of the day, 0.25 * 24 = 6 o'clock.
    EXPECT_NEAR(Root().NormalizedTimeOfDay().Value(), 0.25, 0.001);
}

TEST_F(CityViewModelTest, CitizensComeAndGoAndTheDeadCanStillBeRead) {
    std::vector<int> added, removed;
    Root().OnCitizenAdded += [&](const auto& citizen) { added.push_back(citizen->Id()); };
    // A subscriber that throws is logged, and the city goes on: the removals in the same run are
    // still reported.
    Root().OnCitizenAdded += [](const auto&) { throw Error("a careless view"); };
    Root().OnCitizenRemoved += [&](const auto& citizen) { removed.push_back(citizen->Id()); };
    // A copy of the list, whose shared pointers keep the dead readable after the city has dropped
    // them.
    const auto before = Root().Citizens();

    before[0]->Model().SetStatus(CitizenStatus::Alive, false);
    before[2]->Model().SetStatus(CitizenStatus::Alive, false);
    const int rescued = Town().SpawnCitizen(/*allowHomeless=*/true, /*spawnedFromAdventure=*/true)->Identifier();
    Run(3);

    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("a careless view")));
    EXPECT_THAT(added, ElementsAre(rescued));
    // The order in which deaths are reported is not fixed, whereas the list of the living keeps
    // its order and takes newcomers at the end.
    EXPECT_THAT(removed, testing::UnorderedElementsAre(before[0]->Id(), before[2]->Id()));
    EXPECT_THAT(Root().Citizens(), ElementsAre(before[1], before[3], Root().GetCitizen(rescued)));
    EXPECT_EQ(Posted(CityNews::CitizenSaved), 1);
    EXPECT_EQ(Posted(CityNews::CitizenDied), 2);
    EXPECT_FALSE(Root().GetCitizen(before[0]->Id()));
    // A dead citizen's view model still answers, but it refuses work.
    EXPECT_FALSE(before[0]->AssignWork(&House("sawmill")));

    for (const auto& citizen : Root().Citizens())
        citizen->Model().SetStatus(CitizenStatus::Alive, false);
    ASSERT_TRUE(RunUntil([&] { return Root().Citizens().empty(); }, 10));
    Sample();
    // The average over no citizens must be 0, not the result of a division by zero.
    EXPECT_EQ(Root().OverallCitizensSatiety().Value(), 0);
}

TEST_F(CityViewModelTest, AilmentsAndStormsAreReportedOnceEach) {
    Person(0).Model().SetStatus(CitizenStatus::Disease, true);
    Person(0).Model().SetStatus(CitizenStatus::Hunger, true);
    Sample();
    Person(0).Model().SetStatus(CitizenStatus::Cold, true);
    // Person 0 is still ill and hungry at this second sampling, and a further ailment has joined;
    // neither of the first two may be posted again.
    Sample();
    EXPECT_EQ(Posted(CityNews::CitizenDisease), 1);
    EXPECT_EQ(Posted(CityNews::Hunger), 1);

    WeatherTriggerDisasterViewModel& storm = *Root().TriggerDisasters().at(0);
    storm.Start();
    Run(3);
    EXPECT_EQ(Posted(CityNews::IceStorm), 1);
    // A storm of this kind has no end of its own and runs until Stop. INT64_MAX stands for that,
    // so it has to pass through interpolation unchanged.
    EXPECT_EQ(storm.TicksRemain().Value(), INT64_MAX);
    EXPECT_LT(storm.TemperatureDelta().Value(), 0);
    EXPECT_EQ(storm.SoundOnBegin().id, "begin_WeatherTriggerIceStorm");
    storm.Stop();
    Run(1);
    EXPECT_FALSE(storm.Active().Value());
    // Two saves fit one for Start and one for Stop; the ticks in between add none.
    EXPECT_EQ(_saves, 2);
}

TEST_F(CityViewModelTest, TwoResourcesUnderOneGuidAreRefused) {
    _simulation.reset();
    _news.reset();
    AddContent("Twin.json", R"({"$type": "CityResourceConfig", "guid": "wood"})");
    _simulation.emplace(test::FixtureCity(), PreviousCitySimulationState(), true);

    // The model accepts the twin without complaint. It is the construction of a view model over it
    // that finds the guid "wood" taken and throws.
    Town().Resources().Add({&Assets().Load<CityResourceConfig>("Twin"), 1});
    EXPECT_THROW(CityViewModel{Root().SharedModel()}, InvalidDataError);
}

TEST_F(CityViewModelTest, AViewMayKeepItsViewModelLongerThanTheCityRuns) {
    // Shared pointers, not references, since they have to outlive the simulation.
    const auto citizen = Root().Citizens()[0];
    const auto sawmill = Root().GetBuilding("sawmill");
    _simulation->Dispose();
    _simulation.reset();

    EXPECT_EQ(sawmill->Id(), "sawmill");
    EXPECT_EQ(citizen->Home().Value()->Type(), BuildingType::Dwelling);
    // What was sampled can still be read, but a command needs the city, and that is not kept alive
    // by its view models.
    EXPECT_THROW(sawmill->LevelUp(), MissingObjectError);
}

TEST_F(CityViewModelTest, AHeroIsLevelledGradedAndPutToWork) {
    CityHeroViewModel& hero = *Root().GetHero("logger");
    // All three calls are refused and save nothing: the kitchen does not take this hero, and the
    // experience and shards for the other two are not there yet.
    hero.AssignToBuilding(House("kitchen"));
    hero.LevelUp();
    hero.GradeUp();
    EXPECT_EQ(_saves, 0);

    hero.AssignToBuilding(House("sawmill"));
    // The assignment is made, but it is seen only after the next sampling.
    EXPECT_FALSE(hero.GetAssignedBuilding());
    // Experience and shards are set to exactly one level and one grade, so that afterwards neither
    // step can be repeated.
    SetStock("Exp", hero.ExpToLevelUp().ToDouble());
    ChangeProgress([&](auto& progress) {
        progress.CitiesState.Get("city1").GetHeroesState().Shards["logger"].Total = hero.ShardsToGradeUp();
    });
    Sample();
    const BuildingHeroBonusesViewModel& bonuses = House("sawmill").HeroBonuses();
    EXPECT_EQ(hero.GetAssignedBuilding().get(), &House("sawmill"));
    EXPECT_EQ(bonuses.AssignedHero().Value().get(), &hero);
    EXPECT_TRUE(hero.CanLevelUp().Value() && hero.CanGradeUp().Value());

    const BigDouble durationFactor = bonuses.Model().Parameters[0].Value;
    const std::shared_ptr<ResourceViewModel> exp = Root().GetResource(hero.ExpResource());
    ASSERT_TRUE(exp);
    const BigDouble count = exp->Count().Value();
    const int level = hero.Level().Value();
    hero.LevelUp();
    // Paid at once; the count and the level are seen to change together, at the next sampling.
    EXPECT_EQ(Stock("Exp"), 0);
    EXPECT_EQ(exp->Count().Value(), count);
    EXPECT_EQ(hero.Level().Value(), level);
    hero.GradeUp();
    Sample();
    EXPECT_EQ(exp->Count().Value(), BigDouble(0));
    EXPECT_EQ(hero.Level().Value(), level + 1);
    EXPECT_EQ(hero.Grade().Value(), 2);
    EXPECT_FALSE(hero.CanLevelUp().Value() || hero.CanGradeUp().Value());
    // The first parameter is a factor on the work time, so a better hero makes it smaller.
    EXPECT_LT(bonuses.Model().Parameters[0].Value, durationFactor);
    EXPECT_EQ(hero.GetBattleHeroData().Health(), hero.GetBattleParamValue(HeroBattleParams::Health, 2));

    std::string unlocked;
    // Ids are strung together, so a hero announced twice would show as "scoutscout".
    Root().OnHeroAdded += [&](const auto& added) { unlocked += added->Id(); };
    Town().Heroes().UnlockHero("scout", 1, 1);
    Run(2);
    EXPECT_EQ(unlocked, "scout");
}

// Writes down the observer's events in the order in which they come.
struct Journal final
    : ISubscriber<AddCitizenEvent, CitizenSunriseEvent, BuildingConstructEvent, BuildingLevelUpEvent, AssignWorkerEvent,
                  BuildingUpgradeEvent, CollectResourceEvent, ResourceCountChangedEvent, HeroLevelUpEvent> {
    Journal() { GlobalEventManager::Subscribe(*this); }

    void Add(const std::string& what, int delta) { Lines.push_back(what + " " + std::to_string(delta)); }
    void OnEvent(const AddCitizenEvent& event) override { Add("citizens", event.Delta); }
    void OnEvent(const CitizenSunriseEvent& event) override { Add("sunrise", event.CitizenCount); }
    // Writes the level the observer reports at that moment, not a difference, so "built 2" means
    // level 2.
    void OnEvent(const BuildingConstructEvent& e) override { Add("built", e.Observer->GetBuildingLevel(e.Id)); }
    void OnEvent(const BuildingLevelUpEvent& event) override { Add("level " + event.Id->Guid(), event.Delta); }
    void OnEvent(const AssignWorkerEvent& event) override { Add("workers " + event.Id->Guid(), event.Delta); }
    void OnEvent(const BuildingUpgradeEvent& event) override { Add(event.UpgradeId->Guid(), event.Delta); }
    void OnEvent(const CollectResourceEvent& e) override { Add("gained " + e.Resource->Guid(), int(e.Delta)); }
    void OnEvent(const ResourceCountChangedEvent& e) override { Add("stock " + e.Resource->Guid(), int(e.Delta)); }
    void OnEvent(const HeroLevelUpEvent& event) override { Add("hero " + event.Id->Guid(), event.Delta); }

    std::vector<std::string> Lines;
};

TEST_F(CityViewModelTest, TheObserverPublishesEachDifferenceOnceAndInOrder) {
    SimulationObserver observer(Town());
    Journal journal;
    // The observer took its starting point when it was constructed, so an unchanged city yields no
    // events.
    observer.UpdateAfterSimulationTick();
    EXPECT_THAT(journal.Lines, IsEmpty());

    BuildingRuntimeConfig& sawmill = House("sawmill").Model().Config();
    Town().Heroes().FindHero("logger")->Config().LevelUp();
    // A newly unlocked hero is no level-up: there is no "hero scout" line, though his level 5
    // counts for the maximum below.
    Town().Heroes().UnlockHero("scout", 5, 1);
    // Meat ends where it began, so no "stock meat" line appears, but the 5 that came in are still
    // reported as gained.
    Root().RemoveResource(FixtureResource("Meat"), 5);
    Root().AddResource(FixtureResource("Meat"), 5);
    Root().RemoveResource(FixtureResource("Meal"), 2);
    House("infirmary").Model().Config().LevelUp();
    House("infirmary").Model().Config().LevelUp();
    sawmill.Upgrade(sawmill.Upgrades[0]);
    House("sawmill").AssignNewWorker();
    Town().SpawnCitizen(true, false);
    Town().Time().Ticks += CityTime::Day;
    observer.UpdateAfterSimulationTick();
    // The second call finds no new difference. Anything it published would make the list longer
    // than the nine lines expected.
    observer.UpdateAfterSimulationTick();

    // The order is the observer's own, not that of the changes above: the hero was levelled first
    // and comes last. Two level-ups between updates arrive as one event with a delta of 2, and the
    // sunrise already counts the fifth citizen.
    EXPECT_THAT(journal.Lines, ElementsAre("citizens 1", "sunrise 5", "workers sawmill 1", "blades 1", "built 2",
                                           "level infirmary 2", "gained meat 5", "stock meal -2", "hero logger 1"));
    EXPECT_EQ(observer.GetMaxOfAllHeroesLevel(), 5);
    EXPECT_EQ(observer.GetHeroLevel(&Fixture<HeroConfig>("Heroes#Doctor")), 0);
    // No hero works here, so one cycle gives 12, half of the 24 that the upgraded blades yield
    // with the logger's x2 bonus; over 30 seconds that makes 0.4 per second.
    EXPECT_NEAR(observer.GetResourceProduction(Wood()).ToDouble(), 12.0 / 30, 1e-9);
}

TEST_F(CityViewModelTest, ACityWithoutHeroesHasNoBestOne) {
    City::State state = Town().GetState();
    state.Heroes = {};
    // Declared before the observer and therefore destroyed after it, since the observer looks into
    // this city.
    const CitySimulation lonely(test::FixtureCity(), state);
    const SimulationObserver observer(lonely.GetCity());
    // The maximum over an empty list is defined as 0.
    EXPECT_EQ(observer.GetMaxOfAllHeroesLevel(), 0);
    EXPECT_EQ(observer.GetMaxOfAllHeroesGrade(), 0);
}

} // namespace
} // namespace ember::city
