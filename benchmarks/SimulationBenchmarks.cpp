#include "AllocationCounter.h"
#include "city/root/CitySimulation.h"
#include "support/BenchmarkCity.h"

namespace ember::bench {
namespace {

using city::CityTime;
using city::UpdateMode;

// The longest absence that is caught up: two hours, or ten days in the city.
void CatchUp(benchmark::State& state) {
    const BenchmarkCity town(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const auto simulation = town.CreateStaffed();
        state.ResumeTiming();

        simulation->Processor().UpdateWithTicks(simulation->Time().Ticks + 10 * CityTime::Day, 0, UpdateMode::Fast);
        state.counters["updates"] = static_cast<double>(simulation->Processor().UpdatesCount());
        state.counters["meals"] = static_cast<double>(simulation->GetCity().TotalMealCount());
        if (simulation->GetCity().DeathCount() > 0)
            state.SkipWithError("The town did not survive");
    }
}
BENCHMARK(CatchUp)->Arg(40)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// The last two hours of a morning's shift, when the behaviour trees have the most conditions to watch.
void Tick(benchmark::State& state) {
    const BenchmarkCity town(static_cast<int>(state.range(0)));
    const auto simulation = town.CreateStaffed();
    int64_t tick = CityTime::Day + 10 * CityTime::Hour;
    simulation->Processor().UpdateWithTicks(tick, 0, UpdateMode::Precise);

    const AllocationCounter allocations(state, AllocationCounter::None);
    for (auto _ : state)
        simulation->Processor().UpdateWithTicks(++tick, 0, UpdateMode::Precise);
}
BENCHMARK(Tick)->Arg(100)->Iterations(2 * CityTime::Hour - 1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ember::bench
