#include "battle/BattleEvents.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "drive/Driver.h"
#include "session/GameSession.h"
#include "support/AwayReport.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace ember::bench {
namespace {

// The data folder of a game kept past the tutorial, whose steps would hold the settings and the camera.
std::string KeptGame(const test::TemporaryFolder& data) {
    data.CopyFrom(test::TutorialDoneGame);
    return data.Path();
}

// A player past the tutorial, back in the first city.
void AwaitKeptCity(drive::Driver& game) {
    test::ClaimAwayReport(game);
    game.Await("City/Train");
}

// As a player does, in the settings. A new game is on Medium, and the button goes down a step, and from Low to High.
void ChoosePreset(drive::Driver& game, std::string_view preset, int taps) {
    game.Tap("CityMainUI/Settings");
    game.Await("SettingsUI/Close");
    for (int i = 0; i < taps; ++i)
        game.Tap("SettingsUI/Preset");
    game.Expect("SettingsUI/Preset", preset);
    game.Tap("SettingsUI/Close");
    game.AwaitGone("SettingsUI");
}

// A drawn frame of the first city at 540x810, a minute into a game kept past the tutorial, with the game's own GL. On a
// machine with no graphics card that is software GL. Reading the picture back makes each frame wait for the device,
// which the game itself never does, so a frame a second is an upper bound on its cost. With `behindPopup` the settings
// stay open over the city, as popups are most of the time that a player spends in the game's windows.
void FirstCityFrame(benchmark::State& state, std::string_view preset, int taps, bool behindPopup = false) {
    const test::TemporaryFolder data;
    drive::Driver game({.contentFolders = {"content"}, .dataFolder = KeptGame(data)});
    AwaitKeptCity(game);
    game.Wait(60);
    ChoosePreset(game, preset, taps);
    if (behindPopup) {
        game.Tap("CityMainUI/Settings");
        game.Await("SettingsUI/Close");
    }
    for (int i = 0; i < 10; ++i)
        game.Draw();
    for (auto _ : state)
        benchmark::DoNotOptimize(game.Draw());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(FirstCityFrame, Low, "Low", 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3);
BENCHMARK_CAPTURE(FirstCityFrame, LowBehindPopup, "Low", 1, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3);
BENCHMARK_CAPTURE(FirstCityFrame, Medium, "Medium", 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3);
BENCHMARK_CAPTURE(FirstCityFrame, High, "High", 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3);

// Drawn frames of the other places a player spends time in, on Low, as `FirstCityFrame` draws the city: the land round
// the city with the camera dragged out over it, the first fight of a new game while it is fought, and a new game's
// arrival while the train rolls in. The land and the fight are those of a game kept past the tutorial.
enum class Place { Land, Battle, Arrival };

void DrawnFrame(benchmark::State& state, Place place) {
    const test::TemporaryFolder data;
    drive::Driver game(
        {.contentFolders = {"content"}, .dataFolder = place == Place::Arrival ? data.Path() : KeptGame(data)});
    if (place == Place::Arrival) {
        game.Await("GDPRUI/Ok");
        game.Tap("GDPRUI/Ok");
        game.Await("Screen/Skip");
    } else {
        AwaitKeptCity(game);
        game.Wait(4);
        ChoosePreset(game, "Low", 1);
    }
    std::optional<Task<battle::BattleResult>> fight;
    if (place == Place::Land) {
        game.Wheel(-30);
        game.Wait(2);
        game.Drag({270, 300}, {270, 650});
        game.Drag({270, 300}, {270, 650});
        game.Wait(1);
    } else if (place == Place::Battle) {
        auto& core = *session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        fight = core.StartBattle("Battle/Configs/City1/Stragglers", 0);
        game.Await("BattleMainUI/Cards/Card");
        game.Tap("BattleMainUI/Cards/Card");
        game.Tap("BattleMainUI/Start");
        game.Await("BattleMainUI/PauseButton");
    }
    for (int i = 0; i < 10; ++i)
        game.Draw();
    for (auto _ : state)
        benchmark::DoNotOptimize(game.Draw());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (place == Place::Arrival && !game.IsVisible("Screen/Skip"))
        state.SkipWithError("the arrival ended while it was drawn");
    if (place == Place::Battle && !game.IsVisible("BattleMainUI/PauseButton"))
        state.SkipWithError("the fight ended while it was drawn");
}
BENCHMARK_CAPTURE(DrawnFrame, Land, Place::Land)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3);
// A frame is a sixtieth of a second of play, so these two draw a fixed number of frames: drawn for a fixed time, a
// fast machine would outlast the fight or the arrival.
BENCHMARK_CAPTURE(DrawnFrame, Battle, Place::Battle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(120);
BENCHMARK_CAPTURE(DrawnFrame, Arrival, Place::Arrival)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(120);

} // namespace
} // namespace ember::bench
