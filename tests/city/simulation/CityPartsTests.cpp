/*
 * Checks the parts of the city one at a time with worked-out numbers: the processor, storage,
 * buildings, train, weather, needs, processes, heroes and names. Some tests step the whole fixture
 * town, while others build a need or drive a process directly and set the time themselves. Where a
 * test needs an unusual situation, it edits a saved state and restores it, after which objects
 * must be fetched from the town again. Many expected values are left as formulas, so that their
 * terms show where the result comes from.
 */
#include "city/simulation/SimulationTest.h"

#include "base/JsonValue.h"
#include "city/simulation/CitizenNames.h"

#include <set>
#include <tuple>

namespace ember::city {
namespace {

using enum CitizenStatus;
using testing::ElementsAre;
using CityParts = SimulationTest;

TEST_F(CityParts, ThePreciseStepHooksItsLastTickAndInterpolatesAlways) {
    CityProcessor& processor = _simulation->Processor();
    std::vector<std::string> calls;
    processor.BeforeLastSimulationTick += [&] { calls.push_back(fmt::format("before {}", Now())); };
    processor.AfterLastSimulationTick += [&] { calls.push_back(fmt::format("after {}", Now())); };
    // A listener that throws must be logged and must not keep the update from going on to
    // interpolate.
    processor.AfterLastSimulationTick += [] { throw Error("a broken listener"); };
    processor.Interpolate += [&](int64_t start, int64_t end, int64_t time) {
        calls.push_back(fmt::format("{}..{} at {}", start, end, time));
    };

    // A tick lasts 100 milliseconds, so 180'099 is still within tick 1800: nothing is simulated,
    // but the interpolation is called.
    EXPECT_FALSE(processor.UpdateWithRealTime(180'099, 5000, UpdateMode::Precise));
    EXPECT_TRUE(processor.UpdateWithRealTime(180'350, 5000, UpdateMode::Precise));
    EXPECT_THAT(calls,
                ElementsAre("180000..180100 at 180099", "before 1801", "after 1803", "180300..180400 at 180350"));
    EXPECT_EQ(processor.UpdatesCount(), 3);
    // The time given lies 50 milliseconds into tick 1803, so the tick itself is stamped 5000 - 50.
    EXPECT_EQ(Town().Time().Timestamp, 4950);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("a broken listener")));

    calls.clear();
    // The fast mode covers the 97 ticks to 1900 in fewer than 50 updates and calls none of the
    // listeners.
    EXPECT_TRUE(processor.UpdateWithTicks(1900, 7000, UpdateMode::Fast));
    EXPECT_EQ(Now(), 1900);
    EXPECT_LT(processor.UpdatesCount(), 50);
    EXPECT_THAT(calls, testing::IsEmpty());
}

TEST_F(CityParts, TheStorageKeepsGainedTotalsAndIgnoresDust) {
    ResourceStorage& storage = Town().Resources();
    // Cleared first, so that the flag can show whether the removals below set it.
    storage.ClearUpdateRequired();
    // An amount this small counts as nothing: its removal succeeds although no exp is held, and it
    // asks for no update.
    EXPECT_TRUE(storage.Remove(Amount("exp", 1e-19)));
    EXPECT_FALSE(storage.Remove(Amount("exp", 1)));
    EXPECT_FALSE(storage.UpdateRequired());

    storage.Add(Amount("exp", 5));
    EXPECT_TRUE(storage.Remove(Amount("exp", 3)));
    storage.Set(Amount("exp", 10));
    // Totals grow by gains and do not shrink: 5 are added, 3 removed leave 2, and setting 10 gains
    // 8 more, so 5 + 8 = 13.
    EXPECT_EQ(storage.ResourcesStat()[3], BigDouble(13));
    EXPECT_TRUE(storage.UpdateRequired());

    SetStock("exp", 1 << 24);
    // Asking for one more than is held gives what there is and takes it out, so the next request
    // finds nothing.
    EXPECT_EQ(storage.Get(Amount("exp", 0).Config, (1 << 24) + 1), Amount("exp", 1 << 24));
    EXPECT_FALSE(storage.Get(Amount("exp", 0).Config, 1));
}

TEST_F(CityParts, ConstructionActivatesTheInitialObjectsAndLaterLevelsDoNot) {
    int saves = 0;
    Town().OnSave += [&](City&) { ++saves; };
    House("infirmary").LevelUp();
    EXPECT_EQ(saves, 1);
    // Construction takes 50 ticks. Up to the last of them, a search by type does not find the
    // building.
    Run(49);
    EXPECT_EQ(Town().GetBuilding(BuildingType::Hospital), nullptr);
    Run(1);
    EXPECT_EQ(Town().GetBuilding(BuildingType::Hospital), &House("infirmary"));
    EXPECT_TRUE(Thing("Cot2").IsActive());

    // The upgrade adds the fifth bed before the level-up, which must leave it active.
    House("dwelling").Upgrade(House("dwelling").Config().Upgrades[0]);
    House("dwelling").LevelUp();
    House("dwelling").ForceCompleteLevelUp();
    EXPECT_EQ(House("dwelling").Config().Level, 2);
    EXPECT_TRUE(Thing("Bed5").IsActive());
}

TEST_F(CityParts, ALevelUpOfNoDurationStillCompletes) {
    House("train").Config().Level = 0; // the train's first level takes no time
    House("train").LevelUp();
    Run(1);
    EXPECT_EQ(House("train").Config().Level, 1);
}

TEST_F(CityParts, ProductionSpeedCountsActiveWorkPlaces) {
    const auto speed = [&](const std::string& resource) {
        return Town().GetProductionSpeed(Amount(resource, 0).Config).Current.ToDouble();
    };
    // Two places give 10 each per job of 300 ticks, which is 30 seconds at 100 milliseconds a
    // tick. After the four upgrades, three places give (10 + 8) * 2 each, or 3.6 a second.
    EXPECT_NEAR(speed("wood"), 2 * 10 / 30.0, 1e-6);
    EXPECT_EQ(speed("exp"), 0);
    for (int i = 0; i < 4; ++i)
        House("sawmill").Upgrade(House("sawmill").Config().Upgrades[0]);
    EXPECT_NEAR(speed("wood"), 3 * (10 + 8) * 2 / 30.0, 1e-6);

    City::State state = Town().GetState();
    // An unbuilt lodge produces nothing now, while the potential speed still counts what its two
    // places would give: 2 * 6 / 20 = 0.6.
    state.Buildings[3].Level = 0;
    Restore(state);
    EXPECT_EQ(speed("meat"), 0);
    EXPECT_NEAR(Town().GetProductionSpeed(Amount("meat", 0).Config).Potential.ToDouble(), 2 * 6 / 20.0, 1e-6);
}

TEST_F(CityParts, TheTrainGoesOutWithoutFuelAndWaitsForEnoughToRelight) {
    Train& train = *Town().GetTrain();
    train.SetTurboAndSave(true);
    // Four wood keep the furnace going in turbo for 202 ticks; on the next one it finds too little
    // to go on.
    SetStock("wood", 4);
    Run(202);
    EXPECT_EQ(train.Warm(), 30);
    EXPECT_DOUBLE_EQ(Town().Weather().Temperature(), -12 + 30 - 0.02 * 4 - 0.1 * 5);
    Run(1);
    EXPECT_FALSE(train.Active());
    EXPECT_EQ(train.Warm(), 0);

    // Two wood are too little to light it again. Going out has also switched turbo off, so with
    // enough fuel it comes back at a warmth of 20 and not 30.
    SetStock("wood", 2);
    Run(10);
    EXPECT_FALSE(train.Active() || train.Turbo());
    SetStock("wood", 10);
    Run(1);
    EXPECT_EQ(train.Warm(), 20);

    House("train").LevelUp();
    House("train").ForceCompleteLevelUp();
    Run(1);
    EXPECT_EQ(train.Warm(), 30);
    EXPECT_EQ(Stock("wood"), 7) << "the new level's process starts at once";
}

// A run that ends asks for the next tick, so that a catch-up lights the next one when play would.
TEST_F(CityParts, TheFurnaceBurnsAsMuchInACatchUpAsInPlay) {
    SetStock("wood", 1000);
    // Both modes start from this one state, since the first run uses up wood.
    const City::State start = Town().GetState();
    std::vector<std::pair<int, double>> burnt;
    for (const UpdateMode mode : {UpdateMode::Precise, UpdateMode::Fast}) {
        Restore(start);
        // The whole day is asked for in a single call, so the fast mode is free to skip ticks and
        // would show a furnace relit too late.
        _simulation->Processor().UpdateWithTicks(Now() + CityTime::Day, 0, mode);
        burnt.emplace_back(Town().GetTrain()->MainProcess()->FinishedCount(), Stock("wood"));
    }
    // Makes sure that the comparison covers many burns and not two idle furnaces.
    EXPECT_GT(burnt[0].first, 50);
    EXPECT_EQ(burnt[1], burnt[0]);
}

TEST_F(CityParts, DisastersChillTheCityAndMakeItHungry) {
    const CityWeather& weather = Town().Weather();
    auto& triggered = CheckedCast<WeatherTriggerDisasterBase>(*weather.Disasters()[2]);
    // Lets the temperature settle first, so that the difference measured below is the storm's
    // alone.
    Run(2);
    const double calm = weather.Temperature();
    triggered.Start();
    Run(1);
    EXPECT_THAT(weather.Temperature() - calm, testing::AllOf(testing::Ge(-45), testing::Le(-35)));
    // At -30 degrees hunger grows to -45 * 1.3 = -58.5, which the cast cuts to -58.
    EXPECT_EQ(Person(0).GetSatietyChangingPerHour(), static_cast<int>(-45 * (1 - weather.Temperature() / 100)));
    // The temperature is negated before the power, since a negative base with a fractional
    // exponent gives no number. At -30, 30 to the 1.2 is about 59.2, and 0.6 of that is cut to
    // -35.
    EXPECT_EQ(Person(0).GetWarmnessChangingPerHour(), static_cast<int>(-std::pow(-weather.Temperature(), 1.2) * 0.6));
    triggered.Stop();
    Run(1);
    EXPECT_EQ(weather.Temperature(), calm);
    EXPECT_EQ(weather.SatietyDecreaseCoefficient(), 1);
}

// Stopping the triggered storm is what zeroes its temperature: a stopped one adds what it holds, without the hunger.
TEST_F(CityParts, AStoppedTriggeredStormAddsTheTemperatureItHolds) {
    Run(1);
    const double calm = Town().Weather().Temperature();
    City::State state = Town().GetState();
    for (auto& saved : state.Weather.Disasters) {
        if (const auto* triggered = dynamic_cast<const WeatherTriggerIceStormState*>(saved.get())) {
            // Changes a copy and puts it in the list, leaving the object that the saved state
            // pointed to as it was.
            auto holding = std::make_shared<WeatherTriggerIceStormState>(*triggered);
            holding->DeltaTemp = 4;
            saved = holding;
        }
    }
    Restore(state);
    // The restored city must update once before its temperature takes in the 4 degrees.
    Run(1);
    EXPECT_DOUBLE_EQ(Town().Weather().Temperature(), calm + 4);
    EXPECT_EQ(Town().Weather().SatietyDecreaseCoefficient(), 1);
}

// A config type for which the factory has no branch. Its plain name, without the namespaces, is
// the whole message expected below.
struct Landslide final : WeatherDisasterConfigBase {};

TEST_F(CityParts, AKindOfDisasterWithNoCaseIsRefusedByName) {
    EXPECT_THAT([&] { WeatherDisasterBase::Create(Landslide(), Town()); },
                testing::ThrowsMessage<InvalidDataError>(testing::StrEq("Landslide")));
}

TEST_F(CityParts, AnIceStormWaitsForAnUnbrokenWarmSpell) {
    City::State state = Town().GetState();
    // Replaces the saved disasters with a single one that waits for 50 ticks above 12 degrees.
    auto soon = std::make_shared<WeatherIceStormState>();
    soon->Id = 2;
    soon->WaitTicks = 50;
    soon->LimitTemp = 12;
    state.Weather.Disasters = {soon};
    Restore(state);

    // The saved state has id 2, and the storm it belongs to is the second in the restored list.
    const WeatherDisasterBase& storm = *Town().Weather().Disasters()[1];
    // Without turbo the town stays at about 7 degrees, below the limit, so these 200 ticks do not
    // count towards the wait.
    Run(200);
    EXPECT_EQ(storm.GetTicksRemain(), 0);
    Town().GetTrain()->SetTurboAndSave(true);
    // Turbo adds 10 degrees and passes the limit. The wait of 50 then runs in full, and the storm
    // breaks out on the tick after it.
    Run(50);
    EXPECT_EQ(storm.GetTicksRemain(), 0);
    Run(1);
    EXPECT_GE(storm.GetTicksRemain(), 60 * CityTime::Minute);
    EXPECT_LT(Town().Weather().Temperature(), 0);
}

TEST_F(CityParts, ANeedDriftsToLowAndAsksForAnUpdateAtTheCrossing) {
    CitizenParam need(Person(0), Overwork, 100, -30);
    // A full need of 1440 falls by 30 an hour and counts as low from 432 down, so the crossing
    // comes after 33.6 hours. From there to zero it takes another 14.4.
    const int64_t toLow = (1440 - 432) / 30.0 * CityTime::Hour;
    EXPECT_EQ(need.Update(), BusyTime::For(toLow));
    Town().Time().Ticks += toLow;
    EXPECT_EQ(need.Update(), BusyTime::For(432 * CityTime::Hour / 30));
    EXPECT_TRUE(need.IsLow());
    EXPECT_EQ(need.WorkCoefficient(), 0.9);

    // At zero the disease timer runs, until a meal in time lifts the need above low.
    Town().Time().Ticks += 432 * CityTime::Hour / 30;
    EXPECT_EQ(need.Update(), BusyTime::OneHour);
    // The second change takes the place of the first, so stopping by the older id must not touch
    // it.
    const int stale = need.StartChanging(10, 100);
    need.StartChanging(800, 100);
    need.StopChanging(stale);
    Town().Time().Ticks += 60;
    need.Update();
    // From 0 to 800 in 100 ticks: after 60 of them the value is 480, just above the low mark.
    EXPECT_EQ(need.CurrentValue(), 480);
    // The hour that was running at zero would be over by now, so a disease timer left on would
    // show.
    Town().Time().Ticks += CityTime::Hour;
    need.Update();
    EXPECT_FALSE(need.IsLow() || need.IsDiseased());

    need.StartChanging(need.CurrentValue(), 100); // a change of nothing has no speed to heal at
    need.ResetDisease();
    EXPECT_EQ(need.CurrentValue(), CitizenParam::MaxValue);
}

// Between the ticks that NextChange names, an update only reads the timers again: a citizen who is not due may be left
// to Touch. Each case sets a need on its way and steps it tick by tick.
TEST_F(CityParts, ANeedChangesNoSoonerThanItSaysItWill) {
    // A duration of 0 means that no change is started and the need just drifts.
    struct Case {
        int from;
        int64_t target;
        int64_t duration;
    };
    // Takes in the owner's status as well as the saved state of the need, since an update may
    // change either.
    const auto shape = [](const CitizenParam& need, const Citizen& owner) {
        const CitizenParam::State& state = need.GetState();
        return std::tuple(state.AutoChangePerHour, state.StartValue, state.TargetValue, state.ProcessId,
                          state.AutoChanging, state.IsDiseased, state.WorkCoefficient, state.ChangeTimer.StartTicks,
                          state.ChangeTimer.Duration, state.DiseaseTimer.StartTicks, state.DiseaseTimer.Duration,
                          owner.Status());
    };
    // The cases include a target below zero and single steps across the low mark of 432 in both
    // directions.
    for (const Case& change : {Case{1440, 0, 0}, Case{200, 1440, 5000}, Case{900, -50, 4000}, Case{0, 500, 3000},
                               Case{433, 432, 7}, Case{432, 433, 2}, Case{300, 1440, 77}}) {
        Citizen& owner = Person(0);
        // The need is separate from the citizen's own, and the city is not stepped, so nothing but
        // the Update calls here can change it.
        CitizenParam need(owner, Overwork, 30, -45);
        need.StartChanging(change.from, 1);
        Town().Time().Ticks += 1;
        need.Update();
        if (change.duration > 0)
            need.StartChanging(change.target, change.duration);
        need.Update();
        int64_t next = need.NextChange();
        for (int64_t step = 0; step < 4 * CityTime::Day; ++step) {
            Town().Time().Ticks += 1;
            // Taken after the clock has moved, so a difference can come only from the update.
            const auto before = shape(need, owner);
            need.Update();
            if (Now() < next)
                ASSERT_EQ(shape(need, owner), before) << change.from << " to " << change.target << " at " << Now();
            next = need.NextChange();
            // A next change that is already due would leave the citizen asking for updates without
            // end, or let it miss one.
            ASSERT_GT(next, Now());
        }
    }
}

TEST_F(CityParts, APausedProcessKeepsItsProgressAndWhatItWasPromised) {
    CityProcess& cooking = Thing("Stove1").Process();
    const CityProcessContext context{.Citizen = &Person(0), .Duration = 80};
    SetStock("meat", 1);
    ASSERT_TRUE(cooking.Start(context, 100).IsRunning());
    // The first stove took the only meat when it started, so the second cannot begin.
    EXPECT_EQ(Thing("Stove2").Process().Start(context, 100), NodeResult::Finished(false));
    cooking.Pause(context, 130);
    EXPECT_TRUE(cooking.CheckIsAvailable());
    // The result was fixed when the process started, so a later change of the config must not
    // reach the meal in progress.
    Thing("Stove1").Config().Process->ResultResources[0].Count = 99;

    // 30 of the 80 ticks were done before the pause, however long it lasted. A second resume does
    // not begin the remaining 50 anew, so the end stays at 1050.
    EXPECT_EQ(cooking.Resume(context, 1000).Time.Ticks, 50);
    EXPECT_EQ(cooking.Resume(context, 1010).Time.Ticks, 40) << "it was not paused";
    EXPECT_EQ(cooking.Update(context, 1050), NodeResult::Finished(true));
    // A finished process may be updated again. It gives the same answer without paying or counting
    // a second time.
    EXPECT_EQ(cooking.Update(context, 1051), NodeResult::Finished(true));
    EXPECT_EQ(Stock("meal"), 8 + 1) << "paid once";
    EXPECT_EQ(cooking.FinishedCount(), 1);
}

TEST_F(CityParts, AResumedProcessGivesTheRestOfItsNeedChange) {
    CityProcess& sleeping = Thing("Bed1").Process();
    CitizenParam& stamina = Person(0).Stamina();
    // At 2 stamina a tick, 450 ticks give 900 in all. The pause after 150 leaves 300 ticks, and
    // with them 600.
    const CityProcessContext context{.Citizen = &Person(0), .Duration = 450, .StaminaMultiplier = 2};
    sleeping.Start(context, Now());
    sleeping.Pause(context, Now() + 150);
    // During the pause the need goes back to its own drift.
    EXPECT_TRUE(stamina.GetState().AutoChanging);
    sleeping.Resume(context, Now() + 200);
    EXPECT_EQ(stamina.GetState().TargetValue - stamina.GetState().StartValue, 600);
    EXPECT_EQ(stamina.GetState().ChangeTimer.Duration, 300);
}

TEST_F(CityParts, AHeroServesOneBuildingAndABuildingHasOneHero) {
    CityHeroStorage& heroes = Town().Heroes();
    CityHero& logger = *heroes.FindHero("logger");
    CityHero& stoker = heroes.UnlockHero("stoker", 1, 1);
    EXPECT_THROW(heroes.UnlockHero("stoker", 1, 1), InvalidOperationError);
    heroes.AssignHeroToBuilding(logger, House("train"));
    heroes.AssignHeroToBuilding(stoker, House("sawmill"));

    // Moving the hero frees the train and puts the other hero out of the sawmill, so one
    // assignment is left of two.
    heroes.AssignHeroToBuilding(logger, House("sawmill"));
    EXPECT_EQ(heroes.Assignments().Count(), 1);
    EXPECT_FALSE(stoker.Config().Busy);
    EXPECT_EQ(House("train").Config().HeroBonuses.AssignedHero, nullptr);
    // The bonus cuts the job from 300 to 270 ticks, and it goes away together with the assignment.
    EXPECT_EQ(Thing("Saw1").Process().Config().DurationTicks, 270);

    heroes.ChangeHeroHidden(logger, false);
    EXPECT_EQ(heroes.GetAssignedHero("sawmill"), nullptr);
    EXPECT_EQ(Thing("Saw1").Process().Config().DurationTicks, 300);
}

TEST_F(CityParts, HeroesComeAlongFromThePreviousCity) {
    // Each entry gives name, level, grade and whether the hero is hidden. The fixture starts with
    // a logger of its own, which takes the brought level instead of being added twice.
    const CitySimulation next(FixtureCity(),
                              PreviousCitySimulationState{{{"scout", 2, 1, true}, {"logger", 7, 1, false}}});
    const CityHeroStorage& heroes = next.GetCity().Heroes();
    EXPECT_EQ(heroes.UnlockedHeroes().Count(), 2);
    EXPECT_EQ(heroes.FindHero("logger")->Config().Level, 7);
    EXPECT_TRUE(heroes.FindHero("scout")->Config().Hidden);
}

// Ten levels a grade and ten grades: a save beyond them goes on at the caps, and a locked hero stays locked.
TEST_F(CityParts, ASavedHeroIsHeldToTheLevelAndGradeItsCollectionAllows) {
    // The level is held to ten times the grade, so 200 at grade 1 becomes 10, and 30 at a grade
    // cut to 10 stays 30. Grade 0 still allows level 1, while a saved level of 0 is kept as it is.
    const struct {
        int level, grade, wantLevel, wantGrade;
    } cases[] = {{7, 1, 7, 1},     {200, 1, 10, 1}, {1 << 30, 1 << 30, 100, 10},
                 {30, 99, 30, 10}, {3, 0, 1, 0},    {0, 1, 0, 1}};
    CityHeroStorage& heroes = Town().Heroes();
    for (const auto& saved : cases) {
        // The same hero is set again in each round, so every case has to overwrite what the one
        // before left behind.
        const CityHeroRuntimeConfig& hero = heroes.AddOrSetHero({"stoker", saved.level, saved.grade, true}).Config();
        EXPECT_EQ(std::tuple(hero.Level, hero.Grade, hero.Hidden), std::tuple(saved.wantLevel, saved.wantGrade, true))
            << saved.level << " " << saved.grade;
    }
    // The largest value accepted is 1 << 30, as in the third case; one more is refused rather than
    // cut down.
    EXPECT_THROW(heroes.AddOrSetHero({"stoker", (1 << 30) + 1, 1, false}), InvalidDataError);
}

TEST_F(CityParts, EveryNameHasItsOwnTextInBothLanguages) {
    for (const char* table : {"Localizations/EN/CitizenNames", "Localizations/RU/CitizenNames"}) {
        const JsonValue texts = Assets().ReadJson(table);
        std::set<std::string> keys;
        // Goes below zero and past the last name on purpose. The 100 distinct keys show that such
        // numbers lead back to existing names and that the two genders share none.
        for (int name = -1; name < 2 * CitizenNames::Count; ++name)
            keys.insert({CitizenNames::TextKey(true, name), CitizenNames::TextKey(false, name)});
        EXPECT_EQ(keys.size(), 100u);
        for (const std::string& key : keys)
            EXPECT_TRUE(texts.Find(key)) << key;
    }
}

} // namespace
} // namespace ember::city
