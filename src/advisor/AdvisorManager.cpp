/*
 * Runs a sequence of advisor steps as one coroutine, making each step just before it runs and
 * ending at the first that is not done, throws or is cancelled. The manager keeps the cancellation
 * source of the run in progress, and a newer run or Dispose stops the steps through it.
 */
#include "advisor/AdvisorManager.h"

#include "base/Error.h"
#include "base/Log.h"

namespace ember::advisor {

Task<bool> AdvisorManager::Execute(AdvisorSequence actions, CancellationToken cancellationToken) {
    if (const auto previous = std::exchange(_cancellationTokenSource, std::nullopt))
        Log::Guarded([&] { previous->Cancel(); });
    // Linked to the caller's token, so that the caller and this manager both reach the running
    // step through one token.
    const CancellationSource run = CancellationSource::Linked({cancellationToken});
    _cancellationTokenSource = run;
    const uint64_t runNumber = ++_runNumber;
    bool result = true;
    std::string lastTag;
    std::optional<std::string>* lastLog = nullptr;
    std::shared_ptr<AdvisorActionBase> current;
    try {
        for (const auto& make : actions) {
            // A maker that gives null is passed over and does not fail the run.
            current = make();
            if (!current)
                continue;
            lastTag = current->Tag;
            lastLog = &current->DebugLog;
            if (!co_await current->Execute(run.Token())) {
                result = false;
                break;
            }
        }
    } catch (const CancelledError&) {
        // Whatever cancelled it (a newer run, the caller, the session's end), the line reads the same.
        Log::Warning("Some advisor was cancelled by other advisor start");
        result = false;
    } catch (const std::exception&) {
        Log::Error("AdvisorTag:{0} Log:{1}", lastTag, lastLog && *lastLog ? **lastLog : std::string());
        Log::Exception();
        result = false;
    }
    // If run 1 ends after run 2 has started, 2 is not 1 and run 2's source stays in place.
    if (_runNumber == runNumber)
        _cancellationTokenSource.reset();
    co_return result;
}

Task<bool> AdvisorManager::Execute(std::shared_ptr<AdvisorActionBase> action, CancellationToken cancellationToken) {
    return Execute(AdvisorSequence{[action] { return action; }}, std::move(cancellationToken));
}

void AdvisorManager::Dispose() {
    if (const auto running = std::exchange(_cancellationTokenSource, std::nullopt))
        Log::Guarded([&] { running->Cancel(); });
}

} // namespace ember::advisor
