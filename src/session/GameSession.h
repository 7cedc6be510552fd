#pragma once

#include "session/ManagersHub.h"

namespace ember::ui {
class UiManager;
}

namespace ember::session {

class BaseCommand;
class Configs;
class FSM;
class GameStateBase;
struct PlayerProgress;

// What everybody but a command sees of the record.
using IPlayerProgress = const PlayerProgress;

// Which managers a session has. The game's list is in app/GameManagers.cpp.
struct ManagerList {
    // In the session's constructor.
    void (*create)(ManagersHub& hub);
    // When the session is given the player's progress.
    void (*createWithProgress)(ManagersHub& hub);
    // After the start-up commands have run.
    void (*initializeWithProgress)(ManagersHub& hub);
};

// The root of the running game: its state, configurations, managers and the player's progress. `GameHolder` owns the
// one session, and everybody reaches it through the static functions, which throw while there is none.
class GameSession {
public:
    explicit GameSession(const ManagerList& managers);
    GameSession(const GameSession&) = delete;
    // Drops the current state without exiting it, and disposes the managers.
    ~GameSession();

    static bool Started() { return _instance != nullptr; }

    static bool HasPlayerProgress();
    // Throws until the record has been loaded.
    static IPlayerProgress& GetPlayerProgress();
    // For `BaseCommand` alone, which passes itself.
    static PlayerProgress& GetPlayerProgress(const BaseCommand* command);

    static Configs& GetConfigs();
    static ui::UiManager& GetUiManager();

    template <class T>
    static T& GetManager() {
        return Current()._managers.Get<T>();
    }
    template <class T>
    static bool HasManager() {
        return Started() && Current()._managers.Has<T>();
    }
    // For the managers that loaders make.
    template <class T, class... Arguments>
    static T& AddManager(Arguments&&... arguments) {
        return Current()._managers.Create<T>(std::forward<Arguments>(arguments)...);
    }

    // The switch begins at the end of the frame. A failure is logged.
    static void SetState(std::shared_ptr<GameStateBase> state);
    // Null before the first switch.
    static GameStateBase* CurrentState();

    static void OnPlayerProgressLoaded(std::unique_ptr<PlayerProgress> progress);
    static void InitializeManagersWithPPDependency();

    static void Update();
    static void FixedUpdate();
    static void LateUpdate();

private:
    static GameSession& Current();
    void Dispose();

    static inline GameSession* _instance = nullptr;

    ManagerList _managerList;
    std::unique_ptr<FSM> _fsm;
    std::unique_ptr<Configs> _configs;
    std::unique_ptr<PlayerProgress> _playerProgress;
    std::unique_ptr<ui::UiManager> _uiManager;
    ManagersHub _managers;
};

} // namespace ember::session
