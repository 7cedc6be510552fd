#pragma once

#include "base/Describe.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace ember::inline base {
class JsonValue;
}

namespace ember::inline foundation {

enum class MidpointRounding { ToEven, AwayFromZero };

// The number of the economy: mantissa x 10^exponent, with the mantissa's size in [1, 10), so it outgrows a double.
// Sums are rounded at the 14th decimal of the larger mantissa (0.1 + 0.2 is exactly 0.3). Products are not rounded and
// division multiplies by the reciprocal, so 7 / 7 is just under 1. Saved cities depend on these results to the bit.
class BigDouble {
public:
    static constexpr int MaxSignificantDigits = 17;
    static constexpr int64_t ExpLimit = std::numeric_limits<int64_t>::max();
    static constexpr int64_t DoubleExpMax = 308;
    static constexpr int64_t DoubleExpMin = -324;
    static constexpr double Tolerance = 1e-18;

    static const BigDouble Zero, One, Two, NaN, PositiveInfinity, NegativeInfinity;
    // An amount below this counts as nothing.
    static const BigDouble Epsilon;

    constexpr BigDouble() = default;
    BigDouble(double value);
    BigDouble(double mantissa, int64_t exponent) : BigDouble(Normalize(mantissa, exponent)) {}

    static constexpr BigDouble FromMantissaExponentNoNormalize(double mantissa, int64_t exponent) {
        BigDouble value;
        value._mantissa = mantissa;
        value._exponent = exponent;
        return value;
    }

    // "12345", "1.5e400" or "NaN". Throws for anything else.
    static BigDouble Parse(std::string_view value);
    // Content writes a plain number, or a text for Parse.
    bool ReadContent(const JsonValue& json);

    double Mantissa() const { return _mantissa; }
    int64_t Exponent() const { return _exponent; }

    double ToDouble() const;
    explicit operator double() const { return ToDouble(); }
    explicit operator float() const { return static_cast<float>(ToDouble()); }
    // These truncate and saturate. NaN gives 0, and both infinities the smallest integer.
    explicit operator int32_t() const;
    explicit operator int64_t() const;

    // No format or "A" is the letter notation, which floors: 999.99K, 1.23M, 1aa. "E", "F" and "G" take a digit count.
    std::string ToString(std::string_view format = {}) const;

    bool IsNaN() const { return _mantissa != _mantissa; }
    bool IsPositiveInfinity() const { return _mantissa == std::numeric_limits<double>::infinity(); }
    bool IsNegativeInfinity() const { return _mantissa == -std::numeric_limits<double>::infinity(); }
    bool IsInfinity() const { return IsPositiveInfinity() || IsNegativeInfinity(); }
    // -1, 0 or 1; 0 for NaN.
    int Sign() const { return (_mantissa > 0) - (_mantissa < 0); }

    friend BigDouble operator+(BigDouble left, BigDouble right) { return Add(left, right); }
    friend BigDouble operator-(BigDouble left, BigDouble right) { return Add(left, -right); }
    friend BigDouble operator*(BigDouble left, BigDouble right) { return Multiply(left, right); }
    friend BigDouble operator/(BigDouble left, BigDouble right) { return Multiply(left, right.Reciprocate()); }
    BigDouble operator-() const { return FromMantissaExponentNoNormalize(-_mantissa, _exponent); }
    BigDouble& operator+=(BigDouble other) { return *this = *this + other; }
    BigDouble& operator-=(BigDouble other) { return *this = *this - other; }
    BigDouble& operator*=(BigDouble other) { return *this = *this * other; }
    BigDouble& operator/=(BigDouble other) { return *this = *this / other; }
    BigDouble& operator++() { return *this += One; }
    BigDouble& operator--() { return *this -= One; }

