#include "advisor/AdvisorManager.h"

#include "base/Error.h"
#include "base/Log.h"

namespace ember::advisor {

Task<bool> AdvisorManager::Execute(AdvisorSequence actions, CancellationToken cancellationToken) {
    if (const auto previous = std::exchange(_cancellationTokenSource, std::nullopt))
        Log::Guarded([&] { previous->Cancel(); });
    const CancellationSource run = CancellationSource::Linked({cancellationToken});
    _cancellationTokenSource = run;
    const uint64_t runNumber = ++_runNumber;
    bool result = true;
    std::string lastTag;
    try {
        for (const auto& make : actions) {
            const std::shared_ptr<AdvisorActionBase> action = make();
            if (!action)
                continue;
            lastTag = action->Tag;
            if (!co_await action->Execute(run.Token())) {
                result = false;
                break;
            }
        }
    } catch (const CancelledError&) {
        Log::Warning("Some advisor was cancelled by other advisor start");
        result = false;
    } catch (const std::exception&) {
        Log::Error("AdvisorTag:{0} Log:{1}", lastTag, "");
        Log::Exception();
        result = false;
    }
    if (_runNumber == runNumber)
        _cancellationTokenSource.reset();
    co_return result;
}

void AdvisorManager::Dispose() {
    if (const auto running = std::exchange(_cancellationTokenSource, std::nullopt))
        Log::Guarded([&] { running->Cancel(); });
}

} // namespace ember::advisor
