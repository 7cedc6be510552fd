#include "foundation/AsyncTaskExtensions.h"

#include "base/Log.h"

namespace ember::inline foundation {

void LogForgottenTaskFailure(std::exception_ptr failure) {
    constexpr std::string_view SourceCall = " Inspect stack trace for source call.";
    Log::Error("[AsyncTask] Task has completed with exception! Source call: {}", SourceCall);
    Log::Exception(failure);
}

bool TryCancelAndDispose(std::optional<CancellationSource>& source) {
    if (!source)
        return false;
    // Cancelled through a copy: the tasks that resume inside Cancel may put a new source in the holder, which is then
    // kept. A callback that throws leaves the holder as it was, so that a second call still ends it.
    const CancellationSource cancelled = *source;
    if (!cancelled.IsCancellationRequested())
        cancelled.Cancel();
    if (source == cancelled)
        source.reset();
    return true;
}

std::optional<CancellationToken> TryGetCancellationToken(const std::optional<CancellationSource>& source) {
    if (!source || source->IsCancellationRequested())
        return std::nullopt;
    return source->Token();
}

Action ToAction(Delegate<Task<>()> asyncAction) {
    return [asyncAction = std::move(asyncAction)] { asyncAction().Forget(); };
}

} // namespace ember::inline foundation
