/*
 * Times what the game does for a long scrolling list before anything reaches the graphics device.
 * The fixture grows the list once, then each frame moves it, steps the engine and gathers the
 * overlay's draw commands in a reused buffer. The same lambda serves the unmeasured frames and the
 * measured ones, so both follow one sequence of positions.
 */
#include "AllocationCounter.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/ScrollView.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

#include <algorithm>

namespace ember::bench {
namespace {

// A popup with a list of a hundred rows, some 1,000 objects.
struct LongList : test::EngineTest {
    LongList() {
        const Handle<SceneObject> showcase = Assets().Load<Template>("Samples/Showcase").Instantiate();
        showcase->Find("Clearing")->DestroyNow();
        list = showcase->GetComponentInChildren<ScrollView>();
        // Copies the first row until there are 100, so the template must bring at least one.
        for (SceneObject& content = list->Content().Owner(); content.ChildCount() < 100;)
            content.Child(0)->Clone(&content);
    }
    void TestBody() override {}
    using EngineTest::Step;

    Handle<ScrollView> list;
};

// Input, layout and batching, up to the commands that the renderer would run.
void CanvasFrameWhileScrolling(benchmark::State& state) {
    LongList screen;
    Rendering().SetDrawing(false);
    CommandBuffer commands;
    int frame = 0;
    const auto scroll = [&] {
        // The position wraps every 200 frames: frame 50 gives 0.25, frame 199 gives 0.995 and
        // frame 200 is back at 0.
        screen.list->SetNormalizedPosition({0, static_cast<float>(frame++ % 200) / 200});
        screen.Step();
        commands.Clear();
        Rendering().DrawingOverlay(commands);
    };
    // One full round of positions, so that first-time allocations come before the count starts.
    while (frame < 200)
        scroll();

    state.counters["draws"] = static_cast<double>(std::ranges::count_if(commands.Commands(), [](const auto& command) {
        return std::holds_alternative<RenderCommand::DrawMesh>(command);
    }));
    const AllocationCounter allocations(state, AllocationCounter::None);
    for (auto _ : state)
        scroll();
}
BENCHMARK(CanvasFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ember::bench
