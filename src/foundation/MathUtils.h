#pragma once

#include "base/Error.h"
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

// Scalar helpers beyond those of engine/Math.h and <cmath>.
namespace ember::inline foundation {

enum class CompareOperatorType { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };
DESCRIBE_ENUM(CompareOperatorType, Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual);

namespace MathExtensions {

// Equal, give or take the smallest float. For a tolerance that scales, use Approximately.
inline bool Nearly(float value, float other) {
    return std::abs(value - other) <= FloatEpsilon;
}

// The number of decimal digits, the sign aside.
int Digits(int64_t n);

// -1 or 1; zero counts as positive.
template <class T>
constexpr T Sign(T value) {
    return value >= 0 ? 1 : -1;
}

// -1, 0 or 1. Throws for NaN.
template <class T>
constexpr T Sign0(T value) {
    if (value != value) // NOLINT(misc-redundant-expression): NaN, in a constant expression
        throw ArgumentError("NaN has no sign.");
    return static_cast<T>((value > 0) - (value < 0));
}

// The upper end counts for floats, and not for integers.
constexpr bool IsInBounds(float value, float min, float max) {
    return min <= value && value <= max;
}

constexpr bool IsInBounds(int value, int min, int max) {
    return min <= value && value < max;
}

// Halves go away from zero.
constexpr int Round(float value) {
    return SaturatingCast(value + Sign(value) / 2);
}

constexpr float Round(float value, float snapStep) {
    return static_cast<float>(Round(value / snapStep)) * snapStep;
}

inline int Ceil(float value) {
    return SaturatingCast(std::ceil(value));
}

inline int Floor(float value) {
    return SaturatingCast(std::floor(value));
}

// The fraction, with the value's sign.
constexpr float Decim(float value) {
    return value - static_cast<float>(SaturatingCast(value));
}

// Runs from 0 to length and back, again and again.
float PingPong(float value, float length);
int PingPong(int value, int length);

constexpr bool IsEven(int value) {
    return value % 2 == 0;
}

bool IsPoT(int value);
// The nearest power of two that an int holds; the higher of two equally near.
int ToClosestPoT(int value);

} // namespace MathExtensions

namespace MathUtils {

// Within 0.07 per cent.
float FastInvSqrt(float x);
// Where the value lies between the two, eased, from 0 to 1. The engine's SmoothStep is the other way round: it blends
// between two values.
float SmoothStep(float min, float max, float value);
// Wraps into [0, length). A zero length changes nothing.
int Repeat(int value, int length);
// The multiple at or below, despite the name.
int RoundToNearestIntMultipleValue(int srcVal, int multipleValue);

// Orders by the type's own CompareTo where it has one. Floats order NaN below every number and equal to itself, so
// that every value has a place, and NaN equals NaN.
template <class T>
int CompareTo(const T& value1, const T& value2) {
    if constexpr (requires { value1.CompareTo(value2); }) {
        return value1.CompareTo(value2);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value1) || std::isnan(value2))
            return std::isnan(value2) - std::isnan(value1);
    }
    return (value1 > value2) - (value1 < value2);
}

template <class T>
bool Equals(const T& value1, const T& value2) {
    if constexpr (std::is_floating_point_v<T>)
        return value1 == value2 || (std::isnan(value1) && std::isnan(value2));
    else
        return value1 == value2;
}

template <class T>
bool CompareValuesByOperator(const T& value1, CompareOperatorType operatorType, const T& value2) {
    switch (operatorType) {
    case CompareOperatorType::Less: return CompareTo(value1, value2) < 0;
    case CompareOperatorType::LessOrEqual: return CompareTo(value1, value2) <= 0;
    case CompareOperatorType::Greater: return CompareTo(value1, value2) > 0;
    case CompareOperatorType::GreaterOrEqual: return CompareTo(value1, value2) >= 0;
    case CompareOperatorType::Equal: return Equals(value1, value2);
    case CompareOperatorType::NotEqual: return !Equals(value1, value2);
    }
    throw ArgumentError("Invalid compare operator type");
}

// The range is a map from operator to bound, and all its entries must hold.
template <class T, class Range>
bool IsValueInRange(const T& value, const Range& range) {
    return std::ranges::all_of(
        range, [&](const auto& entry) { return CompareValuesByOperator<T>(value, entry.first, entry.second); });
}

} // namespace MathUtils

namespace ValueUtils {

// Assigns only a different value, and says whether it did. Floats that are approximately equal do not differ.
template <class T>
bool TrySet(T& sourceValue, const std::type_identity_t<T>& targetValue) {
    if constexpr (std::is_same_v<T, float>) {
        if (Approximately(sourceValue, targetValue))
            return false;
    } else if (sourceValue == targetValue) {
        return false;
    }
    sourceValue = targetValue;
    return true;
}

} // namespace ValueUtils

} // namespace ember::inline foundation
