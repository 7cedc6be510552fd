#pragma once

#include "base/Cancellation.h"
#include "base/Handle.h"
#include "base/Task.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "session/GameSession.h"
#include "session/IManager.h"
#include "ui/UiManager.h"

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
    // How far the step got, for the same line; most steps keep none.
    std::optional<std::string> DebugLog;

    // The screen once it is shown or on its way, or null when none is within `limitMs` of unscaled time.
    template <class T>
    static Task<Handle<T>> WaitForUi(int limitMs, CancellationToken cancelToken) {
        ui::UiManager& screens = session::GameSession::GetUiManager();
        const double start = Time().UnscaledNow();
        co_await WaitUntil(
            [&screens, start, limitMs] {
                return screens.IsUiShown<T>() || (Time().UnscaledNow() - start) * 1000 >= limitMs;
            },
            cancelToken);
        if (!screens.IsUiShown<T>())
            co_return Handle<T>();
        co_return co_await screens.GetUi<T>();
    }
};

// On the bus when an advisor's step has framed the production panel of a building's window.
struct BuildingProductionHighlightedEvent {};

// Each step is made only when the one before it has finished, so that it sees the city as it is then.
using AdvisorSequence = std::vector<std::function<std::shared_ptr<AdvisorActionBase>()>>;

// One run at a time: starting one cancels the run in progress.
class AdvisorManager final : public session::IManager {
public:
    // True when every step was done, also for no steps; false when one was not, or failed, or the run was cancelled.
    Task<bool> Execute(AdvisorSequence actions, CancellationToken cancellationToken = {});
    Task<bool> Execute(std::shared_ptr<AdvisorActionBase> action, CancellationToken cancellationToken = {});
    void Dispose() override;

private:
    std::optional<CancellationSource> _cancellationTokenSource;
    // Which run holds the source: an older one that is still ending must not clear a newer one's.
    uint64_t _runNumber = 0;
};

} // namespace ember::advisor
