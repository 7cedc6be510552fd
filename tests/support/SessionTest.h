#pragma once

#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "support/EngineTest.h"

#include <functional>
#include <initializer_list>
#include <string_view>

namespace ember::test {

// A test inside a running session: the game's managers and configurations, and a new player who has been through the
// start-up commands. No game state is entered and nothing is on screen.
class SessionTest : public EngineTest {
public:
    // In whatever engine is running. Benchmarks need one too.
    static void StartSession();

protected:
    SessionTest() { StartSession(); }

    // As `EngineTest::AddContent`, followed by a new session.
    void AddContent(std::string_view path, std::string_view text);
    // Quits, and starts again from the saved progress.
    void RestartGame();
    // Quits, and starts again as a new player who has been through every tutorial of the game but those named: the
    // game lists only those.
    void PassTutorials(std::initializer_list<std::string_view> ahead = {});
    // Enters the current city as the game does, with the sounds and English texts that its screens need.
    void EnterCurrentCity();

    static session::IPlayerProgress& Progress() { return session::GameSession::GetPlayerProgress(); }
    // Runs `change` as a command.
    static void ChangeProgress(std::function<void(session::PlayerProgress&)> change);
};

} // namespace ember::test
