#pragma once

#include "base/Task.h"

#include <functional>

namespace ember::inline engine {

// Runs `work` on a thread of its own. The task ends on the main thread, in the first frame after the work has, and
// with what the work threw. The work must touch no scene, asset or service. Shutdown waits for it.
Task<> RunOnWorker(std::function<void()> work);

// By default the next frame waits for the workers, so that a test or a script takes the same frames every time.
// A game played in real time lets its frames run on.
void LetFramesOvertakeWorkers();

} // namespace ember::inline engine
