#pragma once

#include <cstdint>

namespace ember::inline foundation::PowersOf10 {

// The double nearest 10^power, which std::pow does not promise. Throws outside -323 to 308.
double Lookup(int64_t power);

} // namespace ember::inline foundation::PowersOf10
