#include "AllocationCounter.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/ScrollView.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

namespace ember::bench {
namespace {

// A popup with a list of a hundred rows, some 1,000 objects.
struct LongList : test::EngineTest {
    LongList() {
        const Handle<SceneObject> showcase = Assets().Load<Template>("Samples/Showcase").Instantiate();
        showcase->Find("Clearing")->DestroyNow();
        list = showcase->GetComponentInChildren<ScrollView>();
        for (SceneObject& content = list->Content().Owner(); content.ChildCount() < 100;)
            content.Child(0)->Clone(&content);
    }
    void TestBody() override {}
    using EngineTest::Step;

    Handle<ScrollView> list;
};

void CanvasFrameWhileScrolling(benchmark::State& state) {
    LongList screen;
    int frame = 0;
    const auto scroll = [&] {
        screen.list->SetNormalizedPosition({0, static_cast<float>(frame++ % 200) / 200});
        screen.Step();
    };
    while (frame < 200)
        scroll();

    state.counters["draws"] = Rendering().Statistics().drawCalls;
    const AllocationCounter allocations(state, AllocationCounter::None);
    for (auto _ : state)
        scroll();
}
BENCHMARK(CanvasFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ember::bench
