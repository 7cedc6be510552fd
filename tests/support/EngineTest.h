#pragma once

#include "base/Clock.h"
#include "base/Task.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace ember::test {

// A test with an engine of its own: no display or sound, a clock that moves with the frames, an empty data folder,
// and as content the test's own files, then tests/content, then the game's. A logged error fails the test.
class EngineTest : public testing::Test {
protected:
    static constexpr float FrameSeconds = 1.f / 60;

    EngineTest();

    // Stops the engine and starts another on the same data folder.
    void RestartEngine();
    // Adds a content file, such as "Lamp.json". It restarts the engine, so it comes first in a test.
    void AddContent(std::string_view path, std::string_view text);

    void Step(int frames = 1);
    void StepSeconds(float seconds);

    // Steps until the task ends, and gives its outcome. Throws when it is still pending after `seconds`.
    template <class T>
    T Await(const Task<T>& task, float seconds = 30) {
        for (float waited = 0; task.IsPending() && waited < seconds; waited += FrameSeconds)
            Step();
        return task.Result();
    }

    LogCapture _log;
    ManualClock _clock;
    TemporaryFolder _contentFolder;
    TemporaryFolder _dataFolder;
    std::unique_ptr<Engine> _engine;
};

} // namespace ember::test
