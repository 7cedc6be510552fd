#pragma once

#include "session/SessionEvents.h"
#include "session/loading/GameLoaderBase.h"
#include "ui/screens/BaseLoadingUI.h"

namespace ember::ui {

// Marks the picture that the first scene shows until the loading screen exists.
class GameLoadingFake final : public Component {
    DESCRIBE(GameLoadingFake, Component);
};

// Covers the start-up and the loading of the first city, with one bar for both. The state that follows closes it.
class GameLoadingUI final
    : public BaseLoadingUI,
      public ISubscriber<session::GameLoaderCompletedEvent, session::GameBaseLoadingProgressChanged,
                         session::GameStateLoadingProgressChanged> {
    Task<> InitializeInternal() override;
    void OnEvent(const session::GameLoaderCompletedEvent& event) override;
    void OnEvent(const session::GameBaseLoadingProgressChanged& event) override;
    void OnEvent(const session::GameStateLoadingProgressChanged& event) override;
    void UpdateBar();

    DESCRIBE(GameLoadingUI, BaseLoadingUI);

    float _gameBaseLoadingProgress = 0;
    float _gameStateLoadingProgress = 0;
};

} // namespace ember::ui
