/*
 * The tests build small canvases from JSON, drive them with simulated time and presses, and check
 * what the widgets then show or report. The fixture supplies the two shared pieces: Click, which
 * gives buttons the session they need, and ShowList, which builds the scrolling lists. Expected
 * scroll distances follow from its sizes: nine buttons of 100 in a window of 300 leave 600 to
 * scroll, and three leave nothing. Time is stepped by hand, so the order of steps and checks
 * within a test matters.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollView.h"
#include "engine/text/Text.h"
#include "foundation/BigDouble.h"
#include "support/CanvasTest.h"
#include "support/SessionTest.h"
#include "ui/widgets/CheatWidgets.h"
#include "ui/widgets/ScrollHelpers.h"
#include "ui/widgets/SmallAnimations.h"
#include "ui/widgets/ToggleComponent.h"
#include "ui/widgets/UniversalButton.h"

#include <gmock/gmock.h>

namespace ember::ui {
namespace {

using testing::ElementsAre;

class SmallWidgetTest : public test::CanvasTest {
protected:
    // Buttons need a session, and let some time pass between presses.
    void Click(std::string_view path) {
        // The exchange yields the old flag, so only the first click of a test starts a session.
        // Googletest builds a new fixture for each test, which resets the flag.
        if (!std::exchange(_hasSession, true))
            test::SessionTest::StartSession();
        StepSeconds(0.5f);
        Get<UniversalButton>(path).Press();
    }

    // A window of 300 by 300 in the middle of the screen, on the buttons "0", "1"... of 100 by 100.
    AutoScrollToSelectedButton& ShowList(int count, std::string_view settings, bool vertical = true) {
        // The entries go straight into a JSON array, so a comma comes before each one but the
        // first. Doubled braces are literal braces to the formatter.
        std::string items;
        for (int i = 0; i < count; ++i) {
            items += Format(R"({0}{{"name": "{1}", "RectTransform": {{"size": 100}}, "Image": {{}}, "Button": {{}},
                                    "UniversalButton": {{}}}})",
                            i > 0 ? "," : "", i);
        }
        Show(Format(R"({{"name": "List", "RectTransform": {{"size": 300}}, "Image": {{}},
                         "ScrollView": {{"direction": "{0}"}}, "AutoScrollToSelectedButton": {1},
                         "children": [{{"name": "Content", "{2}": {{}}, "children": [{3}]}}]}})",
                    vertical ? "Vertical" : "Horizontal", settings, vertical ? "Column" : "Row", items));
        return Get<AutoScrollToSelectedButton>("List");
    }

    // The length drops sign and axis, so one expected number serves for a column and for a row. It
    // is 0 while the content rests at its start.
    float Scrolled() const { return glm::length(RectOf("Content").AnchoredPosition()); }

    bool _hasSession = false;
};

TEST_F(SmallWidgetTest, AListScrollsNoFurtherThanItsFocusNeeds) {
    struct Step {
        const char* target;
        float borderLine, centre;
    };
    for (const bool vertical : {true, false}) {
        for (const bool centred : {false, true}) {
            auto& list = ShowList(9, centred ? R"({"focusType": "Center"})" : "{}", vertical);
            // Button n covers 100n to 100n + 100. By default the list moves just until the button
            // is inside the window: "5" ends at 600, so 600 - 300 = 300, and coming back from 600,
            // "4" needs its near edge, 400. Centring takes the button's middle less 150: 550 - 150
            // = 400 for "5", while "8" would give 700 and "0" -100, which are held to 600 and 0.
            // The steps depend on their order, since the default focus starts from where the last
            // one ended.
            for (const Step& step :
                 {Step{"2", 0, 100}, {"5", 300, 400}, {"8", 600, 600}, {"4", 400, 300}, {"0", 0, 0}}) {
                list.Scroll(RectOf(step.target), 0);
                EXPECT_NEAR(Scrolled(), centred ? step.centre : step.borderLine, 0.1f) << step.target << vertical;
            }
        }
    }
    // Three buttons fill the window exactly, so there is nothing to scroll and even centring the
    // last one leaves the list at its resting position.
    auto& fitting = ShowList(3, R"({"focusType": "Center"})");
    EXPECT_EQ(fitting.GetRectFocusNormalizedPosition(RectOf("2")), Vec2(0, 1));
    // A list without a speed jumps, rather than taking for ever.
    auto& still = ShowList(9, R"({"scrollSpeed": 0})");
    still.Scroll(RectOf("8"));
    EXPECT_NEAR(Scrolled(), 600, 0.1f);
}

TEST_F(SmallWidgetTest, AListGoesToItsFirstEnabledButtonAndThenToWhicheverIsClicked) {
    auto& list = ShowList(9, R"({"disableDragWhileTweening": true})");
    // Only "8" stays enabled, so the first enabled button is also the one farthest down.
    for (int i = 0; i < 8; ++i)
        Get<UniversalButton>(std::to_string(i)).SetEnabled(false);
    list.Initialize();
    list.Initialize();
    // Initializing twice must not subscribe twice, or one click would start two scrolls. The
    // handler is there although "0" is disabled, which is what lets "4" work when it is enabled
    // later.
    EXPECT_EQ(Get<UniversalButton>("0").OnClickEvent.Count(), 1u);
    StepSeconds(1);
    // After one second 1/32 of the way is left: 600 - 18.75 = 581.25. The tween is still running,
    // so dragging must still be off; it comes back only once the list has arrived.
    EXPECT_NEAR(Scrolled(), 600 * (1 - 1 / 32.f), 5);
    EXPECT_FALSE(Get<ScrollView>("List").Scrolls(Vertical));
    StepSeconds(1.1f);
    EXPECT_NEAR(Scrolled(), 600, 0.01f);
    EXPECT_TRUE(Get<ScrollView>("List").Scrolls(Vertical));
    EXPECT_GT(Get<ScrollView>("List").Sensitivity(), 0);

    Get<UniversalButton>("4").SetEnabled(true);
    Click("4");
    // The window stands at 600 to 900, and "4" begins at 400, so the list goes back by 200 and no
    // further.
    StepSeconds(1);
    EXPECT_NEAR(Scrolled(), 400, 0.1f);
}

TEST_F(SmallWidgetTest, ADragTakesOverFromAScroll) {
    // This asks for the far end, 600 away, over 20 seconds. The wait after the release is as long
    // as the whole scroll, so a tween that survived the drag would have carried the list well past
    // 100.
    ShowList(9, "{}").Scroll(Vec2(0, 0), 20);
    Press({500, 500});
    MoveTo({500, 550});
    StepSeconds(1);
    Release();
    StepSeconds(20);
    EXPECT_LT(Scrolled(), 100);
}

TEST_F(SmallWidgetTest, AListThatFitsCannotBeDragged) {
    ShowList(3, "{}");
    Named("List").AddComponent<DisableScrollWhenFits>();
    // The content is 300 long. A window of exactly 300 still scrolls, and only a larger one, 301,
    // counts as fitting; going on to 200 shows that scrolling is switched back on.
    for (const float window : {300.f, 301.f, 200.f}) {
        RectOf("List").SetSize(Vertical, window);
        Step(2);
        EXPECT_EQ(Get<ScrollView>("List").Scrolls(Vertical), window <= 300) << window;
    }
    // A change by less than a millionth is not looked at.
    RectOf("List").SetSize(Vertical, 300);
    Step(2);
    // The limit is relative: 0.0001 on 300 is about a third of a millionth. Scrolling therefore
    // stays on, although the window is now larger than the content, until UpdateScroller is called
    // directly and compares the sizes regardless.
    RectOf("List").SetSize(Vertical, 300.0001f);
    Step(2);
    EXPECT_TRUE(Get<ScrollView>("List").Scrolls(Vertical));
    Get<DisableScrollWhenFits>("List").UpdateScroller();
    EXPECT_FALSE(Get<ScrollView>("List").Scrolls(Vertical));
}

TEST_F(SmallWidgetTest, AHighlightShowsOnlyWhileItsLatestFlashLasts) {
    Show(R"({"name": "Idle", "CanvasGroup": {}, "UiHighlight": {"canvasGroup": "."}},
             {"name": "Flash", "active": false, "CanvasGroup": {}, "UiHighlight": {"canvasGroup": "."}})");
    // The second flash begins 0.35 seconds into the first and must start again from alpha 0. At
    // its own check the first is 0.7 seconds old and would have ended, as the wait after the loop
    // shows that a flash is over within 0.65 seconds. The object being active then proves that the
    // older flash no longer hides it.
    for (int flash = 0; flash < 2; ++flash) {
        Get<UiHighlight>("Flash").Play();
        EXPECT_EQ(Get<CanvasGroup>("Flash").Alpha(), 0);
        StepSeconds(0.35f);
        EXPECT_TRUE(Named("Flash").IsActiveSelf());
        EXPECT_GT(Get<CanvasGroup>("Flash").Alpha(), 0.5f);
    }
    StepSeconds(0.3f);
    EXPECT_FALSE(Named("Flash").IsActiveSelf());
    // Nobody played this one: a highlight that starts out active hides itself.
    EXPECT_FALSE(Named("Idle").IsActiveSelf());
}

TEST_F(SmallWidgetTest, AnElementSlidesOnceAndSpins) {
    Show(R"({"name": "Star", "RectTransform": {"position": [10, 20]}, "UiAutoRotateAnimation": {"speed": -45},
              "UiPositionAnimator": {"xOffset": 5, "yOffset": -50, "duration": 0.5, "delay": 0.5}})");
    StepSeconds(0.4f);
    EXPECT_EQ(RectOf("Star").AnchoredPosition(), Vec2(10, 20));
    // Two seconds have now passed, beyond the delay and duration of 0.5 each, so the offsets are
    // added once: (10 + 5, 20 - 50). The spin has made -45 * 2 = -90 degrees, which turns the
    // right-hand axis straight down.
    StepSeconds(1.6f);
    EXPECT_EQ(RectOf("Star").AnchoredPosition(), Vec2(15, -30));
    EXPECT_NEAR(Named("Star").Right().y, -1, 0.01f);
    // Asked again, it waits out its delay and takes its duration.
    Get<UiPositionAnimator>("Star").Tween({0, 0});
    // The argument of Tween is the position to reach, not an offset. At 0.4 seconds the delay
    // still holds it, and at 1.1 the slide is over.
    StepSeconds(0.4f);
    EXPECT_EQ(RectOf("Star").AnchoredPosition(), Vec2(15, -30));
    StepSeconds(0.7f);
    EXPECT_EQ(RectOf("Star").AnchoredPosition(), Vec2(0, 0));
}

TEST_F(SmallWidgetTest, ASwitchFlipsAtAClickAndHoldsItsValueWhileFrozen) {
    Show(R"({"name": "Switch", "include": "Widgets/Toggle"})");
    std::vector<bool> told;
    auto& toggle = Get<ToggleComponent>("Switch");
    // The digits stand for the four parts in the order of the loop: "1001" is the switch shown on,
    // "0110" shown off.
    const auto shown = [this] {
        std::string seen;
        for (const char* part : {"HandlerOn", "HandlerOff", "GreyOn", "GreyOff"})
            seen += Named(std::string("Switch/") + part).IsActiveSelf() ? '1' : '0';
        return seen;
    };
    toggle.Initialize(true, [&](bool value) { told.push_back(value); });
    EXPECT_EQ(shown(), "1001");
    Click("Switch");
    EXPECT_EQ(shown(), "0110");

    // Frozen with true, the switch shows on while its own value stays off. The click in between
    // changes nothing, and unfreezing brings the off state back, so the next click turns it on.
    toggle.SetInteractable(false, true);
    EXPECT_EQ(shown(), "1001");
    Click("Switch");
    EXPECT_EQ(shown(), "1001");
    toggle.SetInteractable(true, true);
    EXPECT_EQ(shown(), "0110");
    Click("Switch");
    EXPECT_EQ(shown(), "1001");
    // Only the two clicks that took effect are told; neither Initialize nor SetInteractable calls
    // back.
    EXPECT_EQ(told, (std::vector{false, true}));
}

TEST_F(SmallWidgetTest, CheatButtonsShowTheirState) {
    Show(R"({"name": "Plain", "include": "Widgets/Cheats/CheatBtn"},
             {"name": "Toggle", "include": "Widgets/Cheats/CheatBtnToggleColor"},
             {"name": "Value", "include": "Widgets/Cheats/CheatText"})");
    // All three widgets read this one flag, so a click on one button changes what the others have
    // to show.
    bool on = false;
    Get<CheatBtn>("Plain").Initialize("Plain", [&](CheatBtn&) { on = !on; }, [&] { return on; }, true);
    Get<CheatBtnToggleColor>("Toggle").Initialize("Toggle", [&] { on = !on; }, [&] { return on; });
    Get<CheatText>("Value").Initialize([&] { return FormatValue(on); });
    EXPECT_EQ(Get<Image>("Plain").GetColor(), Color(1, 1, 1, 1));
    Click("Plain");
    Step();
    EXPECT_EQ(Get<Image>("Plain").GetColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(Get<Text>("Value").GetText(), "True");
    // The second click turns the flag off again. This button is red as soon as it is pressed, with
    // no further frame, whereas the plain one is white when off.
    Click("Toggle");
    EXPECT_EQ(Get<Image>("Toggle").GetColor(), Color(1, 0, 0, 1));
}

TEST_F(SmallWidgetTest, CheatRowsHandOverWhatWasTyped) {
    Show(R"({"name": "Word", "include": "Widgets/Cheats/CheatButtonWithValue"},
             {"name": "One", "include": "Widgets/Cheats/Cheat1Btn1Input"},
             {"name": "Two", "include": "Widgets/Cheats/Cheat2Btn1Input"},
             {"name": "Pick", "include": "Widgets/Cheats/Cheat2Btn1Dropdown"},
             {"name": "Big", "include": "Widgets/Cheats/CheatBigDoubleInput"})");
    // A row with two buttons leaves its current value shown or hidden as it was authored.
    Named("Two/Heading/Current").SetActive(false);
    std::vector<std::string> taken;
    const auto take = [&](const auto& value) { taken.push_back(FormatValue(value)); };
    Get<CheatButtonWithValue>("Word").Initialize("City", "Go", std::string("city2"), take);
    Get<Cheat1Btn1Input>("One").Initialize("Speed", "Set", take, 1.5f);
    Get<Cheat2Btn1Input>("Two").Initialize(
        "Gems", "Add", "Take", take, [&](int count) { take(-count); }, 7, [&] { return FormatValue(taken.size()); });
    Get<Cheat2Btn1Dropdown>("Pick").Initialize("Storm", "Start", "Stop", {"snow", "ice"}, take, {});
    Get<CheatBigDoubleInput>("Big").Initialize(
        "Coal", "Set", [&](const BigDouble& value) { take(value.Exponent()); }, 1.5e7);
    // This row was given no function for a current value, so it hides that text.
    EXPECT_FALSE(Named("One/Heading/Current").IsActiveSelf());
    EXPECT_EQ(Get<InputField>("Mantissa").GetText(), "1.5");

    // Index 1 picks "ice". The second button of this row has an empty callback, so pressing it
    // must work and hand over nothing.
    Get<Dropdown>("Pick/Controls/Input").SetValue(1);
    for (const char* button : {"Word/Controls/First", "One/Controls/First", "Two/Controls/Second",
                               "Pick/Controls/First", "Pick/Controls/Second", "Big/Controls/First"})
        Click(button);
    // A mantissa that is no number gives a value with exponent 0, while the whole-number row below
    // throws and hands over nothing.
    Get<InputField>("Mantissa").SetText("much");
    Click("Big/Controls/First");
    Get<InputField>("Two/Controls/Input").SetText("many");
    EXPECT_THROW(Click("Two/Controls/First"), Error);
    // The 7 comes from the exponent of 1.5e7 and the last 0 from the unreadable mantissa.
    EXPECT_THAT(taken, ElementsAre("city2", "1.5", "-7", "ice", "7", "0"));
    // The current value was read after this row's own press, when three values had been taken. It
    // still says 3 although six are there now, so presses on other rows do not refresh it.
    EXPECT_EQ(Get<Text>("Two/Heading/Current").GetText(), "3");
    EXPECT_FALSE(Named("Two/Heading/Current").IsActiveSelf());
}

} // namespace
} // namespace ember::ui
