#include "foundation/BigDouble.h"

#include "base/Numeric.h"
#include "foundation/PowersOf10.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace ember::inline foundation {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr int64_t SumDecimals = 14;

// False for infinity and NaN, whose remainder is NaN.
bool IsInteger(double value) {
    return std::fmod(value, 1) == 0;
}

template <class T>
T ToInteger(double value) {
    // Infinity of either sign gives the smallest integer, while finite values out of range
    // saturate.
    return std::isinf(value) ? std::numeric_limits<T>::min() : SaturatingCast<T>(value);
}

template <class T>
int Compare(T a, T b) {
    return (a > b) - (a < b);
}

uint32_t Fold(uint64_t bits) {
    return static_cast<uint32_t>(bits ^ (bits >> 32));
}

} // namespace

BigDouble::BigDouble(double value) : BigDouble(std::isnan(value) ? NaN : Normalize(value, 0)) {}

BigDouble BigDouble::Normalize(double mantissa, int64_t exponent) {
    // Values that are not finite must leave here, since they have no usable logarithm. Negative
    // ones take the long way, even when already in form.
    if ((mantissa >= 1 && mantissa < 10) || !std::isfinite(mantissa))
        return FromMantissaExponentNoNormalize(mantissa, exponent);
    if (mantissa == 0)
        return Zero;
    // 1234 has shift 3 and becomes 1.234; 0.05 has shift -2 and becomes 5.
    const auto shift = static_cast<int64_t>(std::floor(std::log10(std::abs(mantissa))));
    // A double rounds 1e-324 to zero, so for the very smallest numbers both sides of the division
    // are taken ten times larger.
    mantissa = shift == DoubleExpMin ? mantissa * 10 / 1e-323 : mantissa / PowersOf10::Lookup(shift);
    return FromMantissaExponentNoNormalize(mantissa, WrappingAdd(exponent, shift));
}

double BigDouble::ToDouble() const {
    if (IsNaN())
        return NotANumber;
    if (_exponent > DoubleExpMax)
        return _mantissa > 0 ? Infinity : -Infinity;
    if (_exponent < DoubleExpMin)
        return 0;
    if (_exponent == DoubleExpMin)
        return (_mantissa > 0 ? 1 : -1) * std::numeric_limits<double>::denorm_min();

    const double result = _mantissa * PowersOf10::Lookup(_exponent);
    if (!std::isfinite(result) || _exponent < 0)
        return result;

    // Dividing into a mantissa and multiplying back must not cost a whole number its last unit.
    const double whole = RoundHalfToEven(result);
    const double error = std::abs(whole - result);
    if (error < 1e-10)
        return whole;
    // Near 1e10 neighbouring doubles are about 1.9e-6 apart, so the fixed bound above would miss
    // an error of one step. Here the bound grows with the number.
    const double ulp = std::nextafter(std::abs(result), Infinity) - std::abs(result);
    return error <= 2 * ulp ? whole : result;
}

BigDouble::operator int32_t() const {
    return ToInteger<int32_t>(ToDouble());
}

BigDouble::operator int64_t() const {
    return ToInteger<int64_t>(ToDouble());
}

BigDouble BigDouble::Add(BigDouble left, BigDouble right) {
    // Zero is settled first, so that its exponent plays no part in the gap below.
    if (left._mantissa == 0)
        return right;
    if (right._mantissa == 0)
        return left;
    // Doubles give the right answer here: opposite infinities make NaN.
    if (!std::isfinite(left._mantissa) || !std::isfinite(right._mantissa))
        return left._mantissa + right._mantissa;

    const BigDouble& bigger = left._exponent >= right._exponent ? left : right;
    const BigDouble& smaller = left._exponent >= right._exponent ? right : left;
    // Unsigned, because the distance between two far exponents can overflow a signed integer.
    const uint64_t gap = static_cast<uint64_t>(bigger._exponent) - static_cast<uint64_t>(smaller._exponent);
    // The smaller number lies below the last digit that the bigger one can hold.
    if (gap > MaxSignificantDigits)
        return bigger;

    const double scale = PowersOf10::Lookup(SumDecimals);
    // Adding 1.5e3 and 2.5e1 gives 1.5e14 + 0.025e14 = 1.525e14 with exponent 3 - 14 = -11, which
    // normalizes to 1.525e3. Rounding at this scale drops the noise behind the 14th decimal.
    const double sum =
        scale * bigger._mantissa + scale * smaller._mantissa * PowersOf10::Lookup(-static_cast<int64_t>(gap));
    return Normalize(RoundHalfToEven(sum), WrappingSubtract(bigger._exponent, SumDecimals));
}

