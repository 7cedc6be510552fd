/*
 * Binds the skip button, if assigned, to a handler with an empty body.
 */
#include "tutorial/ui/TutorialCheatUI.h"

#include "ui/widgets/UniversalButton.h"

namespace ember::tutorial {

void TutorialCheatUI::OnStart() {
    if (_skipBtn)
        _skipBtn->SetCallback(Bind<&TutorialCheatUI::OnSkippClicked>(this));
}

void TutorialCheatUI::OnSkippClicked() {}

} // namespace ember::tutorial
