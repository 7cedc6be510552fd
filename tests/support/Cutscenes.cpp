/*
 * Skips the cutscene found in the scenes and the dialogue found in the session's interface; either
 * may be missing, and one call can skip both.
 */
#include "support/Cutscenes.h"

#include "cutscenes/CutsceneController.h"
#include "dialogues/DialogueUI.h"
#include "engine/scene/SceneManager.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"

namespace ember::test {

void SkipCutscenes() {
    if (const Handle<cutscenes::CutsceneController> controller =
            Scenes().FindComponent<cutscenes::CutsceneController>())
        controller->Skip();
    // A cutscene is sought without a session, but the dialogue is reached through the session's UI
    // manager, so this check must come before it.
    if (!session::GameSession::Started())
        return;
    if (const Handle<dialogues::DialogueUI> dialogue =
            session::GameSession::GetUiManager().TryGetUi<dialogues::DialogueUI>())
        dialogue->Skip();
}

} // namespace ember::test
