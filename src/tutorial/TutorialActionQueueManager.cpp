#include "tutorial/TutorialActionQueueManager.h"

#include "session/GameSession.h"
#include "tutorial/TutorialBase.h"

namespace ember::tutorial {

void TutorialActionQueueManager::OnEvent(const session::OnGameStateExitStartedEvent& event) {
    if (!event.GameState || !event.GameState->IsCity())
        return;
    if (auto* script = dynamic_cast<TutorialActionBase*>(CurrentAction()))
        script->Dispose();
}

bool TutorialActionQueueManager::CanBeTriggeredNow() const {
    // A tutorial whose moment comes as the city loads, such as its end, would otherwise open over the report.
    using session::GameSession;
    return !GameSession::HasManager<session::CityActionQueueManager>() ||
           !GameSession::GetManager<session::CityActionQueueManager>().Contains(
               [](const session::BaseQueueAction* action) {
                   return action && action->GetPriority() == session::QueueActionPriority::OfflineReport;
               });
}

} // namespace ember::tutorial
