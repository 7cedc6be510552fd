/*
 * Checks how authored JSON turns into the runtime figures of a city and how content that does not
 * fit is refused. Small tests parse a single config from a JSON string, while the larger ones
 * build a whole city from the fixture files, change it by upgrades, levels or heroes, and read the
 * derived values back. That city is held in _city, which has to be filled before Building() is
 * used. Tests of altered content lay an edited copy over a fixture file first and build the city
 * afterwards, because only a city built later can show the edit.
 */
#include "FixtureCity.h"

#include "adventure/AdventureConfig.h"
#include "base/Files.h"
#include "base/TypeOf.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityNotificationsConfig.h"
#include "engine/assets/ContentReader.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::city {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class ConfigTest : public EngineTest {
protected:
    // T has to be default constructible: the reader fills an existing value in place, so fields
    // absent from the JSON keep whatever the reader or the type gives them.
    template <class T>
    static T Authored(std::string_view json) {
        T value;
        ContentReader("test").Read(TypeOf<T>(), &value, JsonValue::Parse(json));
        return value;
    }

    // Hides a fixture file behind a copy with one piece of text replaced.
    void EditFixture(const std::string& name, const std::string& from, const std::string& to) {
        // The text comes from disk on each call, so edits of one file do not pile up: a second
        // edit starts again from the authored text.
        std::string text = ReadFile("tests/content/Fixture/" + name + ".json");
        // Guards against a test that passes because its edit matched nothing. Only the first
        // occurrence is replaced, so the searched text has to be long enough to hit the right
        // place.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        AddContent("Fixture/" + name + ".json", text.replace(text.find(from), from.size(), to));
    }

    // Gives each building its initial state, which a test of restoring leaves out. A second call
    // destroys the former city, so references and pointers taken from it must not be used
    // afterwards.
    void MakeCity() {
        _city = std::make_unique<CityRuntimeConfig>(FixtureCity());
        for (const auto& building : _city->Buildings)
            building->SetInitialState();
    }

    // The guid must belong to a building of the current city, since the search result is
    // dereferenced at once.
    BuildingRuntimeConfig& Building(std::string_view guid) {
        return *_city->Buildings.Find([&](const auto& each) { return each.Balance->Guid() == guid; });
    }

    // Works on the first upgrade only. The starting level is read once and the calls are then
    // counted, so the loop ends even when an upgrade no longer rises: from 5 to 11 it makes six
    // calls, whatever the cap.
    static void UpgradeTo(BuildingRuntimeConfig& building, int level) {
        for (int next = building.Upgrades[0].Level; next < level; ++next)
            building.Upgrade(building.Upgrades[0]);
    }

    static double Output(const BuildingRuntimeConfig& building) {
        return building.MainProcess->ResultResources[0].Count.ToDouble();
    }

    std::unique_ptr<CityRuntimeConfig> _city;
};

TEST_F(ConfigTest, PricesComeFromTheLastSegmentThatHasStarted) {
    const auto curve = Authored<PriceCurve>(R"({"segments": [
        {"resource": "Fixture/Resources#Wood", "startValue": 100, "valueMultiplier": 1.5},
        {"startLevel": 10, "resource": "Fixture/Resources#Meat", "startValue": 8, "valueMultiplier": 2}]})");

    // The start value is the price one level after the segment starts, so the starting level
    // itself costs one multiplier less. The second segment gives 8 / 2 = 4 at level 10 and 8 x 2 =
    // 16 at level 12; the first, starting at 1, gives 100 x 1.5 x 1.5 = 225 at level 4.
    for (const auto& [level, price] : {std::pair{1, 100 / 1.5}, {2, 100}, {4, 225}, {10, 4}, {12, 16}}) {
        EXPECT_NEAR(curve.GetLevelPrice(level).Count.ToDouble(), price, 1e-9) << level;
        EXPECT_EQ(curve.GetLevelPrice(level).Type, FixtureResource(level < 10 ? "Wood" : "Meat"));
    }
    // Level 0 lies before the first segment, so there is no price to fall back on.
    EXPECT_THROW(curve.GetLevelPrice(0), InvalidDataError);
}

