/*
 * Checks scalar maths, comparisons, plane geometry, frustum padding and the second-order springs.
 * Most tests are tables of inputs and expected results, chosen around ties, zero lengths, overflow
 * and values that are not numbers. The spring tests feed a target and a time step to an object
 * that keeps its state between updates, so their results depend on the whole run of frames. They
 * cover precise and non-precise stepping, which differ in the first frame and in how they bear
 * long steps.
 */
#include "foundation/BigDouble.h"
#include "foundation/GeometryUtils.h"
#include "foundation/MathUtils.h"
#include "foundation/SecondOrderDynamics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace ember {
namespace {

using namespace MathExtensions;

TEST(Scalars, RoundWrapAndCount) {
    // Halves round away from zero, NaN becomes 0 and values beyond int stop at its limits. Digits
    // leaves out the sign. Repeat must handle INT32_MIN with -1 apart, since the plain remainder
    // overflows. PingPong(5, 3) climbs to 3 and comes back to 1. 12 lies midway between 8 and 16
    // and goes up, and 1 << 30 is the largest power of two an int holds.
    // RoundToNearestIntMultipleValue goes downward: 19 gives 10 and -1 gives -10.
    const std::pair<int, int> cases[] = {
        {Round(2.5f), 3},
        {Round(-2.5f), -3},
        {Round(NAN), 0},
        {Round(INFINITY), INT32_MAX},
        {Ceil(-INFINITY), INT32_MIN},
        {Floor(-1e20f), INT32_MIN},
        {Digits(0), 1},
        {Digits(10), 2},
        {Digits(INT64_MIN), 19},
        {MathUtils::Repeat(-1, 3), 2},
        {MathUtils::Repeat(7, 0), 7},
        {MathUtils::Repeat(INT32_MIN, -1), 0},
        {PingPong(5, 3), 1},
        {PingPong(-1, 3), 1},
        {ToClosestPoT(11), 8},
        {ToClosestPoT(12), 16},
        {ToClosestPoT(INT32_MAX), 1 << 30},
        {MathUtils::RoundToNearestIntMultipleValue(19, 10), 10},
        {MathUtils::RoundToNearestIntMultipleValue(-1, 10), -10},
    };
    // The entry is taken by reference because its address gives the case number in the message.
    for (const auto& entry : cases)
        EXPECT_EQ(entry.first, entry.second) << "case " << &entry - cases;

    EXPECT_EQ(PingPong(5.f, 3.f), 1);
    EXPECT_EQ(PingPong(5.f, 0.f), 0);
    // 11 is a quarter of the way from 10 to 14, and 3 * 0.0625 - 2 * 0.015625 is 0.15625, which a
    // float holds exactly.
    EXPECT_EQ(MathUtils::SmoothStep(10, 14, 11), 0.15625f);
    EXPECT_NEAR(MathUtils::FastInvSqrt(25), 0.2f, 0.00014f);
    // With a step of 2, 5 is 2.5 steps and goes to 2, while 7 is 3.5 steps and goes to 4: ties go
    // to the even step here, unlike in Round.
    EXPECT_EQ(VectorUtils::Snap({5, 7, -1.2f}, 2), Vec3(4, 8, -2));
}

TEST(Scalars, CompareByOperatorAndSetOnlyChanges) {
    using enum CompareOperatorType;
    // All conditions must hold together: at least 1, below 4 and not 2, which leaves 1 and 3.
    const std::map<CompareOperatorType, int> range{{GreaterOrEqual, 1}, {Less, 4}, {NotEqual, 2}};
    for (int value = 0; value < 6; ++value)
        EXPECT_EQ(MathUtils::IsValueInRange(value, range), value == 1 || value == 3);
    EXPECT_THROW(MathUtils::CompareValuesByOperator(1, CompareOperatorType{6}, 1), ArgumentError);

    // The order is the values' own CompareTo, in which NaN stands below every number; equality is their own too.
    using MathUtils::CompareValuesByOperator;
    EXPECT_TRUE(CompareValuesByOperator(NAN, Less, -INFINITY));
    EXPECT_TRUE(CompareValuesByOperator(NAN, GreaterOrEqual, NAN) && CompareValuesByOperator(NAN, Equal, NAN));
    EXPECT_TRUE(CompareValuesByOperator(BigDouble(5), Greater, BigDouble::NaN));
    // BigDouble's NaN is not equal to itself, whereas the float NaN above is.
    EXPECT_TRUE(CompareValuesByOperator(BigDouble::NaN, NotEqual, BigDouble::NaN));

    float value = 1000;
    // A float can tell 1000.0005 from 1000, but the change is within the tolerance, so it does not
    // count. A change of 0.01 does.
    EXPECT_FALSE(ValueUtils::TrySet(value, 1000.0005f));
    EXPECT_TRUE(ValueUtils::TrySet(value, 1000.01f) && value == 1000.01f);
}

TEST(Geometry, SegmentsMeet) {
    // Each segment is tried against the one from (0, 0) to (4, 0). Touching at an end counts as
    // meeting. Where two segments overlap along a line, the middle of the shared part is given: 6
    // to 2 shares 2 to 4, hence 3. A segment of no length meets only if its point lies on the
    // other.
    const struct {
        Vec2 start, end;
        std::optional<Vec2> point;
    } cases[] = {
        {{1, -1}, {3, 1}, Vec2(2, 0)}, {{4, 0}, {4, 5}, Vec2(4, 0)}, {{6, 0}, {2, 0}, Vec2(3, 0)},
        {{1, 0}, {1, 0}, Vec2(1, 0)},  {{5, -1}, {5, 1}, {}},        {{0, 1}, {4, 1}, {}},
        {{5, 0}, {6, 0}, {}},          {{1, 1}, {1, 1}, {}},
    };
    for (const auto& [start, end, point] : cases) {
        EXPECT_EQ(LineUtil::IntersectLineSegments2D({0, 0}, {4, 0}, start, end), point);
        // Swapping the segments must not change the point, not even for the overlapping and
        // zero-length cases.
        EXPECT_EQ(LineUtil::IntersectLineSegments2D(start, end, {0, 0}, {4, 0}), point);
    }

    const Rect rect{0, 0, 4, 4};
    // The path enters the rectangle at (0, 3) and leaves it at (1, 4); the result is where it
    // leaves.
    EXPECT_EQ(GeometryUtils::RayToRectIntersection({-1, 2}, {3, 6}, rect), Vec2(1, 4));
    EXPECT_EQ(GeometryUtils::RayToRectIntersection({2, 4}, {6, 4}, rect), Vec2(4, 4));
    // Both points lie inside and no side is crossed between them, so the path is not extended
    // beyond its second point.
    EXPECT_EQ(GeometryUtils::RayToRectIntersection({1, 1}, {3, 3}, rect), std::nullopt);
}

TEST(Geometry, DistancesAreSquared) {
    // The nearest point is the end (4, 0), and 3 * 3 + 4 * 4 is 25, with no root taken.
    EXPECT_EQ(MathUtils::DistanceToSegment<Vec2>({7, 4}, {0, 0}, {4, 0}), 25);
    EXPECT_EQ(MathUtils::DistanceToSegment<Vec3>({0, 2, 0}, {}, {}), 4);
    EXPECT_EQ(MathUtils::DistanceToBounds({-3, 1}, {0, 0}, {2, 2}), 9);
    // The point lies behind the ray's start, so the start itself is the nearest.
    EXPECT_EQ(MathUtils::GetNearestPointOnRay({-3, 1}, {1, 0}, {1, 0}), Vec2(1, 0));
}

TEST(Geometry, PaddingTurnsOnlyTheFourSides) {
    std::array<Plane, 6> planes;
    // All six planes begin alike, so any difference afterwards comes from the padding. At 90
    // degrees each of the first four turns fully to its side, while the last two must stay as they
    // are.
    planes.fill({Axis::Forward, 2});
    BoundsUtils::AddPaddingToFrustum(planes, {90, 90});
    const Vec3 expected[] = {Axis::Right, -Axis::Right, -Axis::Up, Axis::Up, Axis::Forward, Axis::Forward};
    for (int i = 0; i < 6; ++i)
        EXPECT_LT(glm::distance(planes[i].normal, expected[i]), 1e-5f) << i;
}

TEST(Springs, SettleOnAStillTarget) {
    for (const float damping : {0.3f, 1.f, 2.f}) {
        // The step of 30 is tried only without precise stepping, because precise stepping swings
        // at steps that long.
        for (const auto& [step, precise] :
             {std::pair{1.f / 120, true}, {0.1f, true}, {1.f / 120, false}, {30, false}}) {
            SecondOrderDynamics::S spring({2, damping, 0}, 0, precise);
            float value = 0;
            for (int frame = 0; frame < 1000; ++frame)
                value = spring.Update(10, step);
            EXPECT_NEAR(value, 10, 0.01f) << damping << " " << step << " " << precise;
        }
    }
}

// Ten steps after a target that moves by 0.37 a step, from rest at 0. The values were worked out apart, in float
// arithmetic in the order of the steps' formulas (the hyperbolic cosine alone in double): they hold to the last bit.
TEST(Springs, StepInFloatArithmeticToTheLastBit) {
    // The expected values are hexadecimal literals, which state a float exactly. Any reordering of
    // the arithmetic in the stepping code can therefore fail this test, even if it is equal on
    // paper.
    const struct {
        SecondOrderDynamics::Settings settings;
        float step;
        bool precise;
        float value;
    } cases[] = {
        {{0.5f, 0.5f, -1}, 1.f / 60, true, -0x1.2bb6ap-2f},   // slow for the step: clamped
        {{0.5f, 0.5f, -1}, 1.f / 30, false, -0x1.77ec2ap-5f}, // the same, lagging
        {{0.5f, 0.2f, -1}, 0.1f, true, 0x1.c5809ep+1f},       // fast: poles matched with a cosine
        {{0.5f, 0.2f, -1}, 0.1f, false, 0x1.c0e086p+1f},
        {{2, 1.5f, 0.5f}, 0.25f, false, 0x1.f1c282p+1f}, // overdamped: a hyperbolic cosine
    };
    for (const auto& [settings, step, precise, expected] : cases) {
        SecondOrderDynamics::S spring(settings, 0, precise);
        SecondOrderDynamics::V2 pair(settings, {}, precise);
        float value = 0;
        Vec2 values;
        for (int frame = 0; frame < 10; ++frame) {
            value = spring.Update(1 + 0.37f * static_cast<float>(frame), step);
            values = pair.Update(Vec2(1 + 0.37f * static_cast<float>(frame)), step);
        }
        EXPECT_EQ(value, expected) << settings.Z << " " << step << " " << precise;
        EXPECT_EQ(values, Vec2(expected)) << "each component steps alone";
    }
}

// Over a long step the decay reaches 0 while the hyperbolic cosine grows: past a swing of about 89 it leaves the
// float range, past about 710 the double range too, where their product would make the value not a number.
// (Precise stepping swings at such steps, but stays finite.)
TEST(Springs, AnOverdampedSpringStaysFiniteOverALongStep) {
    // Taking 10 as the frequency and 2 as the damping ratio, the swing is 2 * Pi * 10 * sqrt(3) *
    // step: about 109 for a step of 1 and 1088 for 10. The first is past the float limit and the
    // second past the double limit.
    for (const float step : {1.f, 10.f}) {
        for (const bool precise : {true, false}) {
            SecondOrderDynamics::S spring({10, 2, 0}, 0, precise);
            float value = 0;
            for (int frame = 0; frame < 4; ++frame) {
                value = spring.Update(1, step);
                ASSERT_TRUE(std::isfinite(value)) << step << " " << frame << " " << precise;
            }
            if (!precise)
                EXPECT_NEAR(value, 1, 0.01f) << step;
        }
    }
}

TEST(Springs, ARotationThatVanishesTurnsIntoTheIdentity) {
    // Quat takes w first. 1e-30 squared is too small for a float and becomes 0, so such a rotation
    // has no usable length and must not be divided by it. The others are scaled to length 1.
    const struct {
        Quat current, expected;
    } cases[] = {
        {Quat(0, 0, 0, 0), Quat(1, 0, 0, 0)},
        {Quat(1e-30f, 0, 1e-30f, 0), Quat(1, 0, 0, 0)},
        {Quat(2, 0, 0, 0), Quat(1, 0, 0, 0)},
        {Quat(0, 0, 3, 0), Quat(0, 0, 1, 0)},
    };
    for (const auto& [current, expected] : cases)
        EXPECT_EQ(SecondOrderDynamics::RotationSpace::Apply(current, {}, 1), expected) << current.w << " " << current.y;
}

TEST(Springs, OnlyPreciseSteppingMovesInTheFirstFrame) {
    SecondOrderDynamics::V2 precise({1, 1, 0}, {}, true), lagging({1, 1, 0}, {}, false), undamped({1, 0, 0}, {}, true);
    // Precise stepping updates the velocity first and moves by it at once: the acceleration 4 * Pi
    // * Pi times the step twice. The other kind moves by the old velocity, which is still 0.
    EXPECT_NEAR(precise.Update({1, 0}, 0.01f).x, 4 * Pi * Pi * 0.01f * 0.01f, 1e-6f);
    EXPECT_EQ(lagging.Update({1, 0}, 0.01f), Vec2());
    // No damping and no elapsed time must still give a plain zero and not NaN.
    EXPECT_EQ(undamped.Update({1, 0}, 0), Vec2());
}

TEST(Springs, TurnTheShortWay) {
    SecondOrderDynamics::A heading({1, 1, 0}, -10, true);
    SecondOrderDynamics::Q rotation({1, 1, 0}, FromEuler({0, 350, 0}), true);
    float angle = 0, yaw = 0;
    for (int frame = 0; frame < 200; ++frame) {
        angle = heading.Update(30, 0.02f);
        yaw = ToEuler(rotation.Update(FromEuler({0, 30, 0}), 0.02f)).y;
        // Checked in every frame: from 350 the short way to 30 passes through 0, so an angle
        // between 35 and 349 would mean a turn the long way round. The room up to 35 allows for
        // overshoot.
        ASSERT_TRUE((angle >= 350 || angle < 35) && (yaw >= 349 || yaw < 35)) << angle << " " << yaw;
    }
    EXPECT_NEAR(angle, 30, 0.01f);
    EXPECT_NEAR(yaw, 30, 4);
}

} // namespace
} // namespace ember
