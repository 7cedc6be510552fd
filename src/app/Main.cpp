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

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <optional>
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
// each step a wait of theirs polled, and the screen is drawn at no more than 30 frames a second: on software GL the
// main thread waits at each buffer swap for the drawing threads, which the loaders would rather have. A city's load
// waits for a frame some thirty times, so a step is due soon after the last.
constexpr double CoveredStepSeconds = 0.0005;
constexpr int CoveredFrameRate = 30;

// The first picture waits until the loading screen has taken the first scene's placeholder's place, a few steps in,
// and then for a frame of the loading screen's, by when the loaders have reported. Its textures, its drawings and
// software GL's programs take long to make (0.17 s), and made meanwhile they hold up nothing but the bar's easing; made
// before the loading screen, they held up the bar's start. A start that makes no loading screen shows the placeholder.
constexpr double PlaceholderSeconds = 0.5;

// With `untilPlayableFrom`, the game quits after the first picture that the loading screen no longer hides, and prints
// the seconds to it from that reading of the clock: how long a player waits for a playable city.
void RunFrames(Application& application, Window& window, std::optional<double> untilPlayableFrom) {
    Engine& engine = application.GetEngine();
    const Clock& clock = engine.GetClock();
    bool wasCovered = false;
    FrameLimiter limiter;
    double lastFrame = clock.ElapsedSeconds();
    double pictureDue = lastFrame + PlaceholderSeconds;
    bool placeholder = true;
    while (!window.CloseRequested() && !engine.IsQuitRequested()) {
        window.PollEvents(GetInput());
        engine.SetPaused(window.IsMinimized());
        if (engine.IsPaused())
            continue;

        if (placeholder && !application.ShowsPlaceholder()) {
            placeholder = false;
            pictureDue = std::min(pictureDue, clock.ElapsedSeconds() + 1.0 / CoveredFrameRate);
        }
        window.Measure(GetScreen());
        const double now = clock.ElapsedSeconds();
        const bool covered = Rendering().IsCovered();
        const bool drawn = !covered || now >= pictureDue;
        Rendering().SetDrawing(drawn);
        engine.Step(static_cast<float>(now - std::exchange(lastFrame, now)));
        if (drawn) {
            window.Present();
            const double end = clock.ElapsedSeconds();
            const int rate = GetPlatform().TargetFrameRate();
            pictureDue = end + limiter.SleepTime(end, covered ? std::min(rate, CoveredFrameRate) : rate);
            if (untilPlayableFrom && std::exchange(wasCovered, covered) && !covered) {
                fmt::print("playable {:.3f}\n", end - *untilPlayableFrom);
                std::fflush(stdout);
                engine.RequestQuit();
            }
        }

        const double rest = pictureDue - clock.ElapsedSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(covered ? std::min(rest, CoveredStepSeconds) : rest));
    }
}

void Play(const Options& options, bool untilPlayable) {
    const SystemClock clock;
    const double started = clock.ElapsedSeconds();
    const EngineSetup setup{
        .contentFolders = {FindContentFolder(options.contentFolder)},
        .dataFolder = options.dataFolder.empty() ? DesktopPlatform::DefaultDataFolder("emberline") : options.dataFolder,
        .clock = &clock,
        .rasterizeAhead = true,
    };
    RegisterGameTypes();

    // The data folder comes last, so that a start that fails for another reason leaves no trace.
    Window window({.title = "Emberline", .width = options.width, .height = options.height});
    Application application(setup, [&] { ConnectDesktop(window); });
    RunFrames(application, window, untilPlayable ? std::optional(started) : std::nullopt);
}

} // namespace
} // namespace ember::app

int main(int argc, char** argv) {
    std::string until;
    const ember::app::ProgramDescription program{
        .name = "emberline",
        .summary = "Build a settlement round a train stranded in the snow.",
        .defaultDataFolder = "$XDG_DATA_HOME/emberline",
        .extraOptions = {{"--until",
                          "Quit at the first picture of a playable city, printing the seconds to it",
                          &until,
                          {"playable"}}},
    };
    return ember::app::RunProgram(
        argc, argv, program, [&](const ember::app::Options& options) { ember::app::Play(options, !until.empty()); });
}
