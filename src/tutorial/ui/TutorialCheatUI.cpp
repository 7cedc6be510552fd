#include "tutorial/ui/TutorialCheatUI.h"

#include "base/Log.h"
#include "session/GameSession.h"
#include "tutorial/TutorialActionQueueManager.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::tutorial {

void TutorialCheatUI::OnStart() {
    if (_skipBtn)
        _skipBtn->SetCallback(Bind<&TutorialCheatUI::OnSkippClicked>(this));
}

void TutorialCheatUI::OnSkippClicked() {
    if (!session::GameSession::HasManager<TutorialActionQueueManager>() ||
        !session::GameSession::GetManager<TutorialActionQueueManager>().SkipRunningTutorial())
        Log::Warning("No tutorial runs to be skipped.");
}

} // namespace ember::tutorial