// Exponents wrap, because NaN's is the smallest integer and is added and negated like any other.
BigDouble BigDouble::Multiply(BigDouble left, BigDouble right) {
    // 4e2 times 5e3 is 20 with exponent 5, normalized to 2e6.
    return Normalize(left._mantissa * right._mantissa, WrappingAdd(left._exponent, right._exponent));
}

BigDouble BigDouble::Reciprocate() const {
    return Normalize(1 / _mantissa, WrappingSubtract(int64_t{0}, _exponent));
}

BigDouble BigDouble::Abs() const {
    return FromMantissaExponentNoNormalize(std::abs(_mantissa), _exponent);
}

BigDouble BigDouble::Floor() const {
    if (HasNoFraction())
        return *this;
    if (_exponent < -1)
        return _mantissa >= 0 ? Zero : -One;
    return std::floor(ToDouble());
}

BigDouble BigDouble::Ceiling() const {
    if (HasNoFraction())
        return *this;
    if (_exponent < -1)
        return _mantissa > 0 ? One : Zero;
    return std::ceil(ToDouble());
}

BigDouble BigDouble::Round(MidpointRounding rule) const {
    if (HasNoFraction())
        return *this;
    // Anything below 0.1 rounds to zero under either rule. Exponent -1 goes on, as it covers both
    // 0.4 and 0.6.
    if (_exponent < -1)
        return Zero;
    return rule == MidpointRounding::ToEven ? RoundHalfToEven(ToDouble()) : RoundHalfAwayFromZero(ToDouble());
}

BigDouble BigDouble::Truncate() const {
    if (HasNoFraction())
        return *this;
    return _exponent < 0 ? 0.0 : std::trunc(ToDouble());
}

bool BigDouble::AreSameInfinity(BigDouble first, BigDouble second) {
    return first.IsInfinity() && first._mantissa == second._mantissa;
}

bool BigDouble::AreEqual(BigDouble left, BigDouble right) {
    // Infinities are compared apart, because their difference is NaN and would fail the tolerance
    // test.
    return AreSameInfinity(left, right) ||
           (left._exponent == right._exponent && std::abs(left._mantissa - right._mantissa) < Tolerance);
}

bool BigDouble::Equals(BigDouble other, double tolerance) const {
    if (IsInfinity() || other.IsInfinity())
        return AreSameInfinity(*this, other);
    // The tolerance is relative to the larger size: at 0.001, 1000 and 1000.5 are equal.
    return (*this - other).Abs() <= Max(Abs(), other.Abs()) * tolerance;
}

int BigDouble::CompareTo(BigDouble other) const {
    if (!AreOrdered(*this, other))
        return other.IsNaN() - IsNaN();
    const bool exponentsDecide = Sign() * other.Sign() > 0 && !IsInfinity() && !other.IsInfinity();
    // Among negatives the larger exponent is the smaller number: -2e5 comes before -3e2. With
    // differing signs or a zero, the mantissas below decide by themselves.
    if (exponentsDecide && _exponent != other._exponent)
        return Sign() * Compare(_exponent, other._exponent);
    return Compare(_mantissa, other._mantissa);
}

int32_t BigDouble::GetHashCode() const {
    // NaN has many bit patterns and zero has two, so each is reduced to one before its bits are
    // hashed.
    const double mantissa = IsNaN() ? Infinity : _mantissa == 0 ? 0.0 : _mantissa;
    return static_cast<int32_t>((Fold(std::bit_cast<uint64_t>(mantissa)) * 397) ^
                                Fold(static_cast<uint64_t>(_exponent)));
}

BigDouble BigDouble::Max(BigDouble left, BigDouble right) {
    if (!AreOrdered(left, right))
        return NaN;
    return left > right ? left : right;
}

BigDouble BigDouble::Min(BigDouble left, BigDouble right) {
    if (!AreOrdered(left, right))
        return NaN;
    return left > right ? right : left;
}

double BigDouble::Log10() const {
    // 2e1000 gives 0.301 + 1000, though the number itself would overflow a double.
    return std::log10(_mantissa) + static_cast<double>(_exponent);
}

double BigDouble::Ln() const {
    return Log10() * std::numbers::ln10;
}

double BigDouble::Log2() const {
    constexpr double Log2Of10 = 3.32192809488736234787;
    return Log10() * Log2Of10;
}

double BigDouble::Log(double base) const {
    // Without the test, base 0 would divide by minus infinity and give 0 for ordinary numbers.
    return base == 0 ? NotANumber : std::numbers::ln10 / std::log(base) * Log10();
}

BigDouble BigDouble::Pow10(double power) {
    if (IsInteger(power))
        return Pow10(SaturatingCast<int64_t>(power));
    // A power of 2.5 gives 3.162 with exponent 2. For -2.5 both parts are negative, and Normalize
    // lifts the mantissa of 0.316.
    return Normalize(std::pow(10, std::fmod(power, 1)), SaturatingCast<int64_t>(power));
}

