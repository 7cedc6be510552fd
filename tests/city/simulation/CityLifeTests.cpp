/*
 * Runs whole cities for hours or days and checks what becomes of their people, then checks that
 * saving loses nothing. The first half staffs, starves or heals the fixture's town, partly under
 * both update modes. The second half compares cities in pairs, one restored from the other's state
 * or both from the same one, through City::ValidateEquality and through their JSON. It ends with
 * the description of the saved records and with damaged saves that must be refused. Two cities can
 * be compared only after both have been brought to the same tick by calls that should give the
 * same result.
 */
#include "city/simulation/SimulationTest.h"

#include "city/simulation/behaviour/ControlNodes.h"
#include "city/simulation/behaviour/InteractionNodes.h"
#include "city/simulation/behaviour/MovementNodes.h"
#include "json/JsonHelper.h"

#include <set>

namespace ember::city {
namespace {

using enum CitizenStatus;
using testing::HasSubstr;

// Leaves out formatting, so two states can be compared as plain strings.
std::string ToJson(const City::State& state) {
    return JsonHelper::SerializeToStringNoFormatting(state);
}

class CityLife : public SimulationTest {
protected:
    void BuildInfirmary() const {
        // LevelUp alone would leave the infirmary under construction for a while; forcing the
        // completion makes its beds usable at once.
        House("infirmary").LevelUp();
        House("infirmary").ForceCompleteLevelUp();
    }

