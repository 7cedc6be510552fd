/*
 * Drives a tutorial window over a separate screen of targets and checks what its steps do to taps,
 * canvas sorting and the arrow. The targets have to be open before the step window, because the
 * steps look them up by name through the UI manager when they are enabled. Each test then shows
 * and hides steps by their index in the window's content and moves time on by hand in between.
 * Every press of a target appends its letter to one string, so that string tells both which
 * buttons answered and in what order.
 */
#include "base/TypeOf.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Template.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/OutsideServices.h"
#include "support/UiTest.h"
#include "tutorial/ui/TutorUIBase.h"
#include "tutorial/ui/TutorialSteps.h"
#include "ui/widgets/UniversalButton.h"

#include <gmock/gmock.h>

namespace ember::tutorial {
namespace {

// Two buttons on a screen of their own, for the steps to point at.
class TargetsUI final : public ui::UiBase {
    DESCRIBE(TargetsUI, ui::UiBase);
};

class StepWindowUI final : public TutorUIBase {
    DESCRIBE(StepWindowUI, TutorUIBase);
};

// The result of TryGetUi is used unchecked, so TargetsUI must be open whenever a step is enabled
// or a test asks for a target.
Handle<SceneObject> TargetNamed(std::string_view name) {
    return session::GameSession::GetUiManager().TryGetUi<TargetsUI>()->Owner().FindBelow(name);
}

class BothTargetsStep final : public TutorStepMaskedBase {
public:
    Task<> Enable(Handle<TutorUIBase> window) override {
        co_await ShowMask(std::vector{TargetNamed("A"), TargetNamed("B")}, window->SortingOrder());
    }

private:
    DESCRIBE(BothTargetsStep, TutorStepMaskedBase);
};

class PointAtBStep final : public TutorialStepMaskedPointerBase {
public:
    Task<> Enable(Handle<TutorUIBase> window) override {
        // Started without being awaited, so that the 0.25 second delay runs beside the mask's
        // showing and does not hold it up.
        ShowPointer(TargetNamed("B"), 0.25f).Forget();
        co_await ShowMask(TargetNamed("B"), window->SortingOrder());
    }

private:
    DESCRIBE(PointAtBStep, TutorialStepMaskedPointerBase);
};

class TutorialWindow : public test::UiTest {
protected:
    TutorialWindow() {
        // The fixture is constructed anew for each test, but the static makes the registration
        // happen once per process.
        [[maybe_unused]] static const bool registered =
            (RegisterTypes<TargetsUI, StepWindowUI, BothTargetsStep, PointAtBStep>(), true);
        AddContent("TargetsUI.json", R"({"Canvas": {"sortingOrder": 200}, "TargetsUI": {}, "children": [
            {"name": "A", "RectTransform": {"anchor": "BottomLeft", "position": [40, 40], "size": 60},
             "Image": {}, "Button": {}, "UniversalButton": {}},
            {"name": "B", "RectTransform": {"anchor": "TopRight", "position": [-40, -40], "size": 60},
             "Image": {}, "Button": {}, "UniversalButton": {}}]})");
        // Both masked steps receive this fragment through {0} below, so each has a Veil child of
        // its own and its "image" path finds that one.
        const char* veil = R"("children": [{"name": "Veil", "RectTransform": {"anchor": "Fill"},
            "Image": {"color": "#00000000", "material": "Materials/MaskedVeil", "hitTarget": false}}])";
        AddContent(
            "StepWindowUI.json",
            fmt::format(R"({{"Canvas": {{"sortingOrder": 400}}, "StepWindowUI": {{"steps": ["Words", "Both", "Point"]}},
            "children": [
              {{"name": "Words", "TutorialStepText": {{"id": "words"}}}},
              {{"name": "Both", "BothTargetsStep": {{"id": "both", "image": "Veil"}}, {0}}},
              {{"name": "Point", "PointAtBStep": {{"id": "point", "image": "Veil", "arrowTemplate": "Widgets/Tutorial/Arrow"}},
               {0}}}]}})",
                        veil));
    }

    void SetUp() override {
        UiTest::SetUp();
        // The manager is ready before any step is shown, since a test looks for the step's start
        // among the analytics lines in the log.
        const services::AnalyticsDestinations offline{"", "", services::CreateLocalAttributionService(),
                                                      services::CreateLocalSocialEventsService()};
        Await(session::GameSession::AddManager<services::AnalyticsManager>(offline).Initialize());
        Open<TargetsUI>();
        // The name is captured by value: the loop variable is gone when a button is pressed, while
        // the literal that it points to lives on.
        for (const char* name : {"A", "B"})
            TargetNamed(name)->GetComponent<ui::UniversalButton>()->SetCallback([this, name] { _pressed += name; });
        _window = Open<StepWindowUI>(std::make_shared<TutorialUIModel>("tut"));
    }

    static Vec2 CenterOf(const Handle<SceneObject>& object) { return RectTransform::Of(*object).ScreenRect().Center(); }
    // The content gives the targets no Canvas, so a live handle here means that a step has lifted
    // the target and an empty one that it lies in its own screen.
    static Handle<Canvas> LiftOf(const std::string_view name) { return TargetNamed(name)->GetComponent<Canvas>(); }
    // Reads the whole log of the test, so lines of earlier steps are counted too; check it before
    // a second step is shown if one line is expected.
    std::vector<std::string> StepsStarted() const {
        std::vector<std::string> lines;
        for (const std::string& line : _log.Infos())
            if (line.starts_with("[analytics] tutorial_step_start"))
                lines.push_back(line);
        return lines;
    }

    Handle<StepWindowUI> _window;
    std::string _pressed;
};

