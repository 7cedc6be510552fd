/*
 * Drives an input field and a dropdown through simulated taps, typing and key strokes, then reads
 * back both the components and the objects that show their state, with frames stepped where input
 * must take effect.
 */
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/InputField.h"
#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "support/CanvasTest.h"

namespace ember::test {
namespace {

using CanvasControls = CanvasTest;

TEST_F(CanvasControls, AnInputFieldEditsWholeCharactersWhileFocused) {
    Show(R"({"name": "Field", "include": "Widgets/InputField", "RectTransform": {"size": [300, 96]}})");
    const auto type = [this](std::string text) {
        GetInput().Type(std::move(text));
        Step();
    };
    const auto strike = [this](Key key) {
        GetInput().PressKey(key);
        GetInput().ReleaseKey(key);
        Step(2);
    };
    type("lost");
    Tap("Field");
    type("снег");
    // Left puts the caret before г, so Backspace takes е and the tag lands between н and г. After
    // Home, Backspace has nothing to remove and Delete takes с.
    strike(Key::Left);
    strike(Key::Backspace);
    type("<b>");
    strike(Key::Home);
    strike(Key::Backspace);
    strike(Key::Delete);
    EXPECT_EQ(Get<InputField>("Field").GetText(), "н<b>г");

    // The caret still stands at the start, so this text goes in front of н<b>г.
    type("a text far longer than the field");
    EXPECT_TRUE(RectOf("Field").ScreenRect().Contains(RectOf("Caret").ScreenRect().Center()));
    Tap(Vec2(10, 10));
    type("lost");
    EXPECT_EQ(Get<Text>("Label").GetText(), "a text far longer than the fieldн<b>г");
}

TEST_F(CanvasControls, ADropdownOpensOverItsNeighboursAndCloses) {
    Show(
        R"({"name": "Choice", "include": "Widgets/Dropdown", "RectTransform": {"size": [400, 96]}, "Dropdown": {"options": ["Wood"]}},
            {"name": "Below", "RectTransform": {"anchor": "StretchBottom", "size": [0, 440]}, "Image": {}})");
    auto& dropdown = Get<Dropdown>("Choice");
    dropdown.AddOption("Coal");
    Tap("Choice");
    Tap("Coal");
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(Get<Text>("Caption").GetText(), "Coal");
    EXPECT_FALSE(Named("List").IsActiveSelf());

    // With Wood and Coal the list is 192 high, twice the control's 96.
    Tap("Choice");
    EXPECT_EQ(RectOf("List").Size().y, 192);
    Tap(Vec2(10, 10));
    EXPECT_FALSE(Named("List").IsActiveSelf());
}

} // namespace
} // namespace ember::test