TEST_F(ConfigTest, ParametersAreNamedByPlaceAndRoundedByKind) {
    const auto config = Authored<BuildingProcessConfig>(R"({
        "resultResources": [["Fixture/Resources#Wood", 1], ["Fixture/Resources#Meat", 2], ["Fixture/Resources#Meal", 3, "stew"]],
        "citizenParams": [["Satiety", -79]], "resultWarm": 4, "duration": 30})");
    CityProcessRuntimeConfig process(config);

    std::vector<std::string> ids;
    for (const auto* param : process.AllParams)
        ids.push_back(param->ParamId());
    // A result without an id of its own is named by its position, the first one without a number.
    // The third has an authored id, which replaces "result3".
    EXPECT_THAT(ids, ElementsAre("result", "result2", "stew", "need", "duration", "warm"));
    EXPECT_EQ(BuildingProcessParamRef(&config, "stew").GetStartValue(), 3);
    // One unit of authored duration makes ten ticks.
    EXPECT_EQ(process.DurationTicks, 300);

    process.CitizenParamsConfigs[0].AddMultiplier(0.1);
    process.DurationConfig.AddHeroMultiplier(-1);
    // The process only copies what its parameters have cached, so refreshing it alone changes
    // nothing. The parameters must be refreshed first and the process after them.
    process.UpdateCache();
    EXPECT_EQ(process.CitizenParams[0].second, -79) << "the parameters are not recomputed yet";
    EXPECT_EQ(process.DurationTicks, 300);

    for (auto* param : process.AllParams)
        param->UpdateCache();
    process.UpdateCache();
    // -79 x 0.1 is -7.9, which is cut to -7 and not rounded to -8. The duration loses all its
    // length to the hero multiplier of -1 and is still held at one tick.
    EXPECT_EQ(process.CitizenParams[0].second, -7);
    EXPECT_EQ(process.DurationTicks, 1);
}

TEST_F(ConfigTest, StagesGiveTheirRewardsAndGateLevelUps) {
    MakeCity();
    BuildingRuntimeConfig& sawmill = Building("sawmill");
    const BuildingUpgradeRuntimeConfig& blades = sawmill.Upgrades[0];
    EXPECT_EQ(blades.LevelUpPrice, (CityResource{FixtureResource("Wood"), 10}));

    UpgradeTo(sawmill, 3);
    // Two steps of 2 on top of the base output: 10 + 2 x 2.
    EXPECT_DOUBLE_EQ(Output(sawmill), 14);
    // Level 3 is halfway between the starting level 1 and level 5, where the requirement for the
    // next building level is met.
    EXPECT_FLOAT_EQ(sawmill.GetProgressToNextLevelUp(), 0.5f);
    EXPECT_FALSE(sawmill.IsLevelUpRequirementsOfUpgradesSatisfied());
    EXPECT_FALSE(sawmill.Objects[2].Active);

    UpgradeTo(sawmill, 5);
    // Reaching level 5 also brings a doubling that covers the base and the steps: (10 + 4 x 2) x
    // 2.
    EXPECT_DOUBLE_EQ(Output(sawmill), 36);
    EXPECT_TRUE(sawmill.Objects[2].Active && sawmill.Props[0].Active);
    EXPECT_TRUE(sawmill.IsLevelUpRequirementsOfUpgradesSatisfied());
    // The upgrade has reached what this building level allows; it opens again once the building
    // itself has risen.
    EXPECT_FALSE(blades.CanLevelUp());
    EXPECT_EQ(sawmill.GetLevelUpDuration(), 300);

    sawmill.LevelUp();
    EXPECT_TRUE(blades.CanLevelUp());
    EXPECT_EQ(sawmill.StaminaDecreaseCoefficient, 0.9);
    EXPECT_EQ(sawmill.LevelUpPrice.Count(), 2);

    // One purchase too many, and the last stage's flat bonus must outlive the recomputation.
    UpgradeTo(sawmill, 11);
    EXPECT_EQ(blades.Level, 10);
    // At the top level the price is an empty resource, not the price of the last purchase.
    EXPECT_EQ(blades.LevelUpPrice, CityResource());
    // Base 10, nine steps of 2 and the flat 2 are summed before the doubling, giving 60.
    EXPECT_DOUBLE_EQ(Output(sawmill), (10 + 18 + 2) * 2);
    EXPECT_EQ(sawmill.MainProcess->DurationTicks, 150);

    // The sawmill has three levels, so the second of these calls starts at the last one and has no
    // effect.
    sawmill.LevelUp();
    sawmill.LevelUp();
    EXPECT_EQ(sawmill.Level, 3);
    EXPECT_TRUE(sawmill.LevelUpPrice.IsEmpty());
    EXPECT_EQ(sawmill.GetGlobalRequirements(), nullptr);
}

