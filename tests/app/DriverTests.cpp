/*
 * Plays short scripts against a small stage and checks what the driver taps, reads, photographs
 * and refuses. Run feeds the text to RunScript and returns what it printed, while the fixture
 * counts clicks on the Ok button. A command that cannot be carried out, or an error logged by the
 * game, ends the play with a DriveError that names the script's line.
 */
#include "drive/Driver.h"

#include "base/Files.h"
#include "base/Log.h"
#include "drive/Script.h"
#include "engine/Engine.h"
#include "engine/canvas/Button.h"
#include "engine/render/Picture.h"
#include "engine/scene/SceneManager.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <sstream>

namespace ember::drive {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// The canvas reference size equals the 400 pixel window, so units are pixels. Ok covers 150 to 250
// both ways and hides Under, which covers 180 to 220. Far is centred at x 1100, outside the
// window. Drift stands between the camera at z -10 and Hut, so it hides Hut, and Behind lies at
// the camera's back.
constexpr std::string_view Stage = R"({"children": [
    {"name": "Eye", "position": [0, 0, -10], "Camera": {"main": true, "background": "#0000FF"}},
    {"name": "Rock", "position": [0, -4, 0]},
    {"name": "Hut", "position": [3, -4, 0], "BoxCollider": {}},
    {"name": "Drift", "position": [3, -4, -2], "BoxCollider": {"size": [3, 3, 1]}},
    {"name": "Behind", "position": [0, 0, -30]},
    {"name": "Panel", "Canvas": {"referenceSize": 400}, "EventSystem": {}, "children": [
        {"name": "Under", "RectTransform": {"anchor": "Center", "size": 40}, "Image": {}, "Button": {}},
        {"name": "Ok", "RectTransform": {"anchor": "Center", "size": 100}, "Image": {"color": "#FF0000"}, "Button": {},
         "children": [{"name": "Label", "Text": {"text": "<b>Да</b> 10", "fontSize": 10, "hitTarget": false}}]},
        {"name": "Far", "RectTransform": {"anchor": "Center", "size": 40, "position": [900, 0]}, "Image": {}, "Button": {}}
    ]}
]})";

class DriverTest : public testing::Test {
protected:
    DriverTest() {
        _content.Write("Scenes/Start.json", Stage);
        _driver.emplace(DriverSetup{
            .contentFolders = {_content.Path(), "content"}, .dataFolder = _data.Path(), .width = 400, .height = 400});
        Scenes().FindObject("Ok")->GetComponent<Button>()->Clicked += [this] { ++_clicks; };
    }

    std::string Run(const std::string& text) {
        std::istringstream script(text);
        std::ostringstream output;
        RunScript(*_driver, script, "test", output);
        return output.str();
    }

    test::TemporaryFolder _content;
    test::TemporaryFolder _data;
    std::optional<Driver> _driver;
    int _clicks = 0;
};

TEST_F(DriverTest, AScriptTapsReadsAndPhotographs) {
    const std::string picture = _data.Path() + "/a picture.png";
    // Two of these taps reach Ok: the label is no hit target and lets the tap through to its
    // button, and 200 200 is the button's centre. The other three must not click it. The last line
    // is no command, but quit ends the script before it.
    const std::string dump = Run("# a comment\n\nawait Ok\ntap Panel/Label\ntap 200 200\ntap 5 5\ntap Rock\ntap Drift\n"
                                 "expect Ok Да 10\ndump\nresize 200 100\nshot \"" +
                                 picture + "\"\nquit\nnonsense");
    EXPECT_EQ(_clicks, 2);
    EXPECT_THAT(dump, HasSubstr("control Panel/Under 180,180 40x40 covered\ncontrol Panel/Ok 150,150 100x100\n"));
    EXPECT_THAT(dump, HasSubstr("\"Да 10\""));
    EXPECT_THAT(dump, Not(HasSubstr("Far")));

    const Picture shot = DecodePng(ReadFile(picture));
    ASSERT_EQ(shot.width, 200);
    // Read 8 pixels off the centre of the 200 by 100 picture, still on the red button; the corner
    // below shows the camera's blue background.
    EXPECT_EQ(shot.At(100, 58), (Picture::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(shot.At(5, 5), (Picture::Pixel{0, 0, 255, 255}));
}

TEST_F(DriverTest, AFailureNamesItsLineAndReason) {
    // In a 400 pixel window the last column is 399, so 400 is already outside. Expecting "Да 1"
    // fails against "Да 10", which shows that the whole text is compared and not just its
    // beginning.
    const std::pair<std::string, const char*> cases[] = {
        {"tap Under", "covered"},        {"tap Far", "out of sight"},     {"tap Behind", "out of sight"},
        {"tap Rock/Ok", "no active"},    {"tap 400 0", "off the screen"}, {"await Under", "in vain"},
        {"expect Ok Да 1", "\"Да 10\""}, {"wait nan", "not a number"},    {"drag 1 2", "usage: drag X Y X Y"},
        {"fly", "no such command"},      {"tap Hut", "covered"},
    };
    for (const auto& [line, reason] : cases) {
        EXPECT_THAT([&] { Run("wait 0.1\n" + line); },
                    ThrowsMessage<DriveError>(testing::AllOf(HasSubstr("test:2: " + line), HasSubstr(reason))));
    }
    EXPECT_EQ(_clicks, 0);
}

TEST_F(DriverTest, ALoggedErrorEndsThePlay) {
    Scenes().FindObject("Ok")->GetComponent<Button>()->Clicked += [] { Log::Error("Frostbite"); };
    EXPECT_THAT([&] { Run("await Ok\ntap Ok"); }, ThrowsMessage<DriveError>(HasSubstr("Frostbite")));
}

// A play that shows a recovery declares the error that it expects; any other still ends it.
TEST_F(DriverTest, AnExpectedErrorLetsThePlayGoOn) {
    Scenes().FindObject("Ok")->GetComponent<Button>()->Clicked +=
        [this] { Log::Error("{}", _clicks < 3 ? "Frostbite at the door" : "Snow blindness"); };
    EXPECT_THAT([&] { Run("error Frostbite\nawait Ok\ntap Ok\ntap Ok\ntap Ok"); },
                ThrowsMessage<DriveError>(testing::AllOf(HasSubstr("test:5: tap Ok"), HasSubstr("Snow blindness"),
                                                         Not(HasSubstr("Frostbite")))));
    EXPECT_EQ(_clicks, 3);
}

TEST_F(DriverTest, AnExpectedErrorThatNeverComesFailsThePlay) {
    EXPECT_THAT([&] { Run("error Frostbite at the door\nwait 0.1"); },
                ThrowsMessage<DriveError>(HasSubstr("the game logged no error with \"Frostbite at the door\"")));
}

TEST_F(DriverTest, TheGameMayQuitByItselfAndTheFolderIsThenFree) {
    Scenes().FindObject("Ok")->GetComponent<Button>()->Clicked += [] { Engine::Current().RequestQuit(); };
    _driver->Await("Ok");
    _driver->Tap("Ok");
    EXPECT_THROW(_driver->Wait(1), DriveError);
    // The game has ended by itself, yet Away can go on with the same data folder, and the clock
    // then includes the 100 seconds away.
    _driver->Away(100);
    EXPECT_GT(Engine::Current().GetClock().ElapsedSeconds(), 100);
}

} // namespace
} // namespace ember::drive
