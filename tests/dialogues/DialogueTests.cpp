/*
 * Checks how dialogue content is read and which entry wins when several fit. Portraits are looked
 * up by character and state with two levels of fallback, scripts are loaded into typed entries,
 * and emotions are mapped to their widgets. The order of precedence differs: a character's state
 * comes from the later config, while speaker rows and emotion rows go to the first. Each test adds
 * its JSON before asking the session or the catalogue for the result.
 */
#include "dialogues/Dialogue.h"
#include "dialogues/DialogueCharacterManager.h"
#include "engine/assets/AssetCatalogue.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "support/SessionTest.h"

#include <gmock/gmock.h>

namespace ember::dialogues {
namespace {

using session::GameSession;
using testing::EndsWith;
using DialogueTest = test::SessionTest;

TEST_F(DialogueTest, APortraitIsTheNewestMatchOrTheOldestBaseOrTheStranger) {
    AddContent("Configs/DialogueCharactersConfig.json", R"({"$type": "DialogueCharactersConfig",
        "characters": ["#Nobody", "#Old", "#New", "#Old"], "$assets": {
        "Nobody": {"$type": "CharacterConfig", "id": "nobody", "states": [["far", "Icons/Close"]]},
        "Old": {"$type": "CharacterConfig", "id": "ann", "states": [["base", "Icons/Gem"], ["glad", "Icons/Gem"]]},
        "New": {"$type": "CharacterConfig", "id": "ann", "states": [["base", "Icons/Energy"], ["glad", "Icons/Energy"]]}}})");
    // The warning is there before the manager is asked for anything, so the characters are
    // registered as soon as the config is added.
    EXPECT_THAT(_log.Warnings(), testing::Contains("[CharacterManager] Register ann - already registered."));

    const auto& characters = GameSession::GetManager<DialogueCharacterManager>();
    // Old and New share the id ann and both have glad; New is listed after Old and wins.
    EXPECT_EQ(characters.Get("ann", "glad").Key(), "Icons/Energy");
    // States are matched by case, so Glad is not found. The fallback goes to the base state of
    // Old, the first ann, and not to that of New.
    EXPECT_EQ(characters.Get("ann", "Glad").Key(), "Icons/Gem");
    EXPECT_THAT(_log.Warnings().back(), EndsWith("ann[Glad]! Fallback to base state"));
    // This character has neither the state near nor a base, so the lookup goes on to the last
    // resort, the same icon that an unknown id such as bob receives.
    EXPECT_EQ(characters.Get("nobody", "near").Key(), "Icons/Close");
    EXPECT_EQ(characters.Get("bob", "base").Key(), "Icons/Close");
    EXPECT_THAT(_log.Warnings().back(), EndsWith("bob[base]! Fallback to Unknown character"));

    AddContent("Configs/DialogueCharactersConfig.json", R"({"$type": "DialogueCharactersConfig"})");
    // With an empty config there is no last resort either, and the reference comes back empty. The
    // manager is fetched again after the change.
    EXPECT_FALSE(GameSession::GetManager<DialogueCharacterManager>().Get("ann", "base"));
}

TEST_F(DialogueTest, AScriptIsReadWithItsKindsOfEntryAndNeedsALine) {
    AddContent("Mute.json", R"({"$type": "Dialogue", "entries": [{"$type": "Flynote"}]})");
    AddContent("Talk.json", R"({"$type": "Dialogue",
        "preferences": {"$type": "DialogPreferences", "cinematic": true, "textSpeed": 5}, "entries": [
        {"$type": "Speaker", "states": [[1, "ann"], [1, "bob"], {"index": 2}]},
        {"$type": "Speech", "index": 1, "key": "hello", "emotion": "Lamp"}]})");
    // A note alone does not make a dialogue: without a line of speech the load throws.
    EXPECT_THROW(AssetRef<Dialogue>("Mute").Load(), ContentError);

    const Dialogue& talk = AssetRef<Dialogue>("Talk").Load();
    EXPECT_EQ(talk.Preferences()->TextSpeed(), 5);
    const auto& cast = CheckedCast<const Speaker>(*talk.Entries().at(0));
    // Two rows claim place 1 and the first one holds. A row that names no state gets base.
    EXPECT_EQ(cast.GetState(1)->Key(), "ann[base]");
    // Place 2 is listed without a character, which gives a state with an invalid key. Place 0 is
    // not listed at all and gives null, so callers have to tell the two apart.
    EXPECT_FALSE(cast.GetState(2)->RuntimeKeyIsValid());
    EXPECT_EQ(cast.GetState(0), nullptr);
    EXPECT_EQ(CheckedCast<const Speech>(*talk.Entries().at(1)).Emotion, SpeechEmotion::Lamp);
}

TEST_F(DialogueTest, AnEmotionTakesItsFirstRow) {
    AddContent("Configs/DialogueConfig.json", R"({"$type": "DialogueConfig",
        "preferences": {"$type": "TutorialDialogPreferences"},
        "emotions": [["Lamp", "Widgets/Bar"], ["Lamp", "Widgets/Button"]]})");
    const DialogueConfig& config = GameSession::GetConfigs().GetDialogueConfig();
    EXPECT_EQ(config.GetEmotion(SpeechEmotion::Lamp).Key(), "Widgets/Bar");
    // An emotion with no row gives an empty reference, not an error.
    EXPECT_FALSE(config.GetEmotion(SpeechEmotion::None));
}

} // namespace
} // namespace ember::dialogues