TEST_F(TutorialWindow, WordsLetTapsThroughAndAVeilLetsOnlyItsLiftedTargetsAnswer) {
    _window->ShowStep(0);
    Tap(CenterOf(TargetNamed("A")));
    EXPECT_EQ(_pressed, "A");
    ASSERT_EQ(StepsStarted().size(), 1u);
    EXPECT_THAT(StepsStarted().front(), testing::HasSubstr("tut.words"));
    _window->HideStep(0);

    _window->ShowStep(1);
    StepSeconds(1.5f);
    for (const char* name : {"A", "B"}) {
        ASSERT_TRUE(LiftOf(name)) << name;
        EXPECT_TRUE(LiftOf(name)->OverrideSorting());
        EXPECT_EQ(LiftOf(name)->SortingOrder(), _window->SortingOrder() + 1);
    }
    const auto* both = _window->Steps()[1].As<TutorStepMaskedBase>().Get();
    // Center() is a fraction of the screen and has to be scaled to pixels first. Of the two
    // targets given, the hole stands on the first, A.
    const Vec2 hole = both->Center() * GetScreen().Size();
    EXPECT_NEAR(glm::distance(hole, CenterOf(TargetNamed("A"))), 0, 1);
    // A is in the bottom left corner and B in the top right one, so the middle lies over neither:
    // this tap must add no letter, and "A" becomes "AB" through B alone.
    Tap(GetScreen().Size() * 0.5f);
    Tap(CenterOf(TargetNamed("B")));
    EXPECT_EQ(_pressed, "AB");

    // Hidden, the veil goes and the targets sink back; the screen answers everywhere again.
    _window->HideStep(1);
    Step();
    EXPECT_FALSE(LiftOf("A") || LiftOf("B"));
    Tap(CenterOf(TargetNamed("A")));
    EXPECT_EQ(_pressed, "ABA");
}

TEST_F(TutorialWindow, AnArrowWaitsItsDelayAndAStepHiddenBeforeThenLeavesNone) {
    const auto arrowOf = [this] { return _window->Steps()[2].As<TutorialStepMaskedPointerBase>()->Arrow(); };
    _window->ShowStep(2);
    // The delay is 0.25 seconds: at 0.2 there is no arrow yet, and at 0.3 it must have come.
    StepSeconds(0.2f);
    EXPECT_FALSE(arrowOf());
    StepSeconds(0.1f);
    ASSERT_TRUE(arrowOf());
    // It stands just above the middle of its target.
    const Rect arrow = RectTransform::Of(*arrowOf()).ScreenRect();
    EXPECT_NEAR(arrow.Center().x, CenterOf(TargetNamed("B")).x, 2);
    EXPECT_GT(arrow.Center().y, CenterOf(TargetNamed("B")).y);
    // Above the lifted target, so that an arrow turned to point across it is not hidden under it.
    ASSERT_TRUE(LiftOf("B"));
    const Handle<Canvas> arrowCanvas = arrowOf()->GetComponent<Canvas>();
    ASSERT_TRUE(arrowCanvas);
    EXPECT_TRUE(arrowCanvas->OverrideSorting());
    EXPECT_GT(arrowCanvas->SortingOrder(), LiftOf("B")->SortingOrder());

    _window->HideStep(2);
    _window->ShowStep(2);
    // Hidden after 0.1 seconds, the step has its arrow still pending. The 0.5 seconds that follow
    // carry time well past the 0.25 at which it would have appeared.
    StepSeconds(0.1f);
    _window->HideStep(2);
    StepSeconds(0.5f);
    EXPECT_FALSE(arrowOf());
    // Inactive objects are searched as well, so an arrow that was merely switched off would fail
    // here.
    EXPECT_TRUE(_window->Owner().FindBelow("Point")->GetComponentsInChildren<TutorialArrow>(Inactive::Include).empty());
}

TEST_F(TutorialWindow, ClosingTheWindowPutsEveryTargetBack) {
    _window->ShowStep(1);
    StepSeconds(1.5f);
    ASSERT_TRUE(LiftOf("A"));
    // The step is not hidden first, so closing alone has to take the lifts off the targets, which
    // belong to another screen and outlive this window.
    _window->CloseUI();
    Step(2);
    EXPECT_FALSE(LiftOf("A") || LiftOf("B"));
    Tap(CenterOf(TargetNamed("B")));
    EXPECT_EQ(_pressed, "B");
}

} // namespace
} // namespace ember::tutorial
