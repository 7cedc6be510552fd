/*
 * Plays short dialogues on the real screen and steps through them by its Next button. Show writes
 * the script and its texts, starts the localization and waits for the screen; the tests then
 * alternate presses with stepped time. Progress is read from the screen's entry index and key, and
 * from how many characters the line may show. Speaker and note entries count in the index just as
 * speech does.
 */
#include "dialogues/Dialogue.h"
#include "dialogues/DialogueManager.h"
#include "dialogues/DialogueUI.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "localization/LocalizationManager.h"
#include "session/GameSession.h"
#include "support/UiTest.h"
#include "ui/widgets/UniversalButton.h"

#include <gtest/gtest.h>

#include <limits>

namespace ember::dialogues {
namespace {

using session::GameSession;

// The first line is Cyrillic on purpose: its 6 letters take 12 bytes in UTF-8, so typing by bytes
// would take twice as many frames as typing by characters.
constexpr std::string_view Texts = R"({"t.a": "Привет", "t.b": "Second line", "t.c": "Third line"})";

class DialogueScreenTest : public test::UiTest {
protected:
    // The entries are the inside of a JSON array. The texts are added before the localization is
    // initialized, and both languages get the same ones.
    Handle<DialogueUI> Show(std::string_view entries) {
        AddContent("Localizations/EN/Test.json", Texts);
        AddContent("Localizations/RU/Test.json", Texts);
        AddContent("Talk.json", std::string(R"({"$type": "Dialogue", "entries": [)") + std::string(entries) + "]}");
        Await(localization::LocalizationManager::Instance().Initialize(Language::EN));
        const Task<Handle<DialogueUI>> shown =
            GameSession::GetManager<DialogueManager>().Show(&AssetRef<Dialogue>("Talk").Load());
        return Await(shown);
    }

    static void PressNext(const DialogueUI& screen) {
        screen.Owner().FindBelow("Next")->GetComponent<ui::UniversalButton>()->Press();
    }

    // Typing shows in this text's limit of visible characters. The largest int means that the line
    // stands there whole.
    static Text& Line(const DialogueUI& screen) { return *screen.Owner().FindBelow("Line")->GetComponent<Text>(); }
};

TEST_F(DialogueScreenTest, ALineTypesByItsCharactersAndATapCompletesItThenGoesOn) {
    const Handle<DialogueUI> screen = Show(R"({"$type": "Speaker", "states": [[0, "stoker"]]},
        {"$type": "Speech", "index": 0, "key": "t.a"}, {"$type": "Speech", "index": 0, "key": "t.b"})");
    StepSeconds(0.1f);
    // Six letters of two bytes each, two a frame: three frames, not six.
    Step(4);
    EXPECT_EQ(screen->Key(), "t.a");
    EXPECT_EQ(Line(*screen).MaxVisibleCharacters(), std::numeric_limits<int>::max());

    StepSeconds(0.2f);
    PressNext(*screen);
    Step();
    EXPECT_EQ(screen->Key(), "t.b");
    // One frame after the tap the new line has just begun, with at most two of its eleven
    // characters.
    EXPECT_LT(Line(*screen).MaxVisibleCharacters(), 3);
    // The first tap shows all of the line at once; the next closes the dialogue after its last entry.
    StepSeconds(0.2f);
    PressNext(*screen);
    Step();
    EXPECT_EQ(Line(*screen).MaxVisibleCharacters(), std::numeric_limits<int>::max());
    EXPECT_EQ(screen->Key(), "t.b");
    StepSeconds(0.2f);
    PressNext(*screen);
    StepSeconds(1);
    // The handle turns empty when the screen is destroyed, which is the sign that the dialogue has
    // closed.
    EXPECT_FALSE(screen);
}

TEST_F(DialogueScreenTest, ATapWhileSpeakersChangePassesOverNothing) {
    const Handle<DialogueUI> screen = Show(R"({"$type": "Speaker", "states": [[0, "stoker"]]},
        {"$type": "Speech", "index": 0, "key": "t.a"},
        {"$type": "Speaker", "states": [[0, "stoker"], [1, "doctor"]]},
        {"$type": "Speech", "index": 1, "key": "t.b"}, {"$type": "Speech", "index": 1, "key": "t.c"})");
    // Gives the first line time to finish, so that the next press moves on instead of completing
    // it.
    StepSeconds(1);
    // The second portrait fades in, which holds its entry for a quarter of a second.
    screen->Owner().FindBelow("Speaker1/Portrait/Avatar")->GetComponent<Image>()->SetAlpha(0);
    PressNext(*screen);
    StepSeconds(0.12f);
    // Index 2 is the second Speaker entry. At 0.12 s its fade of 0.25 s is about half done, and
    // the next press lands in the middle of it.
    EXPECT_EQ(screen->Index(), 2);
    PressNext(*screen);
    StepSeconds(1);
    // The early press was not saved up: had it counted against the next entry, the dialogue could
    // already stand at t.c.
    EXPECT_EQ(screen->Key(), "t.b");
}

TEST_F(DialogueScreenTest, ALeadingNoteWaitsForATapInsteadOfStrandingTheDialogue) {
    const Handle<DialogueUI> screen = Show(R"({"$type": "Flynote"}, {"$type": "Speech", "index": 0, "key": "t.b"})");
    StepSeconds(0.5f);
    // With no speaker and no speech before it, the note still holds its place for half a second
    // untouched, and one press leads on to the line.
    EXPECT_EQ(screen->Index(), 0);
    PressNext(*screen);
    StepSeconds(0.5f);
    EXPECT_EQ(screen->Index(), 1);
    EXPECT_EQ(screen->Key(), "t.b");
}

} // namespace
} // namespace ember::dialogues
