/*
 * Plays the first city from a kept game and checks how its people fare when it is tended, left for
 * hours, or stripped of its coal workers. Player picks each move from the city's view model and
 * makes it through PointerHands, while the model itself is read for the clock and the deaths.
 * Between moves the fixture gathers the statuses it sees among the citizens into one mask, by
 * which the tests judge health. After time away, the report has to be claimed before play goes on.
 */
#include "balance/Player.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/WorldEntity.h"
#include "city/screens/building/BuildingSheet.h"
#include "city/simulation/City.h"
#include "city/view/CameraController.h"
#include "city/view/InputController.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "play/PointerHands.h"
#include "session/GameSession.h"
#include "support/AwayReport.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ranges>

namespace ember::test {
namespace {

using namespace city;

constexpr double Minute = 60;
// In seconds; PlayUntil divides it by Minute, so boredom sets in after about 0.67 minutes.
constexpr double Patience = 40;
constexpr int64_t TicksPerSecond = 1000 / CityTime::TickMilliseconds;

// A new player's game of the first city, as kept five quests in, past the tutorial and the bridge, played on the real
// program through the pointer alone.
class FirstCityPlay : public testing::Test {
protected:
    FirstCityPlay() : _driver(drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = Kept(_data)}) {
        ClaimAwayReport(_driver);
        _driver.Await("City/Train");
        _driver.Wait(4);
    }

    static std::string Kept(const TemporaryFolder& data) {
        data.CopyFrom("tests/play/quests-5.data");
        return data.Path();
    }

    static CityViewModel& Town() { return PointerHands::Town(); }
    static City& Model() { return PointerHands::Core().GetCity(); }
    // Since the city began, at six in the morning.
    static double Minutes() {
        // The clock starts a quarter of a day in, which is taken off first. The rest becomes
        // milliseconds, then minutes of play: 720000 ms gives 12. These are not the minutes on the
        // city's clock.
        return static_cast<double>(CityTime::TicksToRealTime(Model().Time().Ticks - CityTime::Day / 4)) / 1000 / Minute;
    }
    static double Stock(std::string_view guid) { return Town().GetResourceCount(guid).ToDouble(); }
    bool EverSeen(CitizenStatus status) const { return _everSeen & static_cast<int>(status); }

    // Plays as the balance tests' player would, a press at a time, and glances at everybody between presses. With
    // nothing else to do for a while, it looks in on the heroes.
    template <class Condition>
    void PlayUntil(Condition isDone, double minutes) {
        double lastPress = Minutes();
        for (Player player(Town(), _hands); !isDone();) {
            // The limit counts from the city's beginning, not from this call. A failed assertion
            // only leaves this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
            // test too.
            ASSERT_LT(Minutes(), minutes) << "ran out of time";
            Look();
            const bool isBored = Minutes() - lastPress >= Patience / Minute;
            // The chain stops at the first move that succeeds, so a pass makes one at most and the
            // order is the priority. Training also resets lastPress, so the next session needs
            // another 40 seconds without a press.
            if (player.Stoke() || player.Staff() || player.SetShifts() || player.Buy() ||
                (isBored && player.TrainHero())) {
                lastPress = Minutes();
            } else {
                _hands.CloseSheet();
                _driver.Wait(3);
            }
        }
        _hands.CloseSheet();
    }

    // Adds to the mask and never clears it. An illness that comes and goes between two calls
    // leaves no trace.
    void Look() {
        for (const auto& citizen : Town().Citizens())
            _everSeen |= static_cast<int>(citizen->Status().Value());
    }

    void Away(double seconds) {
        _hands.CloseSheet();
        _driver.Away(seconds);
        ClaimAwayReport(_driver);
        _driver.Await("City/Train");
        _driver.Wait(2);
        _hands.Tidy();
    }

    static bool IsStormy() {
        return std::ranges::any_of(Town().Disasters(), [](const auto& storm) { return storm->Active().Value(); });
    }

    // Steps on until the city's clock shows that hour.
    void WaitForHour(int hour) {
        while (Model().Time().Hours() != hour)
            _driver.Wait(5);
    }

