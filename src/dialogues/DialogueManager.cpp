/*
 * Opens and closes the dialogue screen through the UI manager; the playing itself is left to the
 * screen.
 */
#include "dialogues/DialogueManager.h"

#include "dialogues/Dialogue.h"
#include "dialogues/DialogueUI.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"

namespace ember::dialogues {

using session::GameSession;

Task<Handle<DialogueUI>> DialogueManager::Show(const Dialogue* dialog) {
    Required(dialog);
    ui::UiManager& screens = GameSession::GetUiManager();
    screens.CloseAllOpenedUI();
    // The dialogue's own preferences win over the shared ones. The model only borrows the pointer,
    // so its owner has to stay loaded while the screen plays.
    const IDialogPreferences* preferences =
        dialog->Preferences() ? dialog->Preferences() : &GameSession::GetConfigs().GetDialogueConfig().Preferences();
    co_return co_await screens.GetOrCreateUiAsync<DialogueUI>(std::make_shared<DialogueUIModel>(*dialog, preferences));
}

Task<> DialogueManager::Hide() {
    if (const Handle<DialogueUI> shown = co_await GameSession::GetUiManager().GetUi<DialogueUI>())
        co_await shown->TweenOutAndClose();
}

} // namespace ember::dialogues
