#pragma once

#include "engine/scene/Component.h"
#include "session/GameSession.h"

namespace ember::app {

// The one component of the first scene. It prepares the process, owns the session and passes the frames on to it.
class GameHolder final : public Component {
public:
    // Makes the session and no more. Called before the first frame, as tests do, it takes the start-up's place.
    void StartSession();
    // Ends the game, leaving the engine running.
    void Dispose();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedStep() override;
    void OnLateUpdate() override;
    void OnDestroy() override { _gameSession.reset(); }
    ExecutionOrder Order() const override { return ExecutionOrder::GameRoot; }

    DESCRIBE(GameHolder, Component);

    std::unique_ptr<session::GameSession> _gameSession;
};

} // namespace ember::app
