#pragma once

#include "localization/LocaleData.h"

#include <cstdint>

// Durations with their units' names. A negative duration counts as none.
namespace ember::localization {

// The two largest units: "1d 0h", "23h 59m", "1m 01s", "05s".
LocaleData SecondsToLocalizedDurationShort_24Hour(int64_t seconds);

// The largest unit, rounded down: "1h", "45s".
LocaleData SecondsToLocalizedDurationShort_OneWord(int64_t seconds);

} // namespace ember::localization
