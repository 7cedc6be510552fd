#pragma once

#include "session/SessionEvents.h"
#include "session/loading/GameLoaderBase.h"
#include "ui/screens/BaseLoadingUI.h"

namespace ember::ui {

class UniversalButton;

// Marks the picture that the first scene shows until the loading screen exists.
class GameLoadingFake final : public Component {
    DESCRIBE(GameLoadingFake, Component);
};

// Covers the start-up and the loading of the first city, with one bar for both. The state that follows closes it.
// If the start-up fails, it says why and offers to quit.
class GameLoadingUI final
    : public BaseLoadingUI,
      public ISubscriber<session::GameLoaderCompletedEvent, session::GameBaseLoadingProgressChanged,
                         session::GameStateLoadingProgressChanged, session::GameLoadingFailedEvent> {
    Task<> InitializeInternal() override;
    void OnEvent(const session::GameLoaderCompletedEvent& event) override;
    void OnEvent(const session::GameBaseLoadingProgressChanged& event) override;
    void OnEvent(const session::GameStateLoadingProgressChanged& event) override;
    void OnEvent(const session::GameLoadingFailedEvent& event) override;
    void UpdateBar();

    Handle<SceneObject> _progressGroup;
    // Authored in English, since the tables may be what failed; translated once they are there.
    Handle<SceneObject> _failureGroup;
    Handle<localization::LocalizedText> _failureTitle;
    Handle<Text> _failureReason;
    Handle<UniversalButton> _quitBtn;
    DESCRIBE(GameLoadingUI, BaseLoadingUI, _progressGroup, _failureGroup, _failureTitle, _failureReason, _quitBtn);

    float _gameBaseLoadingProgress = 0;
    float _gameStateLoadingProgress = 0;
};

} // namespace ember::ui
