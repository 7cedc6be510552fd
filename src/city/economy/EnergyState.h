#pragma once

#include "base/Describe.h"

namespace ember::city {

// The energy itself is an item.
struct EnergyState {
    // In Unix milliseconds; 0 while energy is not being generated.
    int64_t LastEnergyGenerationTime = 0;
    int FreeEnergyConfirmedCount = 0;
    DESCRIBE(EnergyState, void, LastEnergyGenerationTime, FreeEnergyConfirmedCount);
};

} // namespace ember::city
