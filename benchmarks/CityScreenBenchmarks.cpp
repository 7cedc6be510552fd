#include "AllocationCounter.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/building/BuildingUI.h"
#include "city/simulation/Building.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/input/Input.h"
#include "session/GameSession.h"
#include "support/AwayReport.h"
#include "support/TemporaryFolder.h"
#include "ui/UiManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace ember::bench {
namespace {

using city::BuildingState;

city::CityCore& Core() {
    return *session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
}

// Pays for a building's next level and finishes it at once.
void RaiseOnce(drive::Driver& game, city::BuildingViewModel& building) {
    for (const city::CityResource& price : building.Model().Config().LevelUpPrice)
        building.GetCity().AddResource(price.Config, price.Count);
    building.LevelUp();
    building.Model().ForceCompleteLevelUp();
    game.Wait(0.25);
}

// Buys the upgrades that a building's next level waits for, a level at a time.
void BuyUpgradesForNextLevel(drive::Driver& game, city::BuildingViewModel& building) {
    for (int round = 0; round < 50 && !building.Has(BuildingState::LevelUpRequirementsOfUpgradesSatisfied); ++round) {
        for (const auto& upgrade : building.Upgrades()) {
            if (upgrade->MaxLevel().Value())
                continue;
            const city::CityResource price = upgrade->LevelUpPrice().Value();
            building.GetCity().AddResource(price.Config, price.Count);
            upgrade->LevelUp();
        }
        game.Wait(0.25);
    }
}

// Puts up every building of the first city, raising the train as far as the others need, pays for each, and gives
// every work place its worker.
int BuildEverything(drive::Driver& game) {
    city::CityViewModel& cityModel = Core().ViewModel();
    const auto& buildings = cityModel.Buildings();
    const auto standing = [&] {
        return std::ranges::count_if(buildings,
                                     [](const auto& building) { return building->Has(BuildingState::Built); });
    };
    for (int round = 0; round < 10 && standing() < std::ssize(buildings); ++round) {
        for (const auto& building : buildings) {
            if (!building->Has(BuildingState::Built) &&
                building->Has(BuildingState::LevelUpGlobalRequirementsSatisfied))
                RaiseOnce(game, *building);
        }
        city::BuildingViewModel& train = *buildings.front();
        if (standing() < std::ssize(buildings) && !train.Has(BuildingState::MaxLevelReached)) {
            BuyUpgradesForNextLevel(game, train);
            RaiseOnce(game, train);
        }
    }
    for (const auto& building : buildings) {
        while (building->HasVacantWorkplace() && building->AssignNewWorker())
            game.Wait(0.1);
    }
    return static_cast<int>(standing());
}

std::string KeptGame(const test::TemporaryFolder& data) {
    data.CopyFrom(test::TutorialDoneGame);
    return data.Path();
}

// A player past the tutorial whose first city stands whole, a minute after the last building went up.
struct FullFirstCity {
    test::TemporaryFolder data;
    drive::Driver game{{.contentFolders = {"content"}, .dataFolder = KeptGame(data)}};
    int built = 0;

    FullFirstCity() {
        test::ClaimAwayReport(game);
        game.Await("City/Train");
        game.Wait(4);
        built = BuildEverything(game);
        game.Wait(60);
    }
};

// One frame of the whole first city while a finger pans it to and fro: the simulation, the views, the widgets, the
// camera and the interface, everything but the GL calls, for the driver makes no device until it takes a picture.
// "allocatingFrames" is the share of frames that allocate at all: what does is an event of the city's life (a citizen
// arriving, or going to other work) or a timer of a few seconds, not the frame itself.
void CityFrame(benchmark::State& state) {
    FullFirstCity city;
    Vec2 finger(270, 400);
    GetInput().Press(finger);
    float step = 6;
    const auto frame = [&](int index) {
        if (index % 40 == 0)
            step = -step;
        GetInput().Move(finger += Vec2(step, step / 2));
        city.game.Wait(drive::Driver::FrameSeconds);
    };
    for (int i = 0; i < 200; ++i)
        frame(i);

    int index = 0;
    int allocatingFrames = 0;
    const AllocationCounter allocations(state);
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Total();
        frame(index++);
        allocatingFrames += AllocationCounter::Total() != before;
    }
    state.counters["buildings"] = city.built;
    state.counters["allocatingFrames"] = {static_cast<double>(allocatingFrames), benchmark::Counter::kAvgIterations};
}
BENCHMARK(CityFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

// From the tap that lifts off a building to the frame that lays out its screen. The camera's glide towards the
// building is not counted: the screen is there, with every panel filled, before it starts.
void OpenBuildingScreen(benchmark::State& state) {
    FullFirstCity city;
    const auto isOpen = [] {
        const Handle<city::BuildingUI> screen = session::GameSession::GetUiManager().TryGetUi<city::BuildingUI>();
        return screen && screen->Owner().IsActiveInHierarchy();
    };
    const auto close = [&] {
        city.game.Await("BuildingUI/Close");
        city.game.PressKey(Key::Escape);
        city.game.AwaitGone("BuildingUI");
        city.game.Wait(1);
    };
    city.game.Tap("City/LumberCamp");
    city.game.Await("BuildingUI/Close");
    close();

    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<Handle<SceneObject>> found = drive::FindActive("City/LumberCamp");
        const std::optional<Vec2> point = found.empty() ? std::nullopt : drive::TapPoint(*found.front());
        if (!point) {
            state.SkipWithError("the lumber camp is out of reach");
            break;
        }
        GetInput().Press(*point);
        city.game.Wait(0.05);
        GetInput().Release(*point);
        state.ResumeTiming();

        int frames = 0;
        for (; !isOpen() && frames < 10; ++frames)
            city.game.Wait(drive::Driver::FrameSeconds);

        state.PauseTiming();
        if (!isOpen()) {
            state.SkipWithError("the building screen did not open");
            break;
        }
        state.counters["frames"] = frames;
        close();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenBuildingScreen)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
} // namespace ember::bench
