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
    // Emptied first: the tasks that resume inside Cancel may put a new source in the holder, or destroy it.
    std::exchange(source, std::nullopt)->Cancel();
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