TEST_F(ConfigTest, RestoringReplaysStagesAndRefusesWhatDoesNotFit) {
    _city = std::make_unique<CityRuntimeConfig>(FixtureCity());
    // The saved levels alone must lead to the same output of 60 that buying the upgrades one by
    // one gives.
    Building("sawmill").RecoverState(2, {{"blades", 10}});
    EXPECT_DOUBLE_EQ(Output(Building("sawmill")), 60);
    EXPECT_TRUE(Building("sawmill").Objects[2].Active);

    // Blades run from 1 to 10 and the building stops at 3, so 0, 11 and 4 sit just outside. A
    // saved state must also name each upgrade it covers correctly and leave none out.
    const std::tuple<int, BuildingRuntimeConfig::SavedUpgrades, std::string> cases[] = {
        {-1, {{"blades", 1}}, "Balance config Sawmill (sawmill are broken! Couldn't find level -1"},
        {4, {{"blades", 1}}, "Couldn't find level 4"},
        {1, {{"blades", 0}}, "has no level 0"},
        {1, {{"blades", 11}}, "has no level 11"},
        {1, {{"axes", 1}}, "Couldn't find upgrade axes"},
        {1, {}, "Upgrade Blades (blades) are not set!"},
    };
    for (const auto& [level, upgrades, message] : cases) {
        EXPECT_THAT([&] { Building("sawmill").RecoverState(level, upgrades); },
                    ThrowsMessage<InvalidDataError>(HasSubstr(message)));
    }
}

TEST_F(ConfigTest, HeroBonusesDependOnLevelAndTrade) {
    MakeCity();
    BuildingRuntimeConfig& sawmill = Building("sawmill");
    CityHeroRuntimeConfig& logger = _city->Heroes[0];
    CityHeroRuntimeConfig& stoker = _city->Heroes[1];
    logger.RecoverState(3, 1, false);
    stoker.RecoverState(3, 1, false);

    sawmill.AssignHero(logger);
    sawmill.AssignHero(stoker);
    // The stoker does not replace the logger: alone, after the reset below, he gives 288 ticks.
    // The fraction is dropped, 263.7 becoming 263.
    EXPECT_EQ(sawmill.MainProcess->DurationTicks, 263); // 300 x 0.879
    EXPECT_DOUBLE_EQ(Output(sawmill), 20);
    // The estimated extra 2 is doubled by the hero together with the base: (10 + 2) x 2.
    EXPECT_EQ(sawmill.MainProcess->ResultResourcesConfigs[0].EstimateUpgrade(0, 2), 24);
    EXPECT_NEAR(sawmill.HeroBonuses.GetParamValueForLevel(0, true, 50).ToDouble(), 0.7, 1e-12);

    sawmill.ResetHeroBonuses();
    EXPECT_EQ(sawmill.MainProcess->DurationTicks, 300);
    sawmill.AssignHero(stoker);
    EXPECT_EQ(sawmill.MainProcess->DurationTicks, 288); // 300 x 0.96007
    EXPECT_DOUBLE_EQ(Output(sawmill), 10) << "a weak bonus never lowers production";

    // A hero who does not suit the building is turned away without an exception, so AssignedHero
    // is what tells whether the call took effect.
    Building("kitchen").AssignHero(logger);
    EXPECT_EQ(Building("kitchen").HeroBonuses.AssignedHero, nullptr);
}

