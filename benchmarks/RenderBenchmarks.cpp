/*
 * Times whole frames of a dense scene on a real GL device, from the engine's step to the picture
 * read back. The window, the screen's size and the device are set up before the scene is built
 * from a camp, a grid of huts and a grid of figures. One step runs before the timing, and the
 * scene's draw and triangle counts are reported beside the time.
 */
#include "base/Clock.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/desktop/GlDevice.h"
#include "engine/desktop/Window.h"
#include "engine/model/Model.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Template.h"

#include <benchmark/benchmark.h>

namespace ember::bench {
namespace {

void PlaceOnGrid(std::string_view key, int columns, int rows, float spacing) {
    for (int i = 0; i < columns * rows; ++i) {
        const Handle<SceneObject> object = SceneObject::Create("Model");
        // Integer division centres the grid to within half a cell. With 7 columns, 6 rows and a
        // spacing of 4, x runs from -12 to 12 and z from -12 to 8.
        object->SetPosition(spacing * Vec3(i % columns - columns / 2, 0, i / columns - rows / 2));
        Assets().Load<Model>(key).BuildOn(*object);
    }
}

// A scene as heavy as a full city may be, in a window of the given size. Reading the picture back makes each frame
// wait for the device.
void CityBudgetFrame(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    // Declared before the engine, so it also outlives it.
    const Window window({.width = width, .height = height, .offscreen = true});
    const ManualClock clock;
    Engine engine({.contentFolders = {"content"}, .clock = &clock});
    GetScreen().Resize(width, height);
    Rendering().SetDevice(CreateGlDevice());

    const Handle<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->Owner().SetRotation(FromEuler({50, 135, 0}));
    // Backs off 40 units along its own line of sight, which keeps the origin in the middle of the
    // view. The rotation has to be set first.
    camera->Owner().SetPosition(camera->Owner().Forward() * -40.f);
    Assets().Load<Template>("Models/Samples/Camp").Instantiate()->SetLocalScale({5, 1, 5});
    PlaceOnGrid("Models/Samples/Hut", 7, 6, 4);
    PlaceOnGrid("Models/Samples/Figure", 10, 6, 2);

    engine.Step(0);
    for (auto _ : state) {
        engine.Step(1.f / 60);
        benchmark::DoNotOptimize(Rendering().Capture());
    }
    state.counters["triangles"] = Rendering().Statistics().triangles;
    state.counters["draws"] = Rendering().Statistics().drawCalls;
}
BENCHMARK(CityBudgetFrame)->Args({540, 810})->Args({1600, 900})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ember::bench
