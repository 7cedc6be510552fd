#pragma once

#include <string>

namespace ember::session::NumbersHelper {

// From ten thousand up, in thousands cut to one decimal: 12345 gives "12.3K".
std::string ShortenNumber(int number);

// Moves an angle in degrees by at most one turn towards the range 0 to 360.
float FormatAngle(float degrees);

} // namespace ember::session::NumbersHelper