    // As with doubles, every comparison with NaN is false, apart from !=.
    friend bool operator==(BigDouble left, BigDouble right) { return AreEqual(left, right); }
    friend bool operator<(BigDouble left, BigDouble right) {
        return AreOrdered(left, right) && left.CompareTo(right) < 0;
    }
    friend bool operator<=(BigDouble left, BigDouble right) {
        return AreOrdered(left, right) && left.CompareTo(right) <= 0;
    }
    friend bool operator>(BigDouble left, BigDouble right) { return right < left; }
    friend bool operator>=(BigDouble left, BigDouble right) { return right <= left; }

    // A total order for sorting: NaN is below every number and equal to itself.
    int CompareTo(BigDouble other) const;
    // Equal within a tolerance relative to the larger of the two.
    bool Equals(BigDouble other, double tolerance) const;
    int32_t GetHashCode() const;

    // NaN if either is.
    static BigDouble Max(BigDouble left, BigDouble right);
    static BigDouble Min(BigDouble left, BigDouble right);

    BigDouble Abs() const;
    BigDouble Reciprocate() const;
    BigDouble Floor() const;
    BigDouble Ceiling() const;
    BigDouble Round(MidpointRounding rule = MidpointRounding::ToEven) const;
    BigDouble Truncate() const;

    double Log10() const;
    double AbsLog10() const { return Abs().Log10(); }
    double Ln() const;
    double Log2() const;
    double Log(double base) const;
    double Log(BigDouble base) const { return Log(base.ToDouble()); }

    static BigDouble Pow10(double power);
    static BigDouble Pow10(std::integral auto power) { return FromMantissaExponentNoNormalize(1, power); }
    BigDouble Pow(double power) const;
    BigDouble Pow(std::integral auto power) const { return PowInteger(power); }
    BigDouble Pow(BigDouble power) const { return Pow(power.ToDouble()); }
    BigDouble Sqr() const { return Pow(2); }
    BigDouble Sqrt() const;
    BigDouble Cbrt() const;
    BigDouble Exp() const;
    // Stirling's approximation.
    BigDouble Factorial() const;

    BigDouble Sinh() const;
    BigDouble Cosh() const;
    BigDouble Tanh() const;
    double Asinh() const;
    double Acosh() const;
    double Atanh() const;

private:
    static BigDouble Normalize(double mantissa, int64_t exponent);
    static BigDouble Add(BigDouble left, BigDouble right);
    static BigDouble Multiply(BigDouble left, BigDouble right);
    static bool AreEqual(BigDouble left, BigDouble right);
    static bool AreSameInfinity(BigDouble first, BigDouble second);
    static bool AreOrdered(BigDouble left, BigDouble right) { return !left.IsNaN() && !right.IsNaN(); }

    bool IsTen() const { return _exponent == 1 && _mantissa == 1; }
    bool HasNoFraction() const { return IsNaN() || _exponent >= MaxSignificantDigits; }
    BigDouble PowInteger(int64_t power) const;
    BigDouble PowInternal(double power) const;

    double _mantissa = 0;
    int64_t _exponent = 0;
    DESCRIBE(BigDouble, void, OmitZeros, _mantissa, _exponent);
};

inline constexpr BigDouble BigDouble::Zero;
inline constexpr BigDouble BigDouble::One = FromMantissaExponentNoNormalize(1, 0);
inline constexpr BigDouble BigDouble::Two = FromMantissaExponentNoNormalize(2, 0);
inline constexpr BigDouble BigDouble::NaN =
    FromMantissaExponentNoNormalize(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<int64_t>::min());
inline constexpr BigDouble BigDouble::PositiveInfinity =
    FromMantissaExponentNoNormalize(std::numeric_limits<double>::infinity(), 0);
inline constexpr BigDouble BigDouble::NegativeInfinity =
    FromMantissaExponentNoNormalize(-std::numeric_limits<double>::infinity(), 0);
inline constexpr BigDouble BigDouble::Epsilon = FromMantissaExponentNoNormalize(1, -18);

// Lets the log print a BigDouble.
inline std::string format_as(BigDouble value) {
    return value.ToString();
}

} // namespace ember::inline foundation
