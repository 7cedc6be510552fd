/*
 * Builds the engine's core services, runs the frame in a fixed order, and handles pause, quit and
 * teardown. Services join a list as they are made and are destroyed from its end, so a later one
 * may rely on an earlier one while it is torn down.
 */
#include "engine/Engine.h"

#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"

namespace ember::inline engine {

Engine::Engine(EngineSetup setup) : _setup(std::move(setup)) {
    if (_current)
        throw InvalidOperationError("An engine is running already.");
    Required(_setup.clock);
    // Made before `_current` is set, so a throw here leaves no engine registered.
    auto assets = std::make_shared<AssetCatalogue>(_setup.contentFolders);
    _current = this;
    // Making a service goes through `Current()`, so `_current` must be set by now.
    Service<FrameTime>();
    Service<WaitList>();
    Provide(std::move(assets));
    Service<SceneManager>();
}

Engine::~Engine() {
    // Tasks go before the objects that their locals tidy up, and again after anything that may start more.
    DestroySuspendedTasks();
    Scenes().DestroyEverything();
    DestroySuspendedTasks();
    Assets().Clear();
    while (!_services.empty()) {
        // The entry leaves the list and its slot is cleared before the service dies, so
        // `FindService` gives null meanwhile, and a service made during the teardown is picked up
        // by this loop too.
        OwnedService last = std::move(_services.back());
        _services.pop_back();
        *last.slot = nullptr;
        last.service.reset();
        DestroySuspendedTasks();
    }
    _current = nullptr;
}

Engine& Engine::Current() {
    return Required(_current);
}

void Engine::ThrowNoService(const std::type_info& type) {
    throw InvalidOperationError("The engine has been given no {}.", DiagnosticName(type));
}

void Engine::Step(float seconds) {
    SceneManager& scenes = Scenes();
    WaitList& waits = Service<WaitList>();

    Time().BeginFrame(seconds);
    GetInput().BeginFrame();
    Canvases().RoutePointer();

    // Runs as often as the frame's time calls for, which may be not at all.
    while (Time().TakeFixedStep()) {
        scenes.FixedStep();
        PhysicsStep(Time().FixedDeltaTime());
    }

    waits.Poll();

    scenes.Update();
    // Tweens and animators run between the two updates, so `LateUpdate` sees this frame's values,
    // and layout and drawing come after all of them.
    Service<TweenRunner>().Update();
    Service<AnimatorList>().Update();

    scenes.LateUpdate();
    Audio().Device().Update();

    Canvases().Layout();
    Rendering().RenderFrame();

    waits.EndFrame();
    scenes.DestroyPending();
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) == paused)
        return;
    Audio().Device().SetPaused(paused);
    Scenes().NotifyPause(paused);
    GetPlatform().Prefs().Save();
}

void Engine::Quit() {
    if (std::exchange(_hasQuit, true))
        return;
    // Does nothing if the engine is paused already. The save below runs in either case and
    // includes what the quit handlers wrote.
    SetPaused(true);
    Scenes().NotifyQuit();
    GetPlatform().Prefs().Save();
}

} // namespace ember::inline engine
