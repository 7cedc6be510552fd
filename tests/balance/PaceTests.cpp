/*
 * Plays the game's cities without a scene and checks how long they take, how long the player has
 * nothing to do and whether the people survive. Start creates a city, PlayUntil alternates single
 * presses with waits of three seconds, and the tests then read stocks, deaths, press times and
 * statuses. Within the fixture, Wait is what moves time on, and it also notes the citizens'
 * statuses.
 */
#include "balance/Player.h"
#include "city/config/CityConfig.h"
#include "city/root/CitySimulation.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "engine/assets/AssetCatalogue.h"
#include "support/SessionTest.h"

#include <algorithm>
#include <cstdlib>

namespace ember::test {
namespace {

using namespace city;

constexpr int Minute = 60;
constexpr int TicksPerSecond = 10;
constexpr int SecondsPerPress = 3;
// With nothing to do for this long, the player looks in on the heroes.
constexpr int Patience = 40;

// The game's own cities, played without a scene. Times are real seconds since the city began.
// With EMBERLINE_TRACE set, a play prints a line for each half minute.
class Pace : public SessionTest {
protected:
    // A derived destructor runs first, so the city ends while the session of the base class still
    // stands.
    ~Pace() override { Stop(); }

    void Start(const std::string& name) {
        Stop();
        _simulation = StartCity(name);
        _presses.clear();
        _everSeen = 0;
        // Lets the view models settle before a test reads them.
        Wait(1);
    }

    void Stop() {
        // The member is already null when Dispose runs, and a second Stop does nothing.
        if (_simulation)
            std::exchange(_simulation, nullptr)->Dispose();
    }

    CityViewModel& Town() const { return *_simulation->ViewModel(); }
    City& Model() const { return _simulation->GetCity(); }
    // The count of ticks begins a quarter of a day in, and that offset is taken off: 600 ticks
    // after the beginning give 60.
    int Now() const { return static_cast<int>(Model().Time().Ticks - CityTime::Day / 4) / TicksPerSecond; }
    int TrainLevel() const { return Town().GetTrain()->Level().Value(); }
    double Stock(std::string_view guid) const { return Town().GetResourceCount(guid).ToDouble(); }
    // Each status is a bit, and _everSeen gathers the bits of all citizens since Start.
    bool EverSeen(CitizenStatus status) const { return _everSeen & static_cast<int>(status); }

    BuildingViewModel& House(std::string_view name) const {
        const auto found = std::ranges::find(Town().Buildings(), name, &BuildingViewModel::Name);
        return *At(Town().Buildings(), found - Town().Buildings().begin());
    }

    // The last ticks are taken singly, as frames would take them, so that the view models settle.
    void Wait(int seconds, UpdateMode mode = UpdateMode::Precise) {
        // From tick t, Wait(1) goes to t + 7 in the given mode and then takes t + 8, t + 9 and t +
        // 10 singly. A tick is 100 ms, so tick 1234 is 123400 ms.
        const int64_t end = Model().Time().Ticks + int64_t{seconds} * TicksPerSecond;
        _simulation->Processor().UpdateWithTicks(end - 3, 0, mode);
        for (int64_t tick = end - 2; tick <= end; ++tick)
            _simulation->Processor().UpdateWithRealTime(tick * 1000 / TicksPerSecond, 0, UpdateMode::Precise);
        // Noted once, at the end of the wait, so the length of the waits sets how closely the
        // people are watched.
        for (const auto& citizen : Town().Citizens())
            _everSeen |= static_cast<int>(citizen->Status().Value());
    }

    template <class Condition>
    void PlayUntil(Condition isDone) {
        // After two hours the loop gives up without failing, so the test must check the result
        // itself: an unfinished city leaves Now() near 7200, far outside 3600 ± 600.
        for (Player player(Town()); !isDone() && Now() < 120 * Minute; Wait(SecondsPerPress)) {
            // A hero is trained only if nothing else could be pressed and the last press lies at
            // least 40 seconds back. Before the first press back() would have no element to give.
            const bool isBored = !_presses.empty() && Now() - _presses.back() >= Patience;
            if (player.Stoke() || player.Staff() || player.SetShifts() || player.Buy() ||
                (isBored && player.TrainHero()))
                _presses.push_back(Now());
            // Rounds are three seconds apart, so one of them falls into the first three seconds of
            // each half minute.
            if (Now() % 30 < SecondsPerPress)
                Trace();
        }
    }

