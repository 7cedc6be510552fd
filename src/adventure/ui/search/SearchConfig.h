#pragma once

#include "base/Describe.h"

namespace ember::adventure {

// How far round the nearest source the resource search looks for more of them. Authored in the adventure's
// configuration.
struct SearchConfig {
    // World units.
    float AroundRadius = 20;
    int AroundMaxCount = 10;
    DESCRIBE(SearchConfig, void, AroundRadius, AroundMaxCount);
};

} // namespace ember::adventure
