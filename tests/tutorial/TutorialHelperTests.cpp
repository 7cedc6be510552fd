/*
 * Puts highlight frames on objects of a small prefab and checks how many exist and where they sit.
 * The fixture builds a root with children A and B, and the test then moves, waits on, doubles and
 * hides the frame through TutorialHelper, stepping after each change before it counts.
 */
#include "engine/canvas/Image.h"
#include "session/ResourcesHelper.h"
#include "support/UiTest.h"
#include "tutorial/TutorialHelper.h"
#include "ui/UIConstants.h"
#include "ui/widgets/HighlightFrameView.h"

namespace ember::tutorial {
namespace {

class Highlight : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddContent("Shown.json", R"({"Canvas": {}, "children": [{"name": "A"}, {"name": "B"}]})");
        _root = session::ResourcesHelper::InstantiatePrefab("Shown");
        Step();
    }
    size_t Frames() const { return _root->GetComponentsInChildren<ui::HighlightFrameView>().size(); }
    // Call this while the target is highlighted: neither child has an Image of its own, so without
    // a frame front() would read an empty list.
    Color RingOf(std::string_view target) const {
        return _root->FindBelow(target)->GetComponentsInChildren<Image>().front()->GetColor();
    }

    Handle<SceneObject> _root;
};

TEST_F(Highlight, TheTutorialsFrameTakesTheAdvisorsPlaceAndPulsesUntilHidden) {
    ui::HighlightFrameView::Initialize(ui::UIConstants::Instance().AdvisorHighlightFrame, _root->Find("A"));
    TutorialHelper::HighlightUIElement(_root->Find("B"), HighlightFrameType::Dark);
    Step();
    EXPECT_EQ(Frames(), 1u);
    EXPECT_TRUE(_root->FindBelow("B")->GetComponentInChildren<ui::HighlightFrameView>());
    // Kept to compare with the ring after the call without a frame type, which must differ.
    const Color dark = RingOf("B");

    // Past the pulse and its pause: it comes back rather than ending.
    StepSeconds(9);
    EXPECT_EQ(Frames(), 1u);

    const Handle<SceneObject> both[] = {_root->Find("A"), _root->Find("B")};
    TutorialHelper::HighlightUIElements(both);
    Step();
    EXPECT_EQ(Frames(), 2u);
    EXPECT_NE(RingOf("B"), dark);
    TutorialHelper::HideUIElementHighlight();
    Step();
    EXPECT_EQ(Frames(), 0u);
}

} // namespace
} // namespace ember::tutorial