    void PlayToTheLastLevel() {
        PlayUntil([&] { return Town().GetTrain()->Has(BuildingState::MaxLevelReached); });
    }

    // Counts the gaps that begin before until, the first one from 0. Presses at 5, 20 and 90 with
    // until 60 give 70, as that gap begins at 20; with until 20 they give 15. The time after the
    // last press is not counted.
    int LongestWait(int until) const {
        int longest = 0;
        for (int last = 0; const int press : _presses) {
            longest = last < until ? std::max(longest, press - last) : longest;
            last = press;
        }
        return longest;
    }

    void Trace() const {
        if (!std::getenv("EMBERLINE_TRACE"))
            return;
        fmt::print("{:3}:{:02} presses {:3} people {:2} {:3.0f}° needs {:.1f} {:.1f} {:.1f} stock", Now() / Minute,
                   Now() % Minute, _presses.size(), Town().Citizens().size(), Town().Temperature().Value(),
                   Town().OverallCitizensStamina().Value(), Town().OverallCitizensSatiety().Value(),
                   Town().OverallCitizensTemperature().Value());
        for (const auto& resource : Town().Resources())
            fmt::print(" {:5.0f}", resource->Count().Value().ToDouble());
        for (const auto& building : Town().Buildings()) {
            // Train at level 1 with upgrades at 2 and 0 prints Tr1/2/0.
            fmt::print(" {:.2}{}", building->Name(), building->Level().Value());
            for (const auto& upgrade : building->Upgrades())
                fmt::print("/{}", upgrade->Level().Value());
        }
        fmt::print("\n");
    }