TEST_F(ConfigTest, TheTrainFollowsTurboAndItsLevel) {
    MakeCity();
    TrainBuildingRuntimeConfig& train = *_city->Train;
    // Kept because levelling up switches MainProcess to another process, and the production info
    // is asked about both.
    const CityProcessRuntimeConfig* firstProcess = train.MainProcess;
    EXPECT_EQ(train.RequiredResourcesToResume[0].Count, 3);

    train.UpdateCache(true);
    EXPECT_EQ(train.MainProcess->RequiredResources[0].Count, 2);
    EXPECT_EQ(train.MainProcess->ResultWarmConfig->Value(), 30);
    EXPECT_EQ(train.MainProcess->DurationTicks, 100);
    EXPECT_TRUE(train.ProductionInfo.ContainsParam(firstProcess, "warm"));

    // Levelling up refreshes the figures by itself and moves the warm parameter from the old
    // process to the new one; no further UpdateCache call is needed.
    train.LevelUp();
    EXPECT_EQ(train.MainProcess->RequiredResources[0].Count, 4);
    EXPECT_EQ(train.MainProcess->ResultWarmConfig->Value(), 40);
    EXPECT_FALSE(train.ProductionInfo.ContainsParam(firstProcess, "warm"));
    EXPECT_TRUE(train.ProductionInfo.ContainsParam(train.MainProcess, "warm"));

    train.Upgrade(train.Upgrades[0]);
    // The purchase reaches the city's shared citizen parameters directly, raising the run speed by
    // a tenth and leaving the walk speed alone.
    EXPECT_DOUBLE_EQ(_city->CitizenParams.RunSpeed, 2.88 * 1.1);
    EXPECT_DOUBLE_EQ(_city->CitizenParams.WalkSpeed, 1.44);
}

TEST_F(ConfigTest, BuffsOfBuiltBuildingsSpeedUpRunningOnly) {
    MakeCity();
    // Neutral values first, so that the product below comes from the listed multipliers alone.
    for (const auto& building : _city->Buildings)
        building->MoveSpeedMultiplier = 1;
    const std::pair<std::string_view, double> multipliers[] = {
        {"dwelling", 1.1}, {"sawmill", 1.2}, {"kitchen", 0.8}, {"infirmary", 1.5}};
    for (const auto& [guid, multiplier] : multipliers)
        Building(guid).MoveSpeedMultiplier = multiplier;
    // A deliberately wrong speed, to show that the update writes the walk speed anew instead of
    // leaving it.
    _city->CitizenParams.WalkSpeed = 9;

    _city->UpdateMoveSpeed();
    // The dwelling and the sawmill count, 1.1 x 1.2 = 1.32; the 0.8 and the 1.5 both stay out.
    EXPECT_DOUBLE_EQ(_city->CitizenParams.RunSpeed, 2.88 * 1.1 * 1.2);
    EXPECT_DOUBLE_EQ(_city->CitizenParams.WalkSpeed, 1.44);
}

