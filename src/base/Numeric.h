/*
 * Number conversions and integer arithmetic with a defined result at the limits of the type.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace ember::inline base {

// The one float-to-integer cast: towards zero, stopping at the type's limits, and 0 for NaN.
template <std::integral To = int, std::floating_point From>
constexpr To SaturatingCast(From value) {
    using Limits = std::numeric_limits<To>;
    if (value != value) // NOLINT(misc-redundant-expression): NaN, in a constant expression
        return 0;
    if (value <= static_cast<From>(Limits::min()))
        return Limits::min();
    // The largest `int` becomes 2147483648 as a float, one too many for the cast, so equality must
    // stop here too.
    if (value >= static_cast<From>(Limits::max()))
        return Limits::max();
    return static_cast<To>(value);
}

template <std::floating_point T>
T RoundHalfToEven(T value) {
    // Follows the current rounding mode, by default to nearest even: 2.5 gives 2.
    return std::nearbyint(value);
}

template <std::floating_point T>
T RoundHalfAwayFromZero(T value) {
    // 2.5 gives 3 and -2.5 gives -3.
    return std::round(value);
}

template <std::signed_integral T>
constexpr T WrappingAdd(T a, T b) {
    // Signed overflow is undefined, so the sum is taken unsigned: the largest `int` plus 1 gives
    // the smallest.
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) + static_cast<std::make_unsigned_t<T>>(b));
}

template <std::signed_integral T>
constexpr T WrappingSubtract(T a, T b) {
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) - static_cast<std::make_unsigned_t<T>>(b));
}

template <std::signed_integral T>
constexpr T WrappingMultiply(T a, T b) {
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) * static_cast<std::make_unsigned_t<T>>(b));
}

template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum;
    // Only operands of equal sign can overflow, so the sign of `b` tells which limit was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return sum;
}

} // namespace ember::inline base
