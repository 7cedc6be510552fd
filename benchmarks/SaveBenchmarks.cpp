#include "base/Clock.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityState.h"
#include "city/root/CitySimulation.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"
#include "session/progress/PlayerProgress.h"
#include "session/progress/ProgressFile.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace ember::bench {
namespace {

constexpr size_t Citizens = 100;

// A city in the middle of its working day, with its few citizens repeated.
const session::PlayerProgress& CrowdedProgress() {
    static const session::PlayerProgress progress = [] {
        const ManualClock clock;
        const Engine engine({.contentFolders = {"tests/content", "content"}, .clock = &clock});
        city::CitySimulation simulation(Assets().Load<city::CityConfig>("Fixture/City"));
        simulation.Processor().UpdateWithTicks(simulation.Time().Ticks + city::CityTime::Day / 4, 0,
                                               city::UpdateMode::Precise);

        city::CitySnapshot snapshot = simulation.GetCity().GetState();
        for (size_t i = 0; snapshot.Citizens.size() < Citizens; ++i)
            snapshot.Citizens.push_back(snapshot.Citizens.at(i));

        session::PlayerProgress crowded("benchmark", "1");
        crowded.CitiesState.Unlock("city1").SetState(std::move(snapshot));
        return crowded;
    }();
    return progress;
}

// Runs `work` on the saved text.
template <class Work>
void Measure(benchmark::State& state, Work work) {
    const std::string text = session::SerializePlayerProgress(CrowdedProgress());
    for (auto _ : state)
        benchmark::DoNotOptimize(work(text));
    state.counters["kilobytes"] = static_cast<double>(text.size()) / 1000;
}

void SaveWrite(benchmark::State& state) {
    Measure(state, [](const std::string&) { return session::SerializePlayerProgress(CrowdedProgress()); });
}
BENCHMARK(SaveWrite)->Unit(benchmark::kMicrosecond);

void SaveWriteReference(benchmark::State& state) {
    const auto document = nlohmann::ordered_json::parse(session::SerializePlayerProgress(CrowdedProgress()));
    Measure(state, [&document](const std::string&) { return document.dump(2); });
}
BENCHMARK(SaveWriteReference)->Unit(benchmark::kMicrosecond);

void SaveRead(benchmark::State& state) {
    Measure(state, [](const std::string& text) { return session::ParsePlayerProgress(text); });
}
BENCHMARK(SaveRead)->Unit(benchmark::kMicrosecond);

void SaveReadReference(benchmark::State& state) {
    Measure(state, [](const std::string& text) { return nlohmann::json::parse(text); });
}
BENCHMARK(SaveReadReference)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ember::bench
