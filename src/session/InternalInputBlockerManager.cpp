/*
 * Keeps one overlay object and a count of blocks, and shows the overlay while the count is above
 * zero. Direct calls and screen events all go through `Change`, so the two stay in step.
 */
#include "session/InternalInputBlockerManager.h"

#include "base/Log.h"
#include "engine/scene/SceneManager.h"
#include "session/GameSession.h"
#include "session/ResourcesHelper.h"
#include "ui/UiBase.h"

namespace ember::session {

InternalInputBlockerManager::InternalInputBlockerManager()
    : _blocker(ResourcesHelper::InstantiatePrefab("Prefabs/InternalInputBlocker")) {
    GlobalEventManager::Subscribe(*this);
    Scenes().KeepAcrossLoads(*_blocker);
    _blocker->SetActive(false);
}

void InternalInputBlockerManager::Dispose() {
    GlobalEventManager::Unsubscribe(*this);
}

void InternalInputBlockerManager::Increment() {
    GameSession::GetManager<InternalInputBlockerManager>().Add();
}

void InternalInputBlockerManager::Decrement() {
    GameSession::GetManager<InternalInputBlockerManager>().Remove();
}

void InternalInputBlockerManager::OnEvent(const ui::UIClosedEvent& event) {
    // Only logged: the block was already taken off when the screen had been created.
    Log::Info(">>> UIClosedEvent: {0} Counter: {1}", event.Ui->Owner().Name(), _counter);
}

void InternalInputBlockerManager::Change(int delta) {
    _counter += delta;
    // The count goes on even when the overlay object is gone, so `IsLocked` still answers.
    if (_blocker)
        _blocker->SetActive(IsLocked());
}

} // namespace ember::session
