/*
 * Shortens large numbers and brings angles closer to a single turn.
 */
#include "session/NumbersHelper.h"

#include "base/Format.h"

#include <cmath>

namespace ember::session::NumbersHelper {

std::string ShortenNumber(int number) {
    if (number < 10'000)
        return FormatNumber(number);
    // The floor between the two divisions cuts instead of rounding: 12399 gives 123.99, 123, then
    // 12.3.
    return FormatNumber(std::floor(static_cast<float>(number) / 100) / 10) + "K";
}

float FormatAngle(float degrees) {
    if (degrees < 0)
        degrees += 360;
    return degrees > 360 ? degrees - 360 : degrees;
}

} // namespace ember::session::NumbersHelper
