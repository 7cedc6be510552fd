#pragma once

#include "base/Cancellation.h"
#include "base/Handle.h"
#include "base/Task.h"
#include "session/IManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The advisor shows the player where to go next: a caller hands it a sequence of steps (look at a building and open
// its window, say), which it runs one after another.
namespace ember::advisor {

// A plain object made for one run. Its steps run as coroutines, so it is an `Object`, held by a shared pointer.
class AdvisorActionBase : public Object {
public:
    // True when the step was done and the next may run.
    virtual Task<bool> Execute(CancellationToken token) = 0;

    // A caller's label, for the log line of a failure.
    std::string Tag;
};

// Each step is made only when the one before it has finished, so that it sees the city as it is then.
using AdvisorSequence = std::vector<std::function<std::shared_ptr<AdvisorActionBase>()>>;

// One run at a time: starting one cancels the run in progress.
class AdvisorManager final : public session::IManager {
public:
    // True when every step was done, also for no steps; false when one was not, or failed, or the run was cancelled.
    Task<bool> Execute(AdvisorSequence actions, CancellationToken cancellationToken = {});
    void Dispose() override;

private:
    std::optional<CancellationSource> _cancellationTokenSource;
    // Which run holds the source: an older one that is still ending must not clear a newer one's.
    uint64_t _runNumber = 0;
};

} // namespace ember::advisor