    // With EMBERLINE_PICTURES naming a folder, the grown city is photographed there: from afar at noon and at night,
    // in a storm by day, and a dwelling with its roof off at night.
    void Photograph() {
        const char* folder = std::getenv("EMBERLINE_PICTURES");
        if (!folder)
            return;
        const auto shoot = [&](std::string_view name) { _driver.Shot(fmt::format("{}/{}.png", folder, name)); };
        _driver.Resize(1200, 675);
        _driver.Wheel(-30);
        _driver.WaitUntil([] { return Model().Time().Hours() == 12 && !IsStormy(); }, "a clear noon", 60 * Minute);
        shoot("city-noon");
        _driver.Resize(540, 810);
        _driver.WaitUntil([] { return Model().Time().Hours() == 23 && !IsStormy(); }, "a still night", 60 * Minute);
        shoot("city-night");
        // By day, when the snow is seen to whiten the air.
        _driver.WaitUntil(
            [] {
                const int64_t hour = Model().Time().Hours();
                // Hours 7 to 14 pass. More than 60 seconds of storm must remain, so that it
                // outlasts the 30-second wait before the picture.
                return hour >= 7 && hour < 15 &&
                       std::ranges::any_of(
                           Town().Disasters(),
                           [](const auto& storm) { return storm->TicksRemain().Value() > 60 * TicksPerSecond; });
            },
            "a storm by day", 120 * Minute);
        _driver.Wait(30); // it takes a while to grow cold and white
        shoot("city-storm");
        WaitForHour(23);
        BuildingViewModel& longhouse = **std::ranges::find(Town().Buildings(), "Longhouse", &BuildingViewModel::Name);
        _hands.Open(longhouse);
        _driver.Wait(2);
        shoot("longhouse-at-night");
        _hands.CloseSheet();
    }

    // The order matters: the driver's initializer copies the kept game into _data, and _hands
    // takes the driver. Destruction runs the other way, so the folder goes after the driver.
    TemporaryFolder _data;
    drive::Driver _driver;
    PointerHands _hands{_driver};
    int _everSeen = 0;
};

TEST_F(FirstCityPlay, ANewGameReachesTheTrainsLastLevelAndIsResumedOnTheWay) {
    const auto trainLevel = [] { return Town().GetTrain()->Level().Value(); };
    // The breaks last 60 seconds each, and all three stretches of play share the same 90 minutes.
    for (const int pause : {2, 4}) {
        ASSERT_NO_FATAL_FAILURE(PlayUntil([&] { return trainLevel() >= pause; }, 90));
        Away(Minute);
    }
    ASSERT_NO_FATAL_FAILURE(PlayUntil([] { return Town().GetTrain()->Has(BuildingState::MaxLevelReached); }, 90));

    fmt::print("The train was mended after {:.0f} minutes of the city's time, with {} people.\n", Minutes(),
               Town().Citizens().size());
    EXPECT_EQ(Model().DeathCount(), 0);
    EXPECT_FALSE(EverSeen(CitizenStatus::Disease));
    EXPECT_GE(Town().Citizens().size(), 20);
    // Comes last, since it resizes the window and lets hours go by, which could alter what the
    // checks above read.
    Photograph();
}

TEST_F(FirstCityPlay, AStaffedCityLeftForThreeHoursIsAliveAndRicher) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil([] { return Minutes() >= 12; }, 20));
    Player(Town(), _hands).PrepareToLeave();
    // Counted after the preparations, so that what they spend is not set against the absence.
    const size_t people = Town().Citizens().size();
    const double wood = Stock("wood");
    const double coal = Stock("coal");

    // 10800 seconds, beyond the two hours that the away report gives as the most the settlement
    // works alone.
    Away(3 * 60 * Minute);
    // Without this glance the mask would hold nothing of the state on return.
    Look();
    EXPECT_EQ(Model().DeathCount(), 0);
    EXPECT_GE(Town().Citizens().size(), people);
    EXPECT_FALSE(EverSeen(CitizenStatus::Disease));
    EXPECT_GT(Stock("wood"), wood);
    EXPECT_GT(Stock("coal"), coal);
}

TEST_F(FirstCityPlay, ANeglectedCityFallsColdAndIll) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil([] { return Minutes() >= 8; }, 15));
    Player(Town(), _hands).PrepareToLeave();
    BuildingViewModel& pit = **std::ranges::find(Town().Buildings(), "CoalPit", &BuildingViewModel::Name);
    while (_hands.Dismiss(pit))
        _driver.Wait(0.5);
    _hands.CloseSheet();

    // Stops at the first illness seen, or after 60 minutes. The mask is filled by a glance a
    // minute, so the cold checked below must show at one of them or have been seen earlier.
    for (const double start = Minutes(); !EverSeen(CitizenStatus::Disease) && Minutes() < start + 60;) {
        _driver.Wait(Minute);
        Look();
    }
    EXPECT_TRUE(EverSeen(CitizenStatus::Cold));
    EXPECT_TRUE(EverSeen(CitizenStatus::Disease));
}

} // namespace
} // namespace ember::test