    // A day with a bit of everything: a patient, a homeless newcomer, a level-up, a hero, turbo and a storm.
    void MakeEventful() {
        Staff();
        BuildInfirmary();
        Town().SpawnCitizen(true, true);
        Town().Heroes().AssignHeroToBuilding(*Town().Heroes().FindHero("logger"), House("sawmill"));
        Town().GetTrain()->SetTurboAndSave(true);
        House("sawmill").SetOvertime(true);
        // This level-up is started but not forced to its end, unlike the infirmary's, so that
        // saves can catch one under way.
        House("train").LevelUp();
        House("sawmill").Upgrade(House("sawmill").Config().Upgrades[0]);
        CheckedCast<WeatherTriggerDisasterBase>(*Town().Weather().Disasters()[2]).Start();
        // Drops the satiety to 0 within a tick. That starts the way to illness and makes this
        // citizen the patient.
        Person(1).Satiety().StartChanging(0, 1);
    }
};

TEST_F(CityLife, StartsAtDawnWithACitizenInEveryBed) {
    EXPECT_EQ(Town().Time().Hours(), 6);
    EXPECT_EQ(Town().Time().Timestamp, _clock.UtcMilliseconds());
    // Four beds are taken, so the limit of 6 leaves room for two homeless citizens.
    EXPECT_EQ(Town().CitizensCountLimit(), 6);
    ASSERT_EQ(Town().Citizens().Count(), 4);
    EXPECT_EQ(Person(3).Identifier(), 3);
    EXPECT_EQ(Thing("Bed4").Holder(), &Person(3));
    EXPECT_EQ(Stock("wood"), 200);
    EXPECT_FALSE(Thing("Cot1").IsActive());
}

TEST_F(CityLife, FollowsTheDailyRoutine) {
    using enum CitizenRoutine;
    // The fields are the present, next and previous routine, then the start of the present one and
    // the time left in it. At 1290 the meal that began at 1260 has 150 to go, up to 1440. The
    // start is not folded back into the first day, as the second case shows.
    EXPECT_EQ(City::GetCurrentRoutine(180), (City::Routine{Sleep, Work, Meal, 0, 180}));
    EXPECT_EQ(City::GetCurrentRoutine(1440 + 720), (City::Routine{Meal, Work, Work, 1440 + 720, 180}));
    EXPECT_EQ(City::GetCurrentRoutine(1290), (City::Routine{Meal, Sleep, Work, 1260, 150}));
}

// The parameter is the update mode, so these tests hold both modes to the same expectations.
class TenDays : public CityLife, public testing::WithParamInterface<UpdateMode> {};

TEST_P(TenDays, AStaffedCityThrives) {
    Staff();
    // The upgrade adds a fifth bed, which is why one newcomer is expected below.
    House("dwelling").Upgrade(House("dwelling").Config().Upgrades[0]);
    House("kitchen").LevelUp();

    // Gathers the flags seen at any tick, since a look at the last tick alone would miss a passing
    // status such as eating or illness.
    uint32_t statuses = 0;
    int longestQueue = 0;
    std::set<bool> storm;
    const int64_t end = Now() + 10 * CityTime::Day;
    for (int64_t tick = Now() + 1; tick <= end; ++tick) {
        _simulation->Processor().UpdateWithTicks(tick, 0, GetParam());
        for (const auto& citizen : Town().Citizens())
            statuses |= static_cast<uint32_t>(citizen->Status());
        // The count takes in the holder as well as those who wait, so more than 1 means that there
        // was a queue.
        longestQueue = std::max(longestQueue, Thing("Buffet").LockedBy().Count());
        // Both values must turn up, so the storm has to have raged at some time and been absent at
        // another.
        storm.insert(Town().Weather().Disasters()[0]->GetTicksRemain() > 0);
    }

    for (CitizenStatus seen : {Working, Eating, Sleeping, Interacting, Indoor})
        EXPECT_TRUE(statuses & static_cast<uint32_t>(seen)) << static_cast<int>(seen);
    EXPECT_FALSE(statuses & static_cast<uint32_t>(Disease));
    EXPECT_EQ(Town().Citizens().Count(), 5);
    EXPECT_EQ(Town().SpawnCount(), 1);
    EXPECT_EQ(Town().CurrentMealIndex(), 20);
    // Two meals a day make 20 in ten days, and the newcomer came early enough to miss none of
    // them: 5 * 20.
    EXPECT_EQ(Town().TotalMealCount(), 5 * 20);
    EXPECT_GT(longestQueue, 1);
    EXPECT_EQ(storm.size(), 2u);
    EXPECT_EQ(House("kitchen").Config().Level, 2);
    EXPECT_TRUE(Town().GetTrain()->Active());
    EXPECT_GT(Stock("wood"), 1000);
    EXPECT_GT(Thing("Larder").Process().FinishedCount(), 20);
    EXPECT_LE(Stock("meal"), 5) << "the kitchen cooks no more than a dish each";
    // The city is asked to update at each tick of ten days, yet the fast mode has to stay below
    // the number of ticks in five.
    if (GetParam() == UpdateMode::Fast)
        EXPECT_LT(_simulation->Processor().UpdatesCount(), 5 * CityTime::Day);
}

TEST_P(TenDays, ANeglectedCityFreezesStarvesAndDies) {
    SetStock("wood", 30);
    // Holding the pointer keeps the citizen's object alive after the city has dropped it, so that
    // its status can still be read.
    const std::shared_ptr<Citizen> first = Town().Citizens()[0];
    const int64_t end = Now() + 10 * CityTime::Day;
    for (int64_t tick = Now() + 1; tick <= end; ++tick)
        _simulation->Processor().UpdateWithTicks(tick, 0, GetParam());

    EXPECT_FALSE(Town().GetTrain()->Active());
    EXPECT_EQ(Stock("wood"), 0);
    EXPECT_LT(Town().Weather().Temperature(), 0);
    EXPECT_GE(Town().DeathCount(), 4);
    EXPECT_GT(Town().SpawnCount(), 0) << "the beds of the dead are taken again";
    EXPECT_FALSE(first->Has(Alive));
    // A dead citizen left in the bed's lock list would keep the bed taken and leave a pointer to
    // someone no longer in the city.
    EXPECT_FALSE(Thing("Bed1").LockedBy().Contains(first.get()));
}

// Four good days as above, then the fuel and the food run out and nobody goes to work: the cold and hunger make
// everyone ill, the ill die after a day, newcomers take their beds, and an infirmary that comes late heals the rest.
TEST_P(TenDays, AStaffedCityLeftWithNothingFallsIllDiesAndIsHealed) {
    Staff();
    House("dwelling").Upgrade(House("dwelling").Config().Upgrades[0]);
    uint32_t statuses = 0;
    int64_t tick = Now();
    // The tick is captured by reference, so each call goes on from where the last one stopped. The
    // end is worked out once, before the loop moves the tick.
    const auto live = [&](int days) {
        for (const int64_t end = tick + days * CityTime::Day; tick < end;) {
            _simulation->Processor().UpdateWithTicks(++tick, 0, GetParam());
            for (const auto& citizen : Town().Citizens())
                statuses |= static_cast<uint32_t>(citizen->Status());
        }
    };

    live(4);
    ASSERT_TRUE(Town().GetTrain()->Active());
    ASSERT_EQ(Town().DeathCount(), 0);
    // The flags add up from the first day and are not cleared, so this must be checked before the
    // decline for the later check to show that the illness came after it.
    ASSERT_FALSE(statuses & static_cast<uint32_t>(Disease));

    for (const auto& citizen : Town().Citizens())
        citizen->SetWork(nullptr);
    for (const char* resource : {"meal", "meat"})
        SetStock(resource, 0);
    // Wood is cut to what burns up within the next day; with nobody at work, none comes in.
    SetStock("wood", 40);
    live(1);
    EXPECT_FALSE(Town().GetTrain()->Active());
    EXPECT_EQ(Stock("wood"), 0);

    // Illness needs time at zero and then a day to kill, so the deaths are looked for after two
    // more days. Nobody can be healed yet, as the infirmary is unbuilt.
    live(2);
    EXPECT_TRUE(statuses & static_cast<uint32_t>(Disease));
    EXPECT_GT(Town().DeathCount(), 0);
    EXPECT_EQ(Town().HealCount(), 0);

    BuildInfirmary();
    live(3);
    EXPECT_GT(Town().HealCount(), 0);
    EXPECT_EQ(Town().Citizens().Count(), 5) << "newcomers took the beds of the dead";
}

INSTANTIATE_TEST_SUITE_P(Modes, TenDays, testing::Values(UpdateMode::Precise, UpdateMode::Fast));

TEST_F(CityLife, TheIllDieAfterADayUnlessAHospitalHealsThem) {
    // With meals in stock the citizen could eat and recover before falling ill.
    SetStock("meal", 0);
    const std::shared_ptr<Citizen> first = Town().Citizens()[0];
    first->Satiety().StartChanging(0, 1);
    const int64_t starved = Now() + 1;
    ASSERT_TRUE(RunUntil([&] { return first->Has(Disease); }));
    // The illness comes exactly TicksToDisease after the need reached zero, which took the one
    // tick given to the change.
    EXPECT_EQ(Now(), starved + CitizenParam::TicksToDisease);
    // Kept so that both endings, death and healing, can start from the same moment.
    const City::State ill = Town().GetState();

    // One tick short of a day the citizen still lives; the next tick kills it.
    Run(CityTime::Day - 1);
    EXPECT_TRUE(first->Has(Alive));
    Run(1);
    EXPECT_FALSE(first->Has(Alive));
    EXPECT_EQ(Town().DeathCount(), 1);
    // The last citizen takes the place of the one removed: the list 0, 1, 2, 3 becomes 3, 1, 2. A
    // position in the list is therefore not the same thing as an identifier.
    EXPECT_EQ(Person(0).Identifier(), 3);
    EXPECT_TRUE(Thing("Bed1").IsFree());
    EXPECT_EQ(Town().CitizenSpawnTimer().Duration, 3 * Town().Config().NewCitizenSpawnDelay);

    // Too late to be healed before the day is out, but nobody dies in a hospital bed.
    Restore(ill);
    // Leaves 200 ticks to live. The citizen is looked up anew below because the restored city
    // holds a new object, while the pointer above still refers to the one that died.
    Run(CityTime::Day - 200);
    BuildInfirmary();
    ASSERT_TRUE(RunUntil([&] { return Town().HealCount() == 1; }));
    EXPECT_EQ(Town().DeathCount(), 0);
    EXPECT_FALSE(Person(0).Has(Disease) || Person(0).Has(Hunger));
    EXPECT_EQ(Person(0).Satiety().CurrentValue(), CitizenParam::MaxValue);
    EXPECT_TRUE(Thing("Cot1").IsFree());
}

TEST_F(CityLife, TheHomelessSleepOutdoorsUntilABedIsAdded) {
    // With each bed taken, a newcomer is refused unless the flags allow one without a home.
    EXPECT_EQ(Town().SpawnCitizen(false, false), nullptr);
    Citizen& stray = Required(Town().SpawnCitizen(true, true, 7, true));
    EXPECT_TRUE(stray.Gender() && stray.SpawnedFromAdventure() && !stray.Has(Indoor));
    EXPECT_EQ(stray.Skin(), 7);
    ASSERT_TRUE(RunUntil([&] { return stray.Has(Sleeping); }));
    EXPECT_EQ(Thing("Bedroll").Holder(), &stray);

    EXPECT_NE(Town().SpawnCitizen(true, true), nullptr);
    // Four housed citizens and two homeless reach the limit of 6.
    EXPECT_EQ(Town().SpawnCitizen(true, true), nullptr) << "the dwellings can never hold a seventh";

    House("dwelling").Upgrade(House("dwelling").Config().Upgrades[0]);
    Run(1);
    // The new bed goes to the citizen who came first; the later one stays homeless.
    EXPECT_EQ(stray.Home(), Thing("Bed5").Node());
    EXPECT_EQ(Person(5).Home(), nullptr);
    // Newcomers let in by these direct calls do not count as spawned.
    EXPECT_EQ(Town().SpawnCount(), 0);
}

TEST_F(CityLife, OvertimeWorksThroughTheNight) {
    Staff();
    House("sawmill").SetOvertime(true);
    ASSERT_TRUE(RunUntil([&] { return Town().Time().Hours() == 2; }));
    EXPECT_TRUE(Person(0).Has(Working));
    // This citizen's building has no overtime, so it sleeps at the hour when the sawmill still
    // works.
    EXPECT_TRUE(Person(2).Has(Sleeping));
    EXPECT_EQ(Person(0).GetStaminaChangingPerHour(), -120);
}

TEST_F(CityLife, TheSameStateAndCallsGiveTheSameCity) {
    MakeEventful();
    Run(1000);
    const City::State start = Town().GetState();
    CitySimulation a(FixtureCity(), start);
    // One city takes the state directly and the other by way of JSON, so a value lost in the text
    // would drive them apart.
    CitySimulation b(FixtureCity(), JsonHelper::Deserialize<City::State>(ToJson(start)));
    for (CitySimulation* simulation : {&a, &b}) {
        for (int64_t step = 1; step < 120; ++step) {
            // The strides grow from 1 to 119 ticks, 7140 in all, and every fifth one is a fast
            // update. Both cities get the same sequence, so any difference must come from the
            // state or from chance that is not seeded by it.
            simulation->Processor().UpdateWithTicks(simulation->Time().Ticks + step, step,
                                                    step % 5 == 0 ? UpdateMode::Fast : UpdateMode::Precise);
        }
    }
    EXPECT_TRUE(City::ValidateEquality(a.GetCity(), b.GetCity()));
    EXPECT_EQ(ToJson(a.GetCity().GetState()), ToJson(b.GetCity().GetState()));

    // A single extra draw puts the generators out of step. The comparison does not stop at the
    // first difference, so the overtime is reported as well.
    b.GetCity().Random().NextUInt();
    b.GetCity().GetBuilding("lodge")->SetOvertime(true);
    EXPECT_FALSE(City::ValidateEquality(a.GetCity(), b.GetCity()));
    EXPECT_THAT(_log.TakeErrors(),
                testing::ElementsAre("Random mismatch", "Buildings[3].Overtime mismatch: false != true"));
}

// A list that agrees with another as far as the shorter one goes is still another list: the comparison that finds
// where two runs part must see a hero, a citizen or a building more at the end.
TEST_F(CityLife, AHeroMoreAtTheEndMakesAnotherCity) {
    CitySimulation a(FixtureCity(), Town().GetState());
    CitySimulation b(FixtureCity(), Town().GetState());
    b.GetCity().Heroes().UnlockHero("scout", 1, 1);
    EXPECT_FALSE(City::ValidateEquality(a.GetCity(), b.GetCity()));
    // Read from the city, so the expected message does not depend on how many heroes the fixture
    // starts with.
    const int count = a.GetCity().Heroes().UnlockedHeroes().Count();
    EXPECT_THAT(_log.TakeErrors(),
                testing::ElementsAre(fmt::format("UnlockedHeroes.Count mismatch: {} != {}", count, count + 1)));
}

// What the city works out as it updates and does not save, such as how many live in it and how far its buildings
// have come, which warm it, is worked out again on restoring: the restored city goes on as the one that was saved.
TEST_F(CityLife, ARestoredCityGoesOnAsTheOneThatWasSaved) {
    MakeEventful();
    Run(1000);
    // Restored in the middle of the events, then both cities are stepped one tick at a time over
    // the same span.
    CitySimulation restored(FixtureCity(), Town().GetState());
    for (int tick = 0; tick < 600; ++tick) {
        Run(1);
        restored.Processor().UpdateWithTicks(restored.Time().Ticks + 1, 0, UpdateMode::Precise);
    }
    EXPECT_TRUE(City::ValidateEquality(restored.GetCity(), Town()));
}

// Those who wait their turn at the buffet ate there at the meal before, which is no part of what they are doing now:
// the city saved between two meals and the one restored from that save must save alike at the next.
TEST_F(CityLife, ARestoredCitySavesAsTheOneThatWasSaved) {
    Staff();
    ASSERT_TRUE(RunUntil([&] { return Town().TotalMealCount() == 4; }));
    // The first meal has to be over, so that the save falls between two meals and the citizens
    // still carry a finished one behind them.
    ASSERT_TRUE(RunUntil([&] { return Town().CurrentRoutine() != CitizenRoutine::Meal; }));
    CitySimulation restored(FixtureCity(), Town().GetState());
    // Stops at the first tick with a holder and someone waiting, or after a day without a queue.
    // The assertion after the loop tells the two apart.
    for (int64_t tick = 0; tick < CityTime::Day && Thing("Buffet").LockedBy().Count() < 2; ++tick) {
        Run(1);
        restored.Processor().UpdateWithTicks(restored.Time().Ticks + 1, 0, UpdateMode::Precise);
    }
    ASSERT_GE(Thing("Buffet").LockedBy().Count(), 2);
    EXPECT_EQ(ToJson(restored.GetCity().GetState()), ToJson(Town().GetState()));
}

// Comparing JSON with JSON cannot see a field that the description leaves out, since both sides lack it. A city
// restored through JSON must therefore also go on to live the same life as one restored straight from the snapshot.
TEST_F(CityLife, SurvivesSavingAtAnyTimeOfDay) {
    MakeEventful();
    std::set<std::string> savedKinds;
    // The town begins at tick 1800, so 19 short steps lead to 2009 and longer ones follow. The
    // early hours, when the started events are under way, are sampled more closely.
    for (const int64_t end = Now() + CityTime::Day; Now() < end; Run(Now() < 2000 ? 11 : 83)) {
        SCOPED_TRACE(Now());
        const City::State snapshot = Town().GetState();
        const std::string json = ToJson(snapshot);
        CitySimulation direct(FixtureCity(), snapshot);
        CitySimulation loaded(FixtureCity(), JsonHelper::Deserialize<City::State>(json));
        // A state written again after loading must give the same text, before either copy has
        // moved.
        ASSERT_EQ(ToJson(loaded.GetCity().GetState()), json);
        ASSERT_TRUE(City::ValidateEquality(Town(), loaded.GetCity()));

        // Both copies run 100 ticks ahead while the town itself stays, so the next round again
        // starts from the undisturbed town.
        for (CitySimulation* simulation : {&direct, &loaded})
            simulation->Processor().UpdateWithTicks(Now() + 100, 0, UpdateMode::Fast);
        ASSERT_EQ(ToJson(loaded.GetCity().GetState()), ToJson(direct.GetCity().GetState()));

        for (const Citizen::State& citizen : snapshot.Citizens) {
            // Notes which kinds of node were caught in mid-run. Without this, the test could pass
            // while hardly any of them had been saved.
            for (const auto& node : citizen.BehaviourTree.Nodes)
                savedKinds.emplace(RealTypeOf(*node).type->name);
        }
    }
    EXPECT_THAT(savedKinds, testing::IsSupersetOf({"RepeatNodeState", "LockTargetNodeState", "MoveNodeState",
                                                   "WanderNodeState", "InteractionNodeState", "SleepNodeState"}));
    // Shows that the day took in a complete cure, not just an illness.
    EXPECT_GT(Town().HealCount(), 0);
}

// The compiler lists a record's members, each as (indent, type, name), whatever its description says.
template <class Record>
void ExpectEveryMemberSaved() {
    std::vector<std::string_view> members;
    // Clang's dump builtin calls this like printf, with a format and a varying number of
    // arguments. Calls with fewer than three after the format, such as those for braces, describe
    // no member and are dropped at compile time.
    const auto note = [&](const char*, auto... parts) {
        if constexpr (sizeof...(parts) >= 3) {
            const std::tuple line{parts...};
            // An indent of two spaces marks the record's own members. Deeper ones belong to nested
            // records, which are checked by their own entry in the list below.
            if (std::string_view(std::get<0>(line)) == "  ")
                members.emplace_back(std::get<2>(line));
        }
    };
    const Record record{};
    __builtin_dump_struct(&record, note);

    std::vector<std::string_view> described;
    for (const FieldInfo& field : RecordTypeOf<Record>().fields)
        described.push_back(field.name);
    // An empty list would be a subset of anything, so a change in the dump's form would otherwise
    // pass unnoticed.
    EXPECT_FALSE(members.empty());
    // The description may hold additional names, but it must not lack a member.
    EXPECT_THAT(described, testing::IsSupersetOf(members)) << DiagnosticName(typeid(Record));
}

template <class... Records>
void ExpectEveryMemberSavedOf() {
    (ExpectEveryMemberSaved<Records>(), ...);
}

// Living on does not show the loss of a field that only counts.
TEST(CitySnapshot, DescribesEveryMember) {
    // The list is kept by hand: a new kind of saved record is checked only once it is named here.
    ExpectEveryMemberSavedOf<
        City::State, Building::State, InteractableObject::State, CityQueueState, CityQueueState::Element,
        CityProcess::State, CityProcess::NeedChange, Citizen::State, CitizenParam::State, CitizenPosition::State,
        BehaviourTreeContext::State, CityHeroStorage::State, CityHero::State, ResourceStorage::State,
        CityResource::State, CityRandom, CityTimer, Train::State, CityWeather::State, WeatherStormState,
        WeatherIceStormState, WeatherTriggerIceStormState, RepeatNodeState, LockTargetNodeState, DelayNodeState,
        MoveNodeState, GetOutOfBuildingNodeState, WanderNodeState, InteractionNodeState, SleepNodeState>();
}

TEST_F(CityLife, RefusesASnapshotThatDoesNotFit) {
    Staff();
    // The citizen must be at work, because several faults below alter the node states, conditions
    // and move timer of someone in the middle of a task.
    ASSERT_TRUE(RunUntil([&] { return Person(0).Has(Working); }));
    using State = City::State;
    // Each entry pairs part of the expected message with the one change that provokes it. The
    // citizen works at node 22, so naming node 21 as the current one clashes with the saved state.
    // Removing the last citizen is noticed because other parts of the save still refer to id 3.
    const std::pair<const char*, void (*)(State&)> faults[] = {
        {"Building with id X not found", [](State& s) { s.Buildings[0].Identifier = "X"; }},
        {"Outdoor object with id X not found", [](State& s) { s.OutdoorObjects[0].Identifier = "X"; }},
        {"Interactable object with identifier X not found",
         [](State& s) { s.Buildings[1].Objects[0].Identifier = "X"; }},
        {"Resource with id X not found", [](State& s) { s.Resources.Resources[0].Identifier = "X"; }},
        {"Resource totals count (3)", [](State& s) { s.Resources.ResourcesStat.pop_back(); }},
        {"Try to add unknown hero 'X'", [](State& s) { s.Heroes.UnlockedHeroes[0].Identifier = "X"; }},
        {"Assign error, hero:logger, building:X", [](State& s) { s.Heroes.Assignments = {{"X", "logger"}}; }},
        {"Citizen with id 3 not found", [](State& s) { s.Citizens.pop_back(); }},
        {"Home node with index 999 not found", [](State& s) { s.Citizens[0].HomeNodeIndex = 999; }},
        {"Work node with index 0 has no object of type WorkPlace", [](State& s) { s.Citizens[0].WorkNodeIndex = 0; }},
        {"Current node with index -1 not found", [](State& s) { s.Citizens[0].Position.CurrentNode = -1; }},
        {"Next node with index -1 not found", [](State& s) { s.Citizens[0].Position.MoveTimer.Start(5, 0); }},
        {"Node with id 0 is not a process", [](State& s) { s.Citizens[0].BehaviourTree.CurrentNode = 0; }},
        {"Node with id 500 is not a condition",
         [](State& s) { s.Citizens[0].BehaviourTree.Conditions[0].first = 500; }},
        {"Nodes states are null but", [](State& s) { s.Citizens[0].BehaviourTree.Nodes.clear(); }},
        {"Nodes states aren't null but", [](State& s) { s.Citizens[0].BehaviourTree.CurrentNode = -1; }},
        {"Nodes states count (1) isn't equal", [](State& s) { s.Citizens[0].BehaviourTree.Nodes.pop_back(); }},
        {"Node id 21 isn't equal to state id 22", [](State& s) { s.Citizens[0].BehaviourTree.CurrentNode = 21; }},
        {"ResultResources is null", [](State& s) { s.Train.Process.ResultResources.reset(); }},
        {"Running timer's duration 0", [](State& s) { s.Citizens[0].Stamina.ChangeTimer.Duration = 0; }},
        {"Ticks -1 is out of range", [](State& s) { s.Ticks = -1; }},
    };
    for (const auto& [message, corrupt] : faults) {
        // A fresh copy for each fault, so that an earlier one cannot be what the city complains
        // about.
        State state = Town().GetState();
        corrupt(state);
        EXPECT_THAT([&] { CitySimulation(FixtureCity(), state); },
                    testing::ThrowsMessage<InvalidDataError>(HasSubstr(message)));
    }
}

TEST_F(CityLife, ABuildingAddedSinceTheSaveStartsAsInANewCity) {
    City::State state = Town().GetState();
    // The infirmary is the last building in the saved list. Its absence from the save must leave
    // it in the city, unbuilt.
    state.Buildings.pop_back();
    Restore(state);
    EXPECT_FALSE(House("infirmary").IsBuilt());
}

} // namespace
} // namespace ember::city
