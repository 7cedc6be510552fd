#pragma once

#include "session/GameStateBase.h"
#include "session/loading/GameLoaderBase.h"

namespace ember::session {

// The session's first state: it runs the start-up loaders and reports how far they have come.
// After a failure it stays current, and never finishes entering.
class GameLoadingState final : public GameStateBase, public ISubscriber<GameLoaderCompletedEvent> {
public:
    // `goOn` is started, and not awaited, when all have loaded.
    explicit GameLoadingState(GameLoaders loaders, Delegate<Task<>()> goOn = {})
        : _loaders(std::move(loaders)), _goOn(std::move(goOn)) {}

private:
    Task<> OnEnter(std::shared_ptr<GameStateBase> previous) override;
    Task<> OnExit() override;
    void OnEvent(const GameLoaderCompletedEvent& event) override;

    float Progress() const;

    GameLoaders _loaders;
    Delegate<Task<>()> _goOn;
    // Said again after each loader that still finishes, so that a late screen hears it too.
    std::optional<GameLoadingFailedEvent> _failure;
};

} // namespace ember::session
