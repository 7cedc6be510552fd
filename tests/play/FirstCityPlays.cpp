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
constexpr double Patience = 40;
constexpr int64_t TicksPerSecond = 1000 / CityTime::TickMilliseconds;

// Presses as a person does: closes what is in the way, finds the building in the world, and presses on its sheet.
// It reads the game only to find its way; every change is made by a tap.
class PointerHands final : public Hands {
public:
    explicit PointerHands(drive::Driver& driver) : _driver(driver) {}

    bool LevelUp(BuildingViewModel& building) override {
        const bool isSite = !building.Has(BuildingState::Built);
        Open(building);
        return Press(isSite ? "ConstructionUI/Build" : "LevelUp/Build");
    }

    bool BuyUpgrade(BuildingViewModel& building, BuildingUpgradeViewModel& upgrade) override {
        // The sheet lists only the upgrades that can still go further.
        ptrdiff_t slot = 0;
        for (const auto& earlier :
             building.Upgrades() | std::views::take_while([&](const auto& it) { return it.get() != &upgrade; }))
            slot += !earlier->MaxLevel().Value();
        Open(building);
        return Press("Upgrades/List/Upgrade", slot, "Deal/Buy");
    }

    bool Hire(BuildingViewModel& building) override {
        const auto isFree = [](const auto& citizen) {
            return !citizen->Work().Value() && citizen->Model().Home() && citizen->Model().Has(CitizenStatus::Alive);
        };
        const CityViewModel& town = Town();
        if (!building.HasVacantWorkplace() || std::ranges::none_of(town.Citizens(), isFree))
            return false;
        Open(building);
        return Press("Workers/Hire");
    }

    bool Dismiss(BuildingViewModel& building) override {
        const auto& workers = building.AssignedWorkers();
        if (std::none_of(workers.begin(), workers.end(), [](const auto& worker) { return worker != nullptr; }))
            return false;
        Open(building);
        return Press("Workers/Dismiss");
    }

    bool SwitchOvertime(BuildingViewModel& building) override {
        Open(building);
        return Press("Overtime/Switch");
    }

    bool SwitchTurbo(TrainViewModel& train) override {
        Open(train);
        return Press("Turbo/Switch");
    }

    bool TrainHero(CityHeroViewModel& hero) override {
        CloseSheet();
        _driver.Tap("CityMainUI/Heroes");
        const std::string card = "AllHeroesUI/Unlocked/" + hero.Balance().Name();
        _driver.Await(card);
        _driver.Tap(card);
        const bool pressed = Press("HeroUI/LevelUp");
        for (const char* screen : {"HeroUI", "AllHeroesUI"}) {
            _driver.Tap(fmt::format("{}/Header/Close", screen));
            _driver.AwaitGone(screen);
        }
        return pressed;
    }

    // Brings up the building's sheet: through the arrows from a neighbour's, or by a tap on it in the world. A building
    // that cannot be reached so is a failure.
    void Open(const BuildingViewModel& building) {
        Tidy();
        for (int attempt = 0; attempt < 4 && ShownBuilding() != &building; ++attempt) {
            const BuildingViewModel* shown = ShownBuilding();
            if (shown && shown->Has(BuildingState::Built) && building.Has(BuildingState::Built) &&
                _driver.IsVisible("BuildingUI/Next")) {
                for (size_t step = 0; step < Town().Buildings().size() && ShownBuilding() != &building &&
                                      _driver.IsVisible("BuildingUI/Next");
                     ++step) {
                    _driver.Tap("BuildingUI/Next");
                    _driver.Wait(0.5);
                }
                continue;
            }
            CloseSheet();
            TapInWorld(building);
            // Somebody may walk in front of it as the finger comes down: then it is tried again.
            for (int frame = 0; frame < 10 && !ShownBuilding(); ++frame)
                _driver.Wait(0.3);
            _driver.Wait(0.8);
        }
        if (ShownBuilding() != &building)
            throw drive::DriveError("the sheet of {} does not open", building.Name());
    }

    // Closes whatever the game has put up over the city.
    void Tidy() {
        for (const char* button : {"OfflineReportUI/Claim", "TrainLevelUpInfoUI/Header/Close", "NewHeroUI/Header/Close",
                                   "RewardsUI/Header/Close"}) {
            if (_driver.IsVisible(button)) {
                _driver.Await(button);
                _driver.Tap(button);
                _driver.Wait(1);
            }
        }
    }

    void CloseSheet() {
        Tidy();
        if (ShownBuilding()) {
            _driver.PressKey(Key::Escape);
            _driver.WaitUntil([&] { return !ShownBuilding(); }, "the sheet to close");
            // The main screen comes back, and a tap on the city must not meet it on its way.
            _driver.Await("CityMainUI/Heroes");
        }
    }

    static CityViewModel& Town() { return Core().ViewModel(); }

    static CityCore& Core() {
        const Handle<CityCore> core = session::GameSession::GetManager<CityCoresManager>().TryGetFirst();
        if (!core || !core->HasSimulation())
            throw drive::DriveError("no city is running");
        return *core;
    }

private:
    // Looks for the building from afar, and drags the city to bring it nearer the middle, before tapping it.
    void TapInWorld(const BuildingViewModel& building) {
        std::optional<Vec2> point = PointOn(building);
        for (int look = 0; look < 4 && !point; ++look) {
            const Vec2 size = GetScreen().Size();
            if (look == 0) {
                _driver.Wheel(-30);
            } else {
                const Vec3 at = Core().GetCamera()->GetCamera().WorldToScreenPoint(
                    drive::FindActive("City/" + building.Name()).at(0)->Position());
                const Vec2 shift = glm::clamp(size / 2.f - Vec2(at), -size * 0.3f, size * 0.3f);
                _driver.Drag(Vec2(size.x / 2, size.y / 2), Vec2(size.x / 2 + shift.x, size.y / 2 - shift.y));
            }
            _driver.Wait(1.5);
            point = PointOn(building);
        }
        if (!point)
            throw drive::DriveError("{} cannot be reached", building.Name());
        _driver.Tap(Vec2(point->x, GetScreen().Size().y - point->y));
    }

