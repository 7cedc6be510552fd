/*
 * Times the small operations that the rest of the game repeats constantly: notifying subscribers,
 * interpolating, comparing lists, publishing events and big-number arithmetic. Each benchmark does
 * its setup first and makes its allocation counter just before the loop. The observers share one
 * trivial callback, so the figures show the cost of delivery rather than of the work delivered.
 */
#include "AllocationCounter.h"
#include "foundation/BigDouble.h"
#include "foundation/GlobalEventManager.h"
#include "reactive/ObservableInterpolation.h"
#include "reactive/ObservableList.h"

#include <numeric>

namespace ember::bench {
namespace {

constexpr int Subscribers = 16;

struct Tick {};

struct View : Object, ISubscriber<Tick> {
    // The count passes through `DoNotOptimize`, so that the compiler cannot drop the callback as
    // having no effect.
    void Refresh() { benchmark::DoNotOptimize(++refreshes); }
    void OnEvent(const Tick&) override { Refresh(); }

    int64_t refreshes = 0;
};

void NotificationPass(benchmark::State& state) {
    View views[Subscribers];
    ObservableProperty<int64_t> property;
    for (View& view : views)
        property.Subscribe(Bind<&View::Refresh>(&view));

    const AllocationCounter allocations(state, AllocationCounter::None);
    // Each write is one higher than the value held, so no pass repeats the old value.
    for (auto _ : state)
        property.SetValue(property + 1);
}
BENCHMARK(NotificationPass);

void Interpolation(benchmark::State& state) {
    View view;
    ObservableInterpolation<float> property(
        [](float start, float end, float weight) { return start + (end - start) * weight; });
    property.Subscribe(Bind<&View::Refresh>(&view));
    property.SetEnd(1);

    const AllocationCounter allocations(state, AllocationCounter::None);
    // The last argument runs from 1 to 99 and then starts again at 0, so successive calls differ.
    for (int64_t time = 0; auto _ : state)
        property.Interpolate(0, 100, ++time % 100);
}
BENCHMARK(Interpolation);

void UnchangedListUpdate(benchmark::State& state) {
    View view;
    std::vector<int> source(64);
    std::iota(source.begin(), source.end(), 0);
    ObservableList<int> list;
    list.SubscribeToChange(Bind<&View::Refresh>(&view));
    // The first update fills the list outside the loop. The measured ones pass the same 64 numbers
    // again.
    list.UpdateList(source);

    const AllocationCounter allocations(state, AllocationCounter::None);
    for (auto _ : state) {
        // Forces the compiler to assume that the numbers may have changed, so it cannot carry
        // knowledge of them between passes.
        benchmark::DoNotOptimize(source.data());
        list.UpdateList(source);
    }
}
BENCHMARK(UnchangedListUpdate);

void Publication(benchmark::State& state) {
    View views[Subscribers];
    for (View& view : views)
        GlobalEventManager::Subscribe(view);
    // Whatever a first publication has to set up falls outside the count.
    GlobalEventManager::Publish(Tick());

    const AllocationCounter allocations(state, AllocationCounter::None);
    for (auto _ : state)
        GlobalEventManager::Publish(Tick());
}
BENCHMARK(Publication);

void BigDoubleMultiplyAdd(benchmark::State& state) {
    BigDouble stock = 100, rate = 2.5;
    const AllocationCounter allocations(state, AllocationCounter::None);
    // The sum carries over between passes: 100, then 100.25, then 100.5.
    for (auto _ : state)
        benchmark::DoNotOptimize(stock += rate * 0.1);
}
BENCHMARK(BigDoubleMultiplyAdd);

void BigDoubleLetterNotation(benchmark::State& state) {
    const BigDouble stock(1.234567, 40);
    // Without `None`, unlike the others here, for the result is a new text.
    const AllocationCounter allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(stock.ToString());
}
BENCHMARK(BigDoubleLetterNotation);

} // namespace
} // namespace ember::bench