TEST_F(ConfigTest, TheLandsConfigurationIsMadeWithTheCitysLast) {
    MakeCity();
    EXPECT_EQ(_city->Adventure->ReturnToCityTimeout, 5);
    EXPECT_TRUE(_city->Adventure->HeroesConfigs.empty());

    // The replaced text is the opening of the asset block, so one edit can add both the reference
    // and the asset it points to.
    EditFixture(
        "City", R"("$assets": {)",
        R"("adventureConfig": "#Land", "$assets": {"Land": {"$type": "AdventureConfig", "returnToCityTimeout": 7},)");
    MakeCity();
    EXPECT_EQ(_city->Adventure->ReturnToCityTimeout, 7);
    // Fatal on a mismatch, because the next line indexes the list. The hero configs follow the
    // order of the city's heroes.
    ASSERT_EQ(std::ssize(_city->Adventure->HeroesConfigs), _city->Heroes.Count());
    EXPECT_EQ(_city->Adventure->HeroesConfigs[1].HeroId, _city->Heroes[1].Balance->Guid());
}

TEST_F(ConfigTest, ATrainThatStartsHigherBurnsThatLevelsFuel) {
    EditFixture("Train", R"("startLevel": 1)", R"("startLevel": 2)");
    MakeCity();
    // BurnHot is the warm process of level 2, while level 1 uses Burn.
    EXPECT_EQ(_city->Train->MainProcess->Balance->Name(), "BurnHot");
}

TEST_F(ConfigTest, BrokenContentIsRefusedByName) {
    // Each row holds the file, the text to find, its replacement and a part of the expected
    // message. An empty replacement removes a field; the others break a reference, a type or a
    // count.
    const std::array<std::string, 4> cases[] = {
        {"City", R"("Fixture/Dwelling", "Fixture/Sawmill")", R"("Fixture/Train")", "Multiple train buildings found!"},
        {"City", R"("Fixture/Lodge", "Fixture/Kitchen")", R"("Fixture/Kitchen")",
         "Couldn't find building Lodge (lodge)"},
        {"City", "Fixture/Dwelling#Sleep", "Fixture/Lodge#Hunt",
         "(Fixture/Lodge#Hunt) in building Dwelling (dwelling)"},
        {"City", R"("weatherConfig": "#Weather",)", "", R"("weatherConfig" needs a value)"},
        {"Train", R"("$type": "TrainLevelConfig", "warmProcess": "#BurnHot",)", "",
         "Config for level 2 is not TrainLevelConfig (it's BuildingLevelConfig)"},
        {"Train", R"("warmProcess": "#Burn",)", "", "Config for level 1 doesn't have warm process"},
        {"Sawmill", R"("paramIds": ["result"], "additional": 2)", R"("additional": "much")", "additional"},
        {"Sawmill", R"("step": 2, "processParam": ["#Cut", "result"])", R"("processParam": ["#Cut", "yield"])",
         "Couldn't find parameter yield in process Cut"},
        {"Sawmill", R"("startLevel": 1)", R"("startLevel": 4)", "there are 3 levels"},
    };
    for (const auto& [file, from, to, message] : cases) {
        EditFixture(file, from, to);
        // The city is loaded inside the lambda so that errors from reading count as well as those
        // from building. The braces matter: with parentheses the statement would declare a
        // function and run nothing.
        EXPECT_THAT([] { CityRuntimeConfig{FixtureCity()}; }, ThrowsMessage<InvalidDataError>(HasSubstr(message)));
        // Replacing the text with itself puts the authored content back, so the next row breaks
        // one thing only.
        EditFixture(file, from, from);
    }
}

TEST_F(ConfigTest, HeroPricesKeepTwoDigits) {
    const auto& hero = Fixture<HeroConfig>("Heroes#Logger");
    // Prices keep their two leading digits, as in 1800 and 33000, and level 0 costs the same as
    // level 1.
    for (const auto& [level, price] :
         {std::pair{0, 100}, {1, 100}, {5, 130}, {10, 170}, {20, 320}, {50, 1800}, {100, 33000}})
        EXPECT_EQ(hero.GetExpPriceForLevel(level).ToDouble(), price) << level;
    for (const auto& [grade, price] : {std::pair{0, 1}, {5, 1}, {9, 2}, {20, 3}, {50, 11}, {100, 130}})
        EXPECT_EQ(hero.GetShardsPriceForLevel(grade), price) << grade;
    EXPECT_EQ(hero.BattleConfig().GetStrength(2), 11 + 3 + 11);
}

TEST_F(ConfigTest, AHerosGradeCapsItsLevel) {
    MakeCity();
    CityHeroRuntimeConfig& hero = _city->Heroes[0];
    EXPECT_FALSE(hero.Unlocked || hero.CanLevelUp());

    hero.RecoverState(10, 1, false);
    // Grade 1 stops at level 10, so this call does nothing until the grade has gone up.
    hero.LevelUp();
    EXPECT_EQ(hero.Level, 10);
    hero.GradeUp();
    hero.LevelUp();
    EXPECT_EQ(hero.Level, 11);

    // Grade 10 is the last one, and a further GradeUp leaves it as it is.
    hero.RecoverState(10, 10, false);
    hero.GradeUp();
    EXPECT_EQ(hero.Grade, 10);
}

TEST_F(ConfigTest, GradeSlotsTurnToTheNextTierOneByOne) {
    const auto heroes = Authored<HeroCollectionConfig>(
        R"({"gradeTierIconAssets": ["Fixture/City", "Fixture/Train", "Fixture/Lodge"]})");
    // At grade 7 the turn is under way: slot 1 already shows the third icon while slot 2 is still
    // on the second.
    EXPECT_EQ(heroes.GetGradeSlotTier(1, 7).Key(), "Fixture/Lodge");
    EXPECT_EQ(heroes.GetGradeSlotTier(2, 7).Key(), "Fixture/Train");
    // A grade far beyond the icons stays on the last one instead of running past the list.
    EXPECT_EQ(heroes.GetGradeSlotTier(0, 99).Key(), "Fixture/Lodge");
}

// A city is loaded by its id: its asset reached some other way, or loaded under another id, does not make it so.
TEST_F(ConfigTest, ACityIsLoadedOnFirstUseUnderItsOwnId) {
    // Both ids share one asset, which lets the test tell a loaded asset from a loaded id.
    AddContent("Cities.json",
               R"({"$type": "AllCityConfigs", "cities": [["city1", "Fixture/City"], ["city2", "Fixture/City"]]})");
    const auto& cities = Assets().Load<AllCityConfigs>("Cities");
    FixtureCity();
    EXPECT_THAT([&] { cities.Get("city1"); }, ThrowsMessage<Error>(HasSubstr("city1 not loaded yet")));
    // An id missing from the list fails on loading with an error of its own kind.
    EXPECT_THROW(Await(cities.LoadCityConfig("city9")), InvalidOperationError);

    const CityConfig* loaded = Await(cities.LoadCityConfig("city1"));
    EXPECT_EQ(loaded, &cities.Get("city1"));
    // Asking again for a loaded id gives a result that is ready at once.
    EXPECT_FALSE(cities.LoadCityConfig("city1").IsPending());
    EXPECT_THAT([&] { cities.Get("city2"); }, ThrowsMessage<Error>(HasSubstr("city2 not loaded yet")));
    EXPECT_EQ(Await(cities.LoadCityConfig("city2")), loaded);
    EXPECT_EQ(&cities.Get("city2"), loaded);
}

TEST_F(ConfigTest, TheFirstNotificationOfAKindCounts) {
    const auto feed = Authored<CityNotificationsConfig>(R"({"configs": [
        null, {"$type": "LowFuelNotificationConfig", "duration": 90}, {"$type": "LowFuelNotificationConfig"}]})");
    // The duplicate is logged, not thrown, and the null entry passes without an error.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("duplicate config for type LowFuelNotificationConfig")));
    EXPECT_EQ(feed.GetConfig<LowFuelNotificationConfig>()->Duration(), 90);
    // A kind that was not authored yields null, so callers have to check for it.
    EXPECT_EQ(feed.GetConfig<DawnNotificationConfig>(), nullptr);
}

} // namespace
} // namespace ember::city
