#pragma once

#include "foundation/BigDouble.h"

#include <memory>
#include <vector>

namespace ember::city {

class ResourceViewModel;

// What happened in a city while the player was away.
struct OfflineReport {
    struct ResourceChange {
        std::shared_ptr<ResourceViewModel> Resource;
        BigDouble Change;
    };

    // In the storage's order; only those that are marked for the report and have changed.
    std::vector<ResourceChange> Resources;
    // In milliseconds: the whole time away, and the most of it that is simulated.
    int64_t Duration = 0;
    int64_t MaxDuration = 0;
    int64_t Spawned = 0;
    int64_t Deaths = 0;
    int64_t Healed = 0;
};

} // namespace ember::city
