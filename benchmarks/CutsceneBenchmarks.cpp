#include "AllocationCounter.h"
#include "city/config/CityConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "cutscenes/CutsceneUI.h"
#include "drive/Driver.h"
#include "session/GameSession.h"
#include "support/AwayReport.h"
#include "support/TemporaryFolder.h"
#include "ui/UiManager.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace ember::bench {
namespace {

using session::GameSession;

// One frame of a new game's arrival while the train rolls in under the moving camera: the timeline's mixers, the
// animated objects, the letterbox and the rest of the game. "allocatingFrames" is the share of frames that allocate
// at all; what does is the event journal's timer of a few seconds, not the cutscene.
void CutsceneFrame(benchmark::State& state) {
    const test::TemporaryFolder data;
    drive::Driver game{{.contentFolders = {"content"}, .dataFolder = data.Path()}};
    game.Await("GDPRUI/Ok");
    game.Tap("GDPRUI/Ok");
    game.Await("Screen/Skip");
    game.Wait(1);
    int allocatingFrames = 0;
    const AllocationCounter allocations(state);
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Total();
        game.Wait(drive::Driver::FrameSeconds);
        allocatingFrames += AllocationCounter::Total() != before;
    }
    state.counters["allocatingFrames"] = {static_cast<double>(allocatingFrames), benchmark::Counter::kAvgIterations};
}
BENCHMARK(CutsceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

// From the start of a city's end cutscene, its screens made once already, to its first frame: the staging, the
// letterbox, the first camera move. In a game past the tutorial, as the end comes, with no window open that the
// cutscene would wait for.
void CutsceneStart(benchmark::State& state) {
    const test::TemporaryFolder data;
    data.CopyFrom(test::TutorialDoneGame);
    drive::Driver game{{.contentFolders = {"content"}, .dataFolder = data.Path()}};
    test::ClaimAwayReport(game);
    game.Await("City/Train");
    game.Wait(4);
    const city::CityCore& core = *GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
    const cutscenes::CutsceneConfig* end = core.GetCityConfig().Cutscenes()->CityEnd();
    int frames = 0;
    const auto play = [&] {
        const auto action = std::make_shared<cutscenes::CutsceneQueueAction>(end);
        action->Execute().Forget();
        while (!GameSession::GetUiManager().TryGetUi<cutscenes::CutsceneUI>() && frames < 1000) {
            game.Wait(drive::Driver::FrameSeconds);
            ++frames;
        }
        return action;
    };
    play()->Dispose();
    game.Wait(1);
    frames = 0;
    for (auto _ : state) {
        const auto action = play();
        state.PauseTiming();
        action->Dispose();
        game.Wait(0.5);
        state.ResumeTiming();
    }
    state.counters["frames"] = {static_cast<double>(frames), benchmark::Counter::kAvgIterations};
}
BENCHMARK(CutsceneStart)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace ember::bench