    // A point of the screen where a press meets this building first, and no part of the interface.
    static std::optional<Vec2> PointOn(const BuildingViewModel& building) {
        const std::vector<Handle<SceneObject>> found = drive::FindActive("City/" + building.Name());
        const std::optional<Rect> rect = found.empty() ? std::nullopt : drive::VisibleRect(*found.front());
        if (!rect)
            return std::nullopt;
        constexpr int Steps = 9;
        for (int row = 1; row < Steps; ++row) {
            for (int column = 1; column < Steps; ++column) {
                const Vec2 point = rect->Min() + rect->Size() * Vec2(column, Steps - row) / float(Steps);
                if (Canvases().HitTest(point))
                    continue;
                const Ray ray = Core().GetCamera()->GetCamera().ScreenPointToRay(point);
                const Handle<IInteractableEntity> tapped = InputUtils::FindTapped(ray);
                if (tapped && tapped->Entity() && tapped->Entity()->GetSceneObject().IsChildOf(*found.front()))
                    return point;
            }
        }
        return std::nullopt;
    }

    static const BuildingViewModel* ShownBuilding() {
        for (const Handle<BuildingSheet>& sheet : Scenes().FindComponents<BuildingSheet>()) {
            if (sheet->IsActiveAndEnabled() && sheet->GetBuilding())
                return sheet->GetBuilding().get();
        }
        return nullptr;
    }

    // Taps the control of that name, or the one below the nth of them, once it has come to rest. A sheet is
    // scrolled to bring it into sight.
    bool Press(std::string_view name, ptrdiff_t nth = 0, std::string_view below = {}) {
        const BuildingViewModel* shown = ShownBuilding();
        const auto find = [&]() -> Handle<SceneObject> {
            const std::vector<Handle<SceneObject>> found = drive::FindActive(name);
            if (nth >= std::ssize(found))
                return {};
            if (below.empty())
                return found[nth];
            for (const Handle<SceneObject>& inner : drive::FindActive(below)) {
                if (inner->IsChildOf(*found[nth]))
                    return inner;
            }
            return {};
        };
        _driver.WaitUntil([&] { return static_cast<bool>(find()); },
                          fmt::format("{} {} of {} on {}", below, nth + 1, name, shown ? shown->Name() : "no sheet"));
        for (int scroll = 0; scroll < 8; ++scroll) {
            const Handle<SceneObject> control = find();
            if (const std::optional<Vec2> point = drive::TapPoint(*control)) {
                _driver.Wait(0.3);
                _driver.Tap(Vec2(point->x, GetScreen().Size().y - point->y));
                _driver.Wait(0.5);
                return true;
            }
            const Vec2 size = GetScreen().Size();
            const float middle = control->GetComponent<RectTransform>()->ScreenRect().Center().y;
            const float away = middle < size.y / 2 ? -0.2f : 0.2f; // y is up: below the middle, push the list up
            _driver.Drag(Vec2(size.x / 2, size.y * 0.75f), Vec2(size.x / 2, size.y * (0.75f + away)));
            _driver.Wait(0.3);
        }
        throw drive::DriveError("{} {} of {} stays out of reach", below, nth + 1, name);
    }

    drive::Driver& _driver;
};

// A new player's game of the first city, past the tutorial, played on the real program through the pointer alone.
class FirstCityPlay : public testing::Test {
protected:
    FirstCityPlay() : _driver(drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = Kept(_data)}) {
        ClaimAwayReport(_driver);
        _driver.Await("City/LumberCamp/Open");
        _driver.Wait(4);
    }

    static std::string Kept(const TemporaryFolder& data) {
        data.CopyFrom(TutorialDoneGame);
        return data.Path();
    }

    static CityViewModel& Town() { return PointerHands::Town(); }
    static City& Model() { return PointerHands::Core().GetCity(); }
    // Since the city began, at six in the morning.
    static double Minutes() {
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
            ASSERT_LT(Minutes(), minutes) << "ran out of time";
            Look();
            const bool isBored = Minutes() - lastPress >= Patience / Minute;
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

    void Look() {
        for (const auto& citizen : Town().Citizens())
            _everSeen |= static_cast<int>(citizen->Status().Value());
    }

    void Away(double seconds) {
        _hands.CloseSheet();
        _driver.Away(seconds);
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

    TemporaryFolder _data;
    drive::Driver _driver;
    PointerHands _hands{_driver};
    int _everSeen = 0;
};

TEST_F(FirstCityPlay, ANewGameReachesTheTrainsLastLevelAndIsResumedOnTheWay) {
    const auto trainLevel = [] { return Town().GetTrain()->Level().Value(); };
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
    Photograph();
}

TEST_F(FirstCityPlay, AStaffedCityLeftForThreeHoursIsAliveAndRicher) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil([] { return Minutes() >= 12; }, 20));
    Player(Town(), _hands).PrepareToLeave();
    const size_t people = Town().Citizens().size();
    const double wood = Stock("wood");
    const double coal = Stock("coal");

    Away(3 * 60 * Minute);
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

    for (const double start = Minutes(); !EverSeen(CitizenStatus::Disease) && Minutes() < start + 60;) {
        _driver.Wait(Minute);
        Look();
    }
    EXPECT_TRUE(EverSeen(CitizenStatus::Cold));
    EXPECT_TRUE(EverSeen(CitizenStatus::Disease));
}

} // namespace
} // namespace ember::test
