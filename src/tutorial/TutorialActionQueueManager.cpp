/*
 * Disposes the running action when a city starts to exit, but only if it is a tutorial script: the
 * cast lets offers run on.
 */
#include "tutorial/TutorialActionQueueManager.h"

#include "tutorial/TutorialBase.h"

namespace ember::tutorial {

void TutorialActionQueueManager::OnEvent(const session::OnGameStateExitStartedEvent& event) {
    if (!event.GameState || !event.GameState->IsCity())
        return;
    if (auto* script = dynamic_cast<TutorialActionBase*>(CurrentAction()))
        script->Dispose();
}

} // namespace ember::tutorial
