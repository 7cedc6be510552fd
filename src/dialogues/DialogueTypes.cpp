/*
 * Registers the concrete dialogue types in one call: assets, script entries, preferences and
 * components.
 */
#include "dialogues/DialogueTypes.h"

#include "base/TypeOf.h"
#include "dialogues/Dialogue.h"
#include "dialogues/DialogueCharacterManager.h"
#include "dialogues/DialogueUI.h"
#include "dialogues/SpeakerView.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::dialogues {

void RegisterDialogueTypes() {
    RegisterTypes<CharacterConfig, Dialogue, DialogueCharactersConfig, DialogueConfig>();
    // A new kind of entry belongs in this list and also needs a branch in `DialogueUI::Next`, or
    // it will just wait for a tap as a Flynote does.
    RegisterTypes<Flynote, Speaker, Speech>();
    RegisterTypes<DialogPreferences, NarrativeDialogPreferences, TutorialDialogPreferences>();
    RegisterTypes<DialogueUI, SpeakerView>();
}

} // namespace ember::dialogues
