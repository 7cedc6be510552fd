/*
 * Passes a saved figure through unchanged when it lies within its inclusive bounds, and throws
 * otherwise.
 */
#include "city/simulation/SavedRanges.h"

#include "base/Error.h"

namespace ember::city {

int64_t SavedRanges::Checked(std::string_view name, int64_t value, int64_t min, int64_t max) {
    if (value < min || value > max)
        throw InvalidDataError("{} {} is out of range {}..{}", name, value, min, max);
    return value;
}

} // namespace ember::city
