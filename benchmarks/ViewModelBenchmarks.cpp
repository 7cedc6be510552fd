#include "city/root/CitySimulation.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/SimulationObserver.h"
#include "support/BenchmarkCity.h"
#include "support/SessionTest.h"

#include <benchmark/benchmark.h>

namespace ember::bench {
namespace {

using city::CityTime;
using city::UpdateMode;

// All that a frame with a tick adds to the tick itself, over two hours in which the town goes to lunch.
void ViewModels(benchmark::State& state) {
    const BenchmarkCity town(static_cast<int>(state.range(0)));
    test::SessionTest::StartSession();
    const auto simulation = town.CreateStaffed();
    int64_t tick = 11 * CityTime::Hour;
    simulation->Processor().UpdateWithTicks(tick, 0, UpdateMode::Precise);

    // The simulation outlives the view model, and is stepped apart from it so that its ticks can be left out.
    const std::shared_ptr<city::City> shared(std::shared_ptr<void>(), &simulation->GetCity());
    city::CityViewModel viewModel(shared);
    city::SimulationObserver observer(*shared);
    viewModel.BeforeSimulationTick();

    for (auto _ : state) {
        viewModel.BeforeSimulationTick();
        state.PauseTiming();
        simulation->Processor().UpdateWithTicks(++tick, 0, UpdateMode::Precise);
        state.ResumeTiming();
        viewModel.AfterSimulationTick();
        viewModel.Interpolate(0, CityTime::TickMilliseconds, CityTime::TickMilliseconds / 2);
        observer.UpdateAfterSimulationTick();
    }
}
BENCHMARK(ViewModels)->Arg(100)->Iterations(2 * CityTime::Hour)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ember::bench
