#include "dialogues/DialogueTypes.h"

#include "base/TypeOf.h"
#include "dialogues/Dialogue.h"
#include "dialogues/DialogueCharacterManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"

namespace ember::dialogues {

void RegisterDialogueTypes() {
    RegisterTypes<CharacterConfig, Dialogue, DialogueCharactersConfig, DialogueConfig>();
    RegisterTypes<Flynote, Speaker, Speech>();
    RegisterTypes<DialogPreferences, NarrativeDialogPreferences, TutorialDialogPreferences>();
}

} // namespace ember::dialogues
