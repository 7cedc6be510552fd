/*
 * Starts the loaders, waits for them all and then sets off the follow-up task. Meanwhile each
 * completion event is passed to analytics and turned into a new progress value. A failure is
 * stored and thrown on, so the follow-up does not start.
 */
#include "session/loading/GameLoadingState.h"

#include "services/analytics/AnalyticsHelper.h"

namespace ember::session {

Task<> GameLoadingState::OnEnter(std::shared_ptr<GameStateBase>) {
    std::vector<Task<>> runs;
    // Every Load is called before any is awaited, so a parent may stand later in the list than its
    // child.
    for (const auto& loader : _loaders)
        runs.push_back(loader->Load());
    try {
        co_await WhenAll(std::move(runs));
    } catch (const std::exception& error) {
        _failure = {error.what()};
        throw;
    }
    if (_goOn)
        AnnounceFailureOf(_goOn()).Forget();
}

Task<> GameLoadingState::OnExit() {
    services::AnalyticsHelper::OnLoadingComplete();
    return {};
}

void GameLoadingState::OnEvent(const GameLoaderCompletedEvent& event) {
    services::AnalyticsHelper::OnLoadingStepComplete(event.GameLoader.StepId());
    GlobalEventManager::Publish(GameBaseLoadingProgressChanged{Progress()});
    if (_failure)
        GlobalEventManager::Publish(*_failure);
}

float GameLoadingState::Progress() const {
    int counting = 0;
    int loaded = 0;
    for (const auto& loader : _loaders) {
        counting += loader->AffectsProgressBar();
        loaded += loader->AffectsProgressBar() && loader->IsLoaded();
    }
    // With two of four counting loaders done this gives 0.5. With none that count it gives 1, and
    // avoids dividing by zero.
    return counting > 0 ? static_cast<float>(loaded) / static_cast<float>(counting) : 1;
}

} // namespace ember::session