BigDouble BigDouble::PowInteger(int64_t power) const {
    if (IsTen())
        return Pow10(power);
    const double mantissa = std::pow(_mantissa, static_cast<double>(power));
    if (!std::isfinite(_mantissa))
        return mantissa;
    // (2e3) to the 4th is 16 with exponent 12, normalized to 1.6e13.
    if (!std::isinf(mantissa))
        return Normalize(mantissa, WrappingMultiply(_exponent, power));

    // The square has no sign, so an odd power takes it back.
    const BigDouble size = (*this * *this).Pow(static_cast<double>(power) / 2);
    return mantissa < 0 ? -size : size;
}

BigDouble BigDouble::Pow(double power) const {
    if (!std::isfinite(_mantissa))
        return std::pow(_mantissa, power);
    if (_mantissa < 0 && !IsInteger(power))
        return NaN;
    return IsTen() && IsInteger(power) ? Pow10(power) : PowInternal(power);
}

// Tries the most exact way first, and falls back whenever the mantissa overflows.
BigDouble BigDouble::PowInternal(double power) const {
    const double exponent = static_cast<double>(_exponent) * power;
    // (4e2) to the power 0.5 has the whole exponent 1 and mantissa 2, so 20. The bound keeps the
    // cast within 64 bits.
    if (IsInteger(exponent) && std::abs(exponent) < 0x1p63) {
        if (const double mantissa = std::pow(_mantissa, power); std::isfinite(mantissa))
            return Normalize(mantissa, static_cast<int64_t>(exponent));
    }

    // For (2e3) to the power 0.5 the exponent is 1.5: its 0.5 moves into the mantissa, giving
    // 4.472e1. A negative mantissa has no logarithm and falls through to the last way.
    const double residue = exponent - std::trunc(exponent);
    if (const double mantissa = std::pow(10, power * std::log10(_mantissa) + residue); std::isfinite(mantissa))
        return Normalize(mantissa, SaturatingCast<int64_t>(exponent));

    const BigDouble result = Pow10(power * AbsLog10());
    return Sign() == -1 && std::fmod(power, 2) == 1 ? -result : result;
}

BigDouble BigDouble::Sqrt() const {
    constexpr double SqrtOf10 = 3.16227766016838;
    if (_mantissa < 0)
        return NaN;
    // An odd exponent lends one factor of ten to the mantissa. The shift rounds down, which
    // negative exponents need: 4e-3 gives 6.32 with exponent -2, while dividing -3 by 2 would give
    // -1.
    return Normalize(std::sqrt(_mantissa) * (_exponent % 2 != 0 ? SqrtOf10 : 1), _exponent >> 1);
}

BigDouble BigDouble::Cbrt() const {
    constexpr double Factors[] = {1, 2.1544346900318837, 4.641588833612779};
    // std::pow gives NaN for a negative base with a fractional power, so the sign is put back
    // afterwards.
    const double root = std::copysign(std::pow(std::abs(_mantissa), 1.0 / 3), _mantissa);
    const int64_t remainder = _exponent % 3;
    // Exponent -4 leaves remainder -1, which selects the factor for 2 and exponent -2, since -4/3
    // is 2/3 - 2.
    return Normalize(root * Factors[(remainder + 3) % 3], _exponent / 3 - (remainder < 0));
}

BigDouble BigDouble::Exp() const {
    return BigDouble(std::numbers::e).Pow(*this);
}

BigDouble BigDouble::Factorial() const {
    // A Stirling-like approximation of the gamma function at value + 1, not a product, so it takes
    // fractions and its results are approximate.
    const double n = ToDouble() + 1;
    const BigDouble base = n / std::numbers::e * std::sqrt(n * std::sinh(1 / n) + 1 / (810 * std::pow(n, 6)));
    return base.Pow(n) * std::sqrt(2 * std::numbers::pi / n);
}

BigDouble BigDouble::Sinh() const {
    return (Exp() - (-*this).Exp()) / Two;
}

BigDouble BigDouble::Cosh() const {
    return (Exp() + (-*this).Exp()) / Two;
}

BigDouble BigDouble::Tanh() const {
    return Sinh() / Cosh();
}

double BigDouble::Asinh() const {
    return (*this + (*this * *this + One).Sqrt()).Ln();
}

double BigDouble::Acosh() const {
    // Between -1 and 1 the root is of a negative number, so the answer is NaN.
    return (*this + (*this * *this - One).Sqrt()).Ln();
}

double BigDouble::Atanh() const {
    // For 0.5 this is half of ln 3, about 0.549. At 1 the divisor would be zero.
    return Abs() >= One ? NotANumber : 0.5 * ((*this + One) / (One - *this)).Ln();
}

} // namespace ember::inline foundation
