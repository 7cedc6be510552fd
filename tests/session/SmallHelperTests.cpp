/*
 * Pins the rounding and boundary rules of number shortening, angle wrapping and integer ranges.
 */
#include "session/NumbersHelper.h"
#include "session/RangeData.h"

#include <gtest/gtest.h>

namespace ember::session {
namespace {

TEST(NumbersHelper, ShortensByCuttingAndTurnsAnglesOnce) {
    const std::pair<int, const char*> cases[] = {{9999, "9999"},   {10000, "10K"},   {10099, "10K"},
                                                 {10100, "10.1K"}, {12399, "12.3K"}, {-20000, "-20000"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(NumbersHelper::ShortenNumber(number), text);

    EXPECT_EQ(NumbersHelper::FormatAngle(-30), 330);
    EXPECT_EQ(NumbersHelper::FormatAngle(360), 360);
    // Only one turn is taken off: 800 - 360 = 440, not 80.
    EXPECT_EQ(NumbersHelper::FormatAngle(800), 440);
}

TEST(RangeData, IncludesItsEndsButTouchingIsNotIntersecting) {
    const RangeData range(10, 20);
    EXPECT_TRUE(range.IsInRange(10) && range.IsInRange(20) && range.ContainsRange(range));
    EXPECT_FALSE(range.IsInRange(21) || range.ContainsRange({9, 15}));
    EXPECT_EQ(range.GetIntersectionWithRange({20, 30}), std::nullopt);
    EXPECT_EQ(range.GetIntersectionWithRange({15, 30}), RangeData(15, 20));
    // The exact middle, 1767268802, leaves 66 when divided by 128. Single-precision numbers of
    // this size are 128 apart, so a remainder of 0 shows that the centre is computed in float.
    EXPECT_EQ(RangeData(1'767'268'801, 1'767'268'803).GetCenter() % 128, 0);
}

} // namespace
} // namespace ember::session
