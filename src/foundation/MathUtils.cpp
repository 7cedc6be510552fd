/*
 * Holds the longer bodies of the scalar helpers; the integer repeat and ping-pong both fold their
 * value through one 64-bit modulo, so that doubling a length cannot overflow an int.
 */
#include "foundation/MathUtils.h"

#include <bit>

namespace ember::inline foundation {
namespace {

int64_t Wrap(int64_t value, int64_t length) {
    if (length == 0)
        return value;
    // % takes the dividend's sign, so -1 with length 5 leaves -1, which the next line lifts to 4.
    const int64_t remainder = value % length;
    return remainder < 0 ? remainder + length : remainder;
}

} // namespace

namespace MathExtensions {

int Digits(int64_t n) {
    int digits = 1;
    while ((n /= 10) != 0)
        ++digits;
    return digits;
}

float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

int PingPong(int value, int length) {
    // For length 3, value 4 stays 4 within the period of 6, lies 1 from the middle, and gives 3 -
    // 1 = 2.
    return static_cast<int>(length - std::abs(Wrap(value, int64_t{2} * length) - length));
}

bool IsPoT(int value) {
    return value > 0 && std::has_single_bit(static_cast<unsigned>(value));
}

int ToClosestPoT(int value) {
    constexpr int Largest = 1 << 30;
    value = Clamp(value, 1, Largest);
    const auto below = static_cast<int>(std::bit_floor(static_cast<unsigned>(value)));
    // 5 is 1 above 4, and 2 < 4 keeps 4; 6 is 2 above, and 4 < 4 fails, so it gives 8. After the
    // clamp nothing lies above 2^30, so doubling cannot overflow.
    return 2 * (value - below) < below ? below : 2 * below;
}

} // namespace MathExtensions

namespace MathUtils {

float FastInvSqrt(float x) {
    const auto guess = std::bit_cast<float>(0x5F1FFFF9 - (std::bit_cast<uint32_t>(x) >> 1));
    return 0.70395225f * guess * (2.3892446f - x * guess * guess);
}

float SmoothStep(float min, float max, float value) {
    return engine::SmoothStep(0, 1, (value - min) / (max - min));
}

int Repeat(int value, int length) {
    return static_cast<int>(Wrap(value, length));
}

int RoundToNearestIntMultipleValue(int srcVal, int multipleValue) {
    // Floor goes down for negatives too: -7 with multiple 5 gives -2, then -10.
    return WrappingMultiply(multipleValue,
                            MathExtensions::Floor(static_cast<float>(srcVal) / static_cast<float>(multipleValue)));
}

} // namespace MathUtils

} // namespace ember::inline foundation
