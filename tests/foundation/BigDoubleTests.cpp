/*
 * Pins down the arithmetic, ordering, conversion, printing and parsing of a number kept as a
 * mantissa and a decimal exponent, which reaches far beyond the range of double. Exact checks
 * compare against values built without normalisation, while roots, powers and series are compared
 * with a relative tolerance. Several tables run each value through a whole family of operations,
 * so a new case needs an expectation for every column. Many expectations fix edge behaviour that
 * callers may rely on, such as the direction of rounding or what infinity converts to.
 */
#include "foundation/BigDouble.h"

#include "base/JsonValue.h"
#include "foundation/BigMath.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ember::inline foundation {

// The test library finds this by argument-dependent lookup, so it has to stay in the namespace of
// BigDouble and outside the unnamed one. Failures then show both parts of the number instead of
// shortened text.
static void PrintTo(BigDouble value, std::ostream* out) {
    *out << testing::PrintToString(value.Mantissa()) << 'e' << value.Exponent();
}

namespace {

// Keeps both parts just as given, so expectations are not changed by the normalisation under test.
constexpr auto Raw = BigDouble::FromMantissaExponentNoNormalize;

TEST(BigDouble, SumsAreRoundedAtTheFourteenthDecimal) {
    // Plain doubles would give 0.30000000000000004 here. The rounding also decides what is lost: 1
    // added to 1e17 vanishes, while 1 added to 1e14 is just the fourteenth decimal and stays.
    EXPECT_EQ(BigDouble(0.1) + 0.2, Raw(3, -1));
    EXPECT_EQ(BigDouble(1e17) + 1, Raw(1, 17));
    EXPECT_EQ(BigDouble(1, 400) + 1, Raw(1, 400));
    EXPECT_EQ(BigDouble(1e14) + 1, Raw(1.00000000000001, 14));
    EXPECT_EQ(BigDouble(123) - 123, BigDouble::Zero);
    // Adding zero hands back the other operand untouched, even when it is not normalised.
    EXPECT_EQ(BigDouble::Zero + Raw(250, 1), Raw(250, 1));
    // Quotients do not get this rounding: 7 / 7 ends a little below 1, so a quotient should not be
    // tested for equality with a whole number.
    EXPECT_LT(BigDouble(7) / 7, 1);
}

TEST(BigDouble, IsOrderedFromInfinityToInfinity) {
    const BigDouble ascending[] = {
        BigDouble::NegativeInfinity, {-5, 400}, -5000, -500, -0.5,     0,
        BigDouble::Epsilon,          2,         3,     10,   {1, 400}, BigDouble::PositiveInfinity};
    for (const BigDouble& a : ascending) {
        for (const BigDouble& b : ascending) {
            // The array is sorted, so the order of the addresses is the expected order of the
            // values, and all 144 pairs are covered.
            EXPECT_EQ(a < b, &a < &b);
            EXPECT_EQ(a >= b, &a >= &b);
            EXPECT_EQ(a == b, &a == &b);
        }
        // The operators treat NaN as unordered, but CompareTo needs a total order and puts it
        // below everything, negative infinity included.
        EXPECT_FALSE(a <= BigDouble::NaN || a >= BigDouble::NaN || a == BigDouble::NaN);
        EXPECT_GT(a.CompareTo(BigDouble::NaN), 0);
        EXPECT_TRUE(BigDouble::Min(a, BigDouble::NaN).IsNaN());
    }
    // The tolerance is relative: 1 is within a hundredth of 1001, though far more than 0.01
    // itself. Infinity needs care, since a tolerance scaled by it would accept any number.
    EXPECT_TRUE(BigDouble(1000).Equals(1001, 0.01));
    EXPECT_FALSE(BigDouble(1000).Equals(BigDouble::PositiveInfinity, 0.01));
}

TEST(BigDouble, WholeNumbersSurviveTheRoundTrip) {
    // The range crosses a million, where the exponent changes from 5 to 6. The cast drops
    // decimals, so a product that came out slightly below the whole number would lose 1.
    for (int64_t n = 799'000; n < 1'100'000; ++n)
        ASSERT_EQ(static_cast<int64_t>(BigDouble(n)), n);
    // Runs through 1, 4, 13, 40 and so on up to 14 digits. For negative numbers Floor is the risk,
    // since an error just below the whole number would take it one further down.
    for (int64_t n = 1; n < 100'000'000'000'000; n = n * 3 + 1)
        ASSERT_EQ(static_cast<int64_t>(BigDouble(-n).Floor()), -n);
}

TEST(BigDouble, ConversionsSaturate) {
    EXPECT_EQ(Raw(-1, 309).ToDouble(), -INFINITY);
    // 5e-325 is under the smallest double and becomes 0, while the smallest double itself must
    // survive, sign included.
    EXPECT_EQ(Raw(5, -325).ToDouble(), 0);
    EXPECT_EQ(BigDouble(-5e-324).ToDouble(), -5e-324);
    EXPECT_EQ(static_cast<int>(BigDouble(1e12)), INT32_MAX);
    EXPECT_EQ(static_cast<int>(BigDouble(-2.7)), -2);
    // Finite values stop at the nearest limit, but positive infinity converts to the lowest int
    // and NaN to 0.
    EXPECT_EQ(static_cast<int>(BigDouble::PositiveInfinity), INT32_MIN);
    EXPECT_EQ(static_cast<int>(BigDouble::NaN), 0);
}

TEST(BigDouble, Rounds) {
    // Halves go to the even neighbour by default, so 2.5 gives 2 and 3.5 gives 4. At 1.5e20 there
    // are no decimals left to round and the value must come back unchanged.
    const struct {
        BigDouble value, floor, ceiling, round, truncate;
    } cases[] = {{-0.05, -1, 0, 0, 0}, {0.05, 0, 1, 0, 0}, {-0.7, -1, 0, -1, 0},
                 {2.5, 2, 3, 2, 2},    {3.5, 3, 4, 4, 3},  {1.5e20, 1.5e20, 1.5e20, 1.5e20, 1.5e20}};
    for (const auto& [value, floor, ceiling, round, truncate] : cases) {
        EXPECT_EQ(value.Floor(), floor);
        EXPECT_EQ(value.Ceiling(), ceiling);
        EXPECT_EQ(value.Round(), round);
        EXPECT_EQ(value.Truncate(), truncate);
    }
    EXPECT_EQ(BigDouble(2.5).Round(MidpointRounding::AwayFromZero), 3);
}

TEST(BigDouble, NaNAndInfinityPassThroughArithmetic) {
    EXPECT_TRUE((BigDouble::NaN * BigDouble::NaN / 0.001 + 1).Pow(3).Cbrt().Sqrt().IsNaN());
    EXPECT_TRUE((BigDouble::Zero / 0).IsNaN());
    EXPECT_TRUE((BigDouble(500) / 0).IsPositiveInfinity());
    // An odd power keeps the sign of negative infinity. Below, a fractional power of a negative
    // number has no real result and gives NaN.
    EXPECT_TRUE(BigDouble::NegativeInfinity.Pow(3).IsNegativeInfinity());
    EXPECT_EQ(BigDouble::PositiveInfinity.Pow(-1), 0);
    EXPECT_TRUE(BigDouble(-8).Pow(0.5).IsNaN());
}

TEST(BigDouble, PowersRootsAndSeries) {
    // Results beyond double, such as 2 to the 2000th, are written as mantissa and exponent. The
    // series take the number owned last: with one owned, prices from 10 that double cost 20 + 40 +
    // 80 = 140, and 150 buys 3. With two owned, steps of 5 cost 20 + 25 + 30 = 75, so 80 buys 3.
    const std::pair<BigDouble, BigDouble> cases[] = {
        {BigDouble(-50).Pow(2), 2500},
        {BigDouble(2).Pow(2000), {1.1481306952742545, 602}},
        {BigDouble(-2).Pow(2001), {-2.296261390548509, 602}},
        {BigDouble(400).Pow(1.5), 8000},
        {BigDouble(0.001).Sqrt(), std::sqrt(0.001)},
        {BigDouble(0.1).Cbrt(), std::cbrt(0.1)},
        {BigDouble(-27000).Cbrt(), -30},
        {BigDouble(20).Factorial(), 2432902008176640000.0},
        {BigDouble(0.5).Tanh(), std::tanh(0.5)},
        {BigDouble(2).Asinh(), std::asinh(2)},
        {BigDouble(2).Acosh(), std::acosh(2)},
        {BigDouble(0.5).Atanh(), std::atanh(0.5)},
        {BigDouble(1024).Log2(), 10},
        {BigDouble(81).Log(3), 4},
        {BigMath::SumGeometricSeries(3, 10, 2, 1), 140},
        {BigMath::AffordGeometricSeries(150, 10, 2, 1), 3},
        {BigMath::SumArithmeticSeries(3, 10, 5, 2), 75},
        {BigMath::AffordArithmeticSeries(80, 10, 5, 2), 3},
        {BigMath::EfficiencyOfPurchase(100, 10, 5), 30},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_TRUE(actual.Equals(expected, 1e-9)) << actual.ToString("G") << " is not " << expected.ToString("G");
}

TEST(BigDouble, PrintsInEveryFormat) {
    // The columns of each case follow this order. The empty format cuts downwards instead of
    // rounding, so 999999 is 999.99K and -1234567 is -1.24M. E formats round the mantissa without
    // carrying into the exponent, hence 10.00E+5. Letter pairs begin with aa at 1e15 and rise by
    // three digits each, which puts zz, the 676th, at 1e2040.
    const char* formats[] = {"", "E", "E2", "F2", "G", "G3"};
    const struct {
        BigDouble value;
        std::string texts[6];
    } cases[] = {
        {0, {"0", "0E+0", "0.00E+0", "0.00", "0", "0"}},
        {999, {"999", "9.99E+2", "9.99E+2", "999.00", "999", "999"}},
        {1234, {"1.23K", "1.234E+3", "1.23E+3", "1234.00", "1234", "1.23E+03"}},
        {999999, {"999.99K", "9.99999E+5", "10.00E+5", "999999.00", "999999", "1E+06"}},
        {-1234567, {"-1.24M", "-1.234567E+6", "-1.23E+6", "-1234567.00", "-1234567", "-1.23E+06"}},
        {1e15, {"1aa", "1E+15", "1.000E+15", "1000000000000000.00", "1E+15", "1E+15"}},
        {-1.5e20, {"-150ab", "-1.5E+20", "-1.50E+20", "-150000000000000000000.00", "-1.5E+20", "-1.5E+20"}},
        {{9.99, 2042},
         {"999zz", "9.99E+2042", "9.99E+2042", "999" + std::string(2040, '0') + ".00", "9.99E+2042", "9.99E+2042"}},
        {0.001234, {"0.001234", "1.234E-3", "1.23E-3", "0.00", "0.001234", "0.00123"}},
        {2.5e-7, {"2.5E-7", "2.5E-7", "2.50E-7", "0.00", "2.5E-7", "2.5E-7"}},
    };
    for (const auto& [value, texts] : cases)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(value.ToString(formats[i]), texts[i]);

    // One step past 999zz there is no suffix left, so the default format turns to an exponent.
    EXPECT_EQ(BigDouble(1, 2043).ToString(), "1E+2043");
    EXPECT_EQ(BigDouble(9.999999999999999, 3).ToString("E"), "10E+3");
    // A mantissa that rounds up to ten in print has one more digit before the point.
    EXPECT_EQ(BigDouble(9.999999999999999, 20).ToString("F0"), "1" + std::string(21, '0'));
    EXPECT_EQ(BigDouble::NegativeInfinity.ToString("E"), "-Infinity");
    // Infinity is tried as well, because the format has to be checked before the short way out for
    // special values.
    for (const char* format : {"f2", "F123", "Fx", "7", "D"}) {
        EXPECT_THROW(BigDouble::One.ToString(format), ArgumentError) << format;
        EXPECT_THROW(BigDouble::PositiveInfinity.ToString(format), ArgumentError) << format;
    }
    // A malformed format is named whole in the message, which a NUL character would cut short.
    EXPECT_THAT([] { BigDouble::One.ToString("F123"); },
                testing::ThrowsMessage<ArgumentError>("Unknown string format 'F123'"));
    EXPECT_THAT([] { BigDouble::One.ToString("D"); },
                testing::ThrowsMessage<ArgumentError>("Unknown string format 'D'"));
    // A format taken from a fixed-size buffer ends at its first NUL.
    EXPECT_EQ(BigDouble(1234).ToString(std::string_view("F1\0\0", 4)), "1234.0");
    // Fixed notation would need more memory than there is.
    EXPECT_THROW(BigDouble(1, 400'000'000'000).ToString("F2"), OutOfRangeError);
    // The same value prints in G because an exponent takes no room for the zeros.
    EXPECT_EQ(BigDouble(1, 400'000'000'000).ToString("G"), "1E+400000000000");
}

TEST(BigDouble, PrintsWholeAmountsExactly) {
    for (int n = 0; n < 1000; ++n)
        ASSERT_EQ(BigDouble(n).ToString(), std::to_string(n));
}

TEST(BigDouble, IsReadFromTextAndContent) {
    // The mantissa is normalised on reading, a second exponent is ignored, and spaces and
    // thousands separators are accepted around and within a plain number.
    EXPECT_EQ(BigDouble::Parse("15e+400"), Raw(1.5, 401));
    EXPECT_EQ(BigDouble::Parse("2e3e9"), 2000);
    EXPECT_EQ(BigDouble::Parse(" 1,234.5E2 "), 123450);
    EXPECT_TRUE(BigDouble::Parse("NaN").IsNaN());
    // 1E400 fails although 15e+400 is read: exponents beyond double need the small e. NaN must
    // stand without spaces.
    for (const char* text : {"", "1e", "1e1.5", "wood", " NaN", "1E400"})
        EXPECT_THROW(BigDouble::Parse(text), Error) << text;

    BigDouble value;
    // The same variable is read twice, so the second read has to replace the first value. Content
    // of the wrong kind is reported by false and not by an exception.
    EXPECT_TRUE(value.ReadContent(JsonValue::Parse("250")) && value == 250);
    EXPECT_TRUE(value.ReadContent(JsonValue::Parse(R"("2e500")")) && value == Raw(2, 500));
    EXPECT_FALSE(value.ReadContent(JsonValue::Parse("{}")));
}

} // namespace
} // namespace ember::inline foundation
