/*
 * Builds the parts of the session, finds them through one static pointer and hands each frame to
 * the state machine. Managers are set up in three steps, which the caller must keep in order: in
 * the constructor, when the progress arrives, and in `InitializeManagersWithPPDependency`.
 */
#include "session/GameSession.h"

#include "base/Log.h"
#include "session/Configs.h"
#include "session/FSM.h"
#include "session/PerformanceManager.h"
#include "session/progress/PlayerProgress.h"
#include "session/progress/PlayerProgressSaveLocalManager.h"
#include "ui/UiManager.h"

namespace ember::session {

GameSession::GameSession(const ManagerList& managers)
    : _managerList(managers),
      _fsm(std::make_unique<FSM>()),
      _configs(std::make_unique<Configs>()),
      _uiManager(std::make_unique<ui::UiManager>()) {
    // Set before the managers are made, so that their constructors can already use the static
    // functions.
    _instance = this;
    try {
        _managerList.create(_managers);
    } catch (...) {
        // A constructor that throws gets no destructor call, so without this `_instance` would be
        // left pointing at a dead session.
        Dispose();
        throw;
    }
}

GameSession::~GameSession() {
    Dispose();
}

// The pointer is cleared last, so managers and the UI can still reach the session while they are
// disposed. Each of the two is guarded, so that a failure in one does not skip the rest.
void GameSession::Dispose() {
    _fsm->Dispose();
    Log::Guarded([this] { _managers.Dispose(); });
    Log::Guarded([this] { _uiManager->Dispose(); });
    // A session made later may have taken the pointer over, and then it must keep it.
    if (_instance == this)
        _instance = nullptr;
}

GameSession& GameSession::Current() {
    return Required(_instance);
}

bool GameSession::HasPlayerProgress() {
    return Started() && Current()._playerProgress;
}

IPlayerProgress& GameSession::GetPlayerProgress() {
    return Required(Current()._playerProgress);
}

PlayerProgress& GameSession::GetPlayerProgress(const BaseCommand* command) {
    // The command is only tested for null and not otherwise used.
    if (!command)
        throw InvalidOperationError("PlayerProgress can be modified only from commands");
    return Required(Current()._playerProgress);
}

Configs& GameSession::GetConfigs() {
    return *Current()._configs;
}

ui::UiManager& GameSession::GetUiManager() {
    return *Current()._uiManager;
}

void GameSession::SetState(std::shared_ptr<GameStateBase> state) {
    Current()._fsm->SetState(std::move(state)).Forget();
}

GameStateBase* GameSession::CurrentState() {
    return Current()._fsm->State();
}

void GameSession::OnPlayerProgressLoaded(std::unique_ptr<PlayerProgress> progress) {
    GameSession& session = Current();
    // Stored before any manager is made, because those created below may read the record in their
    // constructors.
    session._playerProgress = std::move(progress);
    session._managers.Create<PlayerProgressSaveLocalManager>();
    session._managerList.createWithProgress(session._managers);
}

void GameSession::InitializeManagersWithPPDependency() {
    Current()._managerList.initializeWithProgress(Current()._managers);
}

void GameSession::Update() {
    if (HasPlayerProgress())
        GetManager<PerformanceManager>().UpdateFrameRate();
    Current()._fsm->Update();
}

void GameSession::FixedUpdate() {
    Current()._fsm->FixedUpdate();
}

void GameSession::LateUpdate() {
    Current()._fsm->LateUpdate();
}

} // namespace ember::session
