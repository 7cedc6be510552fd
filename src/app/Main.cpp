#include "app/Application.h"
#include "app/GameTypes.h"
#include "app/Options.h"
#include "base/Clock.h"
#include "engine/Workers.h"
#include "engine/audio/AudioSystem.h"
#include "engine/desktop/DesktopPlatform.h"
#include "engine/desktop/GlDevice.h"
#include "engine/desktop/OpenAlDevice.h"
#include "engine/desktop/Window.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <thread>

namespace ember::app {
namespace {

void ConnectDesktop(const Window& window) {
    Engine& engine = Engine::Current();
    engine.Provide<Platform>(std::make_shared<DesktopPlatform>(engine.DataFolder())).Crash().PrintOnCrash();
    window.Measure(GetScreen());
    Rendering().SetDevice(CreateGlDevice());
    Audio().SetDevice(CreateOpenAlDevice());
    LetFramesOvertakeWorkers();
}

// Under the loading screen (a cover) nothing is seen but the screen itself, so the loaders step as often as they can,
// each step a wait of theirs polled, and the screen is drawn at the frame rate.
constexpr double CoveredStepSeconds = 0.002;

void RunFrames(Engine& engine, Window& window) {
    const Clock& clock = engine.GetClock();
    FrameLimiter limiter;
    double lastFrame = clock.ElapsedSeconds();
    double pictureDue = lastFrame;
    while (!window.CloseRequested() && !engine.IsQuitRequested()) {
        window.PollEvents(GetInput());
        engine.SetPaused(window.IsMinimized());
        if (engine.IsPaused())
            continue;

        window.Measure(GetScreen());
        const double now = clock.ElapsedSeconds();
        const bool covered = Rendering().IsCovered();
        const bool drawn = !covered || now >= pictureDue;
        Rendering().SetDrawing(drawn);
        engine.Step(static_cast<float>(now - std::exchange(lastFrame, now)));
        if (drawn) {
            window.Present();
            const double end = clock.ElapsedSeconds();
            pictureDue = end + limiter.SleepTime(end, GetPlatform().TargetFrameRate());
        }

        const double rest = pictureDue - clock.ElapsedSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(covered ? std::min(rest, CoveredStepSeconds) : rest));
    }
}

void Play(const Options& options) {
    const SystemClock clock;
    const EngineSetup setup{
        .contentFolders = {FindContentFolder(options.contentFolder)},
        .dataFolder = options.dataFolder.empty() ? DesktopPlatform::DefaultDataFolder("emberline") : options.dataFolder,
        .clock = &clock,
    };
    RegisterGameTypes();

    // The data folder comes last, so that a start that fails for another reason leaves no trace.
    Window window({.title = "Emberline", .width = options.width, .height = options.height});
    Application application(setup, [&] { ConnectDesktop(window); });
    RunFrames(application.GetEngine(), window);
}

} // namespace
} // namespace ember::app

int main(int argc, char** argv) {
    const ember::app::ProgramDescription program{
        .name = "emberline",
        .summary = "Build a settlement round a train stranded in the snow.",
        .defaultDataFolder = "$XDG_DATA_HOME/emberline",
    };
    return ember::app::RunProgram(argc, argv, program, &ember::app::Play);
}
