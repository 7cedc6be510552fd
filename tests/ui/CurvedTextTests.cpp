/*
 * Compares the character quads of a bent label with those of a straight twin that has the same
 * text and size. ShowPair builds both, the helpers read corners, middles and tilts by character
 * index, and each test then changes the curve or the text and reads the quads again. With five
 * centred letters, index 2 is the middle one and serves as the point that a symmetric bend leaves
 * level.
 */
#include "engine/text/Text.h"
#include "support/CanvasTest.h"
#include "ui/widgets/CurvedText.h"

namespace ember::test {
namespace {

using namespace ui;

class CurvedTextTest : public CanvasTest {
protected:
    // The same word twice, straight and with `bend`.
    void ShowPair(std::string_view bend) {
        constexpr auto label = R"("RectTransform": {"size": [200, 60]}, "Text": {"text": "HHHHH", "align": "Center"})";
        // The bend is pasted in as one more member of the second object, so it may also close that
        // object and open another.
        Show(fmt::format(R"({{"name": "Straight", {0}}}, {{"name": "Bent", {0}, {1}}})", label, bend));
    }

    CanvasMesh::Corners Corners(std::string_view name, size_t index) { return Get<Text>(name).Quads()[index].corners; }
    Vec2 Middle(std::string_view name, size_t index) {
        return (Corners(name, index)[0] + Corners(name, index)[2]) / 2.f;
    }
    // Corners 0 and 3 are the ends of the bottom edge, from left to right, so the angle is in
    // radians and positive when the letter climbs.
    float Tilt(size_t index) {
        const Vec2 bottom = Corners("Bent", index)[3] - Corners("Bent", index)[0];
        return std::atan2(bottom.y, bottom.x);
    }
};

TEST_F(CurvedTextTest, CharactersAreCarriedWholeAlongTheCircleAndTheBendDoesNotAccumulate) {
    ShowPair(R"("TextCircleCurve": {"radius": 50})");
    TextCircleCurve& circle = Get<TextCircleCurve>("Bent");
    // Several frames at a radius of 50 come first: if a bend were laid over the one before, the
    // result at 100 would miss the circle computed below.
    Step(3);
    circle.SetRadius(100);
    Step(3);

    const Vec2 straight = Middle("Straight", 4);
    // The distance along the straight line becomes arc length. For a letter at x 40, y 0, the turn
    // is 40 / 100 = 0.4, and it lands at about (38.9, 7.9).
    const float turn = straight.x / 100;
    const Vec2 expected = Vec2(0, 100) + (100 - straight.y) * Vec2(std::sin(turn), -std::cos(turn));
    EXPECT_LT(glm::distance(Middle("Bent", 4), expected), 0.01f);
    EXPECT_NEAR(Tilt(4), turn, 1e-3f);
    EXPECT_LT(glm::distance(Middle("Bent", 2), Middle("Straight", 2)), 0.01f);

    circle.SetEnabled(false);
    EXPECT_EQ(Corners("Bent", 4), Corners("Straight", 4));
}

TEST_F(CurvedTextTest, AnUnsetRadiusArchesOverAQuarterCircleAndANewTextIsBentToo) {
    ShowPair(R"("TextCircleCurve": {"allowDeformation": true})");
    TextCircleCurve& circle = Get<TextCircleCurve>("Bent");
    // The label's width is taken as a quarter of the circumference, so the radius is width * 2 /
    // Pi. It comes out negative because the left end is subtracted by the right: a width of 100
    // gives about -63.7.
    EXPECT_NEAR(circle.Radius(), (Corners("Straight", 0)[0].x - Corners("Straight", 4)[2].x) * 2 / Pi, 0.01f);

    Get<Text>("Bent").SetText("HH");
    const CanvasMesh::Corners last = Corners("Bent", 1);
    // With deformation allowed the corners move separately: both top ones keep the same distance
    // from the centre, and the top edge grows longer than the bottom one.
    EXPECT_NEAR(glm::distance(last[1], circle.Center()), glm::distance(last[2], circle.Center()), 0.01f);
    EXPECT_GT(glm::distance(last[1], last[2]), glm::distance(last[0], last[3]) + 1);
}

TEST_F(CurvedTextTest, TheCentreCanBeWrittenBack) {
    ShowPair(R"("TextCircleCurve": {"pivot": [5, 7]})");
    TextCircleCurve& circle = Get<TextCircleCurve>("Bent");
    // Writing the centre has to work the radius and angle back out of a point, and the negative
    // radii check that the sign survives it.
    for (const auto [radius, angle] : {std::pair{80.f, 30.f}, {-80.f, 30.f}, {-80.f, -120.f}}) {
        circle.SetRadius(radius);
        circle.SetAngle(angle);
        circle.SetCenter(circle.Center());
        EXPECT_NEAR(circle.Radius(), radius, 1e-3f);
        EXPECT_NEAR(circle.Angle(), angle, 1e-3f);
    }
}

TEST_F(CurvedTextTest, TheDefaultCurveIsAHump) {
    ShowPair(R"("TextCurve": {})");
    Step(3);
    EXPECT_NEAR(Middle("Bent", 2).y - Middle("Straight", 2).y, 5, 0.01f);
    EXPECT_NEAR(Tilt(2), 0, 1e-3f);
    // The first letter climbs and the last descends by the same measure, on either side of a level
    // middle raised by 5.
    EXPECT_GT(Tilt(0), 0.02f);
    EXPECT_LT(Tilt(4), -0.02f);
}

TEST_F(CurvedTextTest, ALabelWithoutWidthIsLeftStraightRatherThanLostToADivisionByZero) {
    Show(R"({"name": "Straight", "RectTransform": {"size": [0, 60]}, "Text": {"text": "HH"}},
            {"name": "Bent", "RectTransform": {"size": [0, 60]}, "Text": {"text": "HH"}, "TextCurve": {}})");
    Step();
    ASSERT_FALSE(Get<Text>("Bent").Quads().empty());
    EXPECT_EQ(Corners("Bent", 1), Corners("Straight", 1));
}

TEST_F(CurvedTextTest, ACurveBendsItsLabelInEveryFrameAndACircleOnlyAfterAChange) {
    // The first brace ends Bent early and a third label, Round, is opened; the brace in ShowPair's
    // format closes that one.
    ShowPair(R"("TextCurve": {}}, {"name": "Round", "RectTransform": {"size": [200, 60]},
                "Text": {"text": "HHHHH"}, "TextCircleCurve": {"radius": 50})");
    Step(2);
    int curved = 0;
    int round = 0;
    Get<Text>("Bent").QuadsPlaced += [&](std::span<TextQuad>) { ++curved; };
    Get<Text>("Round").QuadsPlaced += [&](std::span<TextQuad>) { ++round; };
    Step(3);
    EXPECT_EQ(curved, 3);
    EXPECT_EQ(round, 0);
    // A pivot moved by less than a float's rounding is not written; one moved further bends anew.
    TextCircleCurve& circle = Get<TextCircleCurve>("Round");
    circle.SetRadius(circle.Radius());
    circle.SetPivot(circle.Pivot() + Vec2(1e-6f, 0));
    Step();
    EXPECT_EQ(round, 0);
    EXPECT_EQ(circle.Pivot(), Vec2(0));
    circle.SetPivot(Vec2(1e-4f, 0));
    Step();
    EXPECT_EQ(round, 1);
    // After all these frames the middle is still 5 higher, so bending anew in every frame starts
    // from the straight quads.
    EXPECT_NEAR(Middle("Bent", 2).y - Middle("Straight", 2).y, 5, 0.01f);
}

} // namespace
} // namespace ember::test
