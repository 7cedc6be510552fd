/*
 * Runs the test's engine by hand: it restarts on the same folders and clock, and time passes only
 * when a test steps it.
 */
#include "support/EngineTest.h"

#include <cmath>

namespace ember::test {

EngineTest::EngineTest() {
    RestartEngine();
}

void EngineTest::RestartEngine() {
    // The old engine must be gone first; the assignment alone would build the new one while the
    // old still ran.
    _engine.reset();
    _engine = std::make_unique<Engine>(EngineSetup{
        .contentFolders = {_contentFolder.Path(), "tests/content", "content"},
        .dataFolder = _dataFolder.Path(),
        .clock = &_clock,
    });
}

void EngineTest::AddContent(std::string_view path, std::string_view text) {
    // Files added earlier stay in the folder, so several calls add up.
    _contentFolder.Write(path, text);
    RestartEngine();
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // The clock moves first, so the engine's frame already sees the new time.
        _clock.Advance(FrameSeconds);
        _engine->Step(FrameSeconds);
    }
}

void EngineTest::StepSeconds(float seconds) {
    // Rounds to whole frames: 0.2 seconds are 12, and less than half a frame is none.
    Step(static_cast<int>(std::lround(seconds / FrameSeconds)));
}

} // namespace ember::test