    std::unique_ptr<CitySimulation> _simulation;
    std::vector<int> _presses;
    int _everSeen = 0;
};

TEST_F(Pace, TheOpeningIsPaidForByTheStartingStock) {
    Start("City1");
    EXPECT_EQ(Town().Citizens().size(), 4);
    EXPECT_TRUE(std::ranges::none_of(Town().Buildings(), &BuildingViewModel::HasVacantWorkplace));

    BuildingUpgradeViewModel& furnace = *House("Train").Upgrades().front();
    EXPECT_EQ(furnace.LevelUpPrice().Value().Config->Guid(), "iron");
    furnace.LevelUp();
    Wait(1);
    EXPECT_EQ(furnace.Stage().Value(), 1);
    EXPECT_FALSE(House("Train").Has(BuildingState::LevelUpRequirementsOfUpgradesSatisfied));

    for (const char* name : {"LumberCamp", "CoalPit", "Kitchen"}) {
        // The first building that can be levelled up must be the next one of the opening, so this
        // also fixes the order in which they open.
        const auto firstReady = std::ranges::find_if(
            Town().Buildings(), [](const auto& building) { return building->Has(BuildingState::CanLevelUp); });
        ASSERT_NE(firstReady, Town().Buildings().end()) << name;
        ASSERT_EQ((*firstReady)->Name(), name);
        House(name).LevelUp();
        Wait(12);
        EXPECT_TRUE(House(name).AssignNewWorker()) << name;
        EXPECT_FALSE(House(name).AssignNewWorker()) << name;
    }
}

// A new player reads every word of the opening and takes two minutes over each of its steps, then leaves the
// camp as the kitchen's cook left it for a whole day and its night. The furnace never goes out and nobody falls ill.
TEST_F(Pace, ASlowOpeningAndTheFirstDayAfterItAreSurvivedWithNothingMoreDone) {
    constexpr int Reading = 2 * Minute;
    Start("City1");
    Wait(Reading);
    House("Train").Upgrades().front()->LevelUp();
    // Two waits for each of three buildings, after the first one, make 14 minutes before the day
    // begins.
    for (const char* name : {"LumberCamp", "CoalPit", "Kitchen"}) {
        Wait(Reading);
        ASSERT_TRUE(House(name).Has(BuildingState::CanLevelUp)) << name;
        House(name).LevelUp();
        Wait(Reading);
        ASSERT_TRUE(House(name).AssignNewWorker()) << name;
    }
    double leastCoal = Stock("coal");
    // The end is fixed once, a day and its night being twelve minutes. Coal is read every ten
    // seconds, so that a shortage which later recovers is still noticed.
    for (const int end = Now() + 12 * Minute; Now() < end;) {
        Wait(10);
        leastCoal = std::min(leastCoal, Stock("coal"));
    }
    EXPECT_GT(leastCoal, 0) << "the furnace went out";
    EXPECT_EQ(Model().DeathCount(), 0);
    EXPECT_FALSE(EverSeen(CitizenStatus::Disease));
}

TEST_F(Pace, AnAttentivePlayerMendsTheFirstTrainInAboutAnHour) {
    Start("City1");
    PlayToTheLastLevel();

    EXPECT_LE(_presses.front(), 10);
    EXPECT_LE(LongestWait(10 * Minute), Minute);
    EXPECT_LE(LongestWait(Now()), 3 * Minute);
    // Between 50 and 70 minutes.
    EXPECT_NEAR(Now(), 60 * Minute, 10 * Minute);
    EXPECT_GE(Town().Citizens().size(), 20);
    EXPECT_FALSE(EverSeen(CitizenStatus::Disease));
}

TEST_F(Pace, SquanderingTheStartingStockIsNoDeadEnd) {
    for (const char* city : {"City1", "City2"}) {
        Start(city);
        // LevelUp is pressed without asking whether it is possible, and no time passes in between,
        // so nothing is earned while the stock is spent.
        for (int round = 0; round < 10; ++round) {
            for (const char* name : {"Shelter", "Train"}) {
                for (const auto& upgrade : House(name).Upgrades())
                    upgrade->LevelUp();
            }
        }
        PlayUntil([&] { return TrainLevel() == 3; });
        EXPECT_LT(Now(), 30 * Minute) << city;
        EXPECT_FALSE(EverSeen(CitizenStatus::Disease)) << city;
    }
}

TEST_F(Pace, TheSecondCityIsShorter) {
    Start("City2");
    PlayToTheLastLevel();

    EXPECT_LE(LongestWait(Now()), 3 * Minute);
    // Between 30 and 50 minutes, against 50 to 70 for the first city.
    EXPECT_NEAR(Now(), 40 * Minute, 10 * Minute);
    EXPECT_FALSE(EverSeen(CitizenStatus::Disease));
}

// The first city looks frozen, and its panel says so from the first moment; a player who keeps busy is not cold.
TEST_F(Pace, TheFirstCityOpensBelowFreezingAndItsFirstDayIsSurvived) {
    Start("City1");
    EXPECT_LT(Town().Temperature().Value(), 0);
    PlayUntil([&] { return Now() >= 12 * Minute; });
    EXPECT_EQ(Model().DeathCount(), 0);
    EXPECT_FALSE(EverSeen(CitizenStatus::Cold));
}

TEST_F(Pace, AStaffedCityComesThroughTheLongestAbsenceRicher) {
    // The first entry names std::pair and so gives the type for the others.
    for (const auto& [city, minutes] :
         {std::pair("City1", 2), {"City1", 10}, {"City1", 25}, {"City1", 55}, {"City2", 2}, {"City2", 30}}) {
        SCOPED_TRACE(fmt::format("{} left after {} minutes", city, minutes));
        Start(city);
        PlayUntil([&] { return Now() >= minutes * Minute; });
        Player(Town()).PrepareToLeave();
        // Noted after the player's last presses, so that their cost does not count against the
        // absence.
        const double wood = Stock("wood");
        const double coal = Stock("coal");

        // Two hours are ten of the city's days of twelve minutes.
        Wait(120 * Minute, UpdateMode::Fast);
        Trace();
        EXPECT_EQ(Model().DeathCount(), 0);
        EXPECT_FALSE(EverSeen(CitizenStatus::Disease));
        EXPECT_GT(Stock("wood"), wood);
        EXPECT_GT(Stock("coal"), coal);
    }
}

TEST_F(Pace, NeglectHurts) {
    for (const auto& [abandoned, hardship] :
         {std::pair("CoalPit", CitizenStatus::Cold), {"Kitchen", CitizenStatus::Hunger}}) {
        SCOPED_TRACE(abandoned);
        Start("City1");
        PlayUntil([&] { return Now() >= 8 * Minute; });
        Player(Town()).PrepareToLeave();
        while (House(abandoned).UnassignWorker())
            Wait(1);

        // Stops at the first disease seen or at one hour, so a city that neglect does not harm
        // fails the checks below instead of running on.
        while (!EverSeen(CitizenStatus::Disease) && Now() < 60 * Minute) {
            Wait(Minute);
            Trace();
        }
        EXPECT_TRUE(EverSeen(hardship));
        EXPECT_TRUE(EverSeen(CitizenStatus::Disease));
        // The neglect begins at about 8 minutes, which leaves some 12 before the first disease.
        EXPECT_GT(Now(), 20 * Minute) << "there should be time to notice";
    }
}

} // namespace
} // namespace ember::test
