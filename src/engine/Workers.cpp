/*
 * Starts work on its own thread and watches its future through WaitUntil, so completion is noticed
 * in the frame loop's polling.
 */
#include "engine/Workers.h"

#include "engine/Engine.h"
#include "engine/Waits.h"

#include <future>

namespace ember::inline engine {
namespace {

struct WorkerPolicy {
    bool framesWait = true;
};

} // namespace

Task<> RunOnWorker(std::function<void()> work) {
    const std::shared_future<void> outcome = std::async(std::launch::async, std::move(work));
    co_await WaitUntil([outcome] {
        if (Engine::Service<WorkerPolicy>().framesWait)
            outcome.wait();
        return outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The future is ready by now, so this does not block; it rethrows the work's exception.
    outcome.get();
}

void LetFramesOvertakeWorkers() {
    Engine::Service<WorkerPolicy>().framesWait = false;
}

} // namespace ember::inline engine
