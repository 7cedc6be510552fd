/*
 * Compares the game's own writing and reading of a save with a general JSON library doing the same
 * on the same text. Two sample saves are simulated once, kept for the life of the process and
 * shared by the benchmarks. Each benchmark serializes its save before its loop, so the building of
 * the samples stays out of the timing. The size of the text is reported beside the time.
 */
#include "base/Clock.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityState.h"
#include "city/root/CitySimulation.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"
#include "quests/QuestsState.h"
#include "session/progress/PlayerProgress.h"
#include "session/progress/ProgressFile.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace ember::bench {
namespace {

constexpr size_t Citizens = 100;

struct Progresses {
    // A city in the middle of its working day, with its few citizens repeated.
    session::PlayerProgress Crowded{"benchmark", "1"};
    // Late in the second city: both cities' records, each with its quest book's stages, slots and counts.
    session::PlayerProgress Late{"benchmark", "1"};
};

const Progresses& Saves() {
    // Runs on the first call only. The clock, engine and simulation end with the lambda, and just
    // the finished records are kept.
    static const Progresses saves = [] {
        const ManualClock clock;
        const Engine engine({.contentFolders = {"tests/content", "content"}, .clock = &clock});
        city::CitySimulation simulation(Assets().Load<city::CityConfig>("Fixture/City"));
        // Moves the city on by a quarter of a day from its starting time.
        simulation.Processor().UpdateWithTicks(simulation.Time().Ticks + city::CityTime::Day / 4, 0,
                                               city::UpdateMode::Precise);
        city::CitySnapshot snapshot = simulation.GetCity().GetState();
        // Reads from the front while adding at the back, so the originals repeat in order: with 3
        // citizens, the fourth copies the first and the seventh copies the fourth. At least one is
        // needed to start from.
        for (size_t i = 0; snapshot.Citizens.size() < Citizens; ++i)
            snapshot.Citizens.push_back(snapshot.Citizens.at(i));

        Progresses made;
        made.Crowded.CitiesState.Unlock("city1").SetState(snapshot);
        for (const char* cityId : {"city1", "city2"}) {
            city::CityState& record = made.Late.CitiesState.Unlock(cityId);
            record.SetState(snapshot);
            quests::QuestsState& book = record.GetQuestsState();
            for (int i = 0; i < 30; ++i) {
                const std::string id = fmt::format("{}-quest-{}", cityId, i);
                // Quests 0 to 25 are finished and 26 to 29 are active, filling slots 0 to 3. Quest
                // 26 takes slot 0 with a count of 182 and a goal of 32097.
                book.Stage[id] = i < 26 ? quests::QuestStage::Finished : quests::QuestStage::Activated;
                if (i >= 26) {
                    book.Slots[i - 26] = id;
                    // One whole number and one `BigDouble` for each active quest, so that the save
                    // holds both kinds of value.
                    book.SetData(id, "Count", int64_t{i * 7});
                    book.SetData(id, "Goal", BigDouble(1234.5 * i));
                }
            }
            book.TakenProgressRewards = {0, 1};
        }
        return made;
    }();
    return saves;
}

const session::PlayerProgress& CrowdedProgress() {
    return Saves().Crowded;
}

const session::PlayerProgress& LateProgress() {
    return Saves().Late;
}

// Runs `work` on the saved text.
template <class Work>
void Measure(benchmark::State& state, Work work) {
    const std::string text = session::SerializePlayerProgress(CrowdedProgress());
    for (auto _ : state)
        benchmark::DoNotOptimize(work(text));
    // Counts 1,000 bytes to the kilobyte, and measures the text given to `work`, not what `work`
    // returns.
    state.counters["kilobytes"] = static_cast<double>(text.size()) / 1000;
}

void SaveWrite(benchmark::State& state) {
    // Ignores the text, which here serves only for the reported size.
    Measure(state, [](const std::string&) { return session::SerializePlayerProgress(CrowdedProgress()); });
}
BENCHMARK(SaveWrite)->Unit(benchmark::kMicrosecond);

// What every counted quest event and every claim costs on top of its own work.
void SaveWriteLateGame(benchmark::State& state) {
    const std::string text = session::SerializePlayerProgress(LateProgress());
    for (auto _ : state)
        benchmark::DoNotOptimize(session::SerializePlayerProgress(LateProgress()));
    state.counters["kilobytes"] = static_cast<double>(text.size()) / 1000;
}
BENCHMARK(SaveWriteLateGame)->Unit(benchmark::kMicrosecond);

void SaveWriteReference(benchmark::State& state) {
    // Parsed once, outside the loop, so that only the writing is timed. The ordered kind keeps the
    // keys in the order of the text, where the plain one would sort them.
    const auto document = nlohmann::ordered_json::parse(session::SerializePlayerProgress(CrowdedProgress()));
    Measure(state, [&document](const std::string&) { return document.dump(2); });
}
BENCHMARK(SaveWriteReference)->Unit(benchmark::kMicrosecond);

void SaveRead(benchmark::State& state) {
    Measure(state, [](const std::string& text) { return session::ParsePlayerProgress(text); });
}
BENCHMARK(SaveRead)->Unit(benchmark::kMicrosecond);

void SaveReadReference(benchmark::State& state) {
    // Stops at the library's generic document, without making a player's progress of it.
    Measure(state, [](const std::string& text) { return nlohmann::json::parse(text); });
}
BENCHMARK(SaveReadReference)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ember::bench
