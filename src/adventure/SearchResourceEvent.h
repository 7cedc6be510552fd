#pragma once

#include "city/config/CityResourceConfig.h"
#include "city/economy/CityPrices.h"
#include "engine/Math.h"

namespace ember::adventure {

enum class SearchReason { None, Building, AdventureBlocker, Inventory };

// Asks the adventure to show the nearest source of what a price asks for.
struct SearchResourceEvent {
    static SearchResourceEvent For(const city::CityResourceConfig& resource, Vec3 worldPosition, SearchReason reason) {
        return {std::make_shared<city::CityResourceCountPrice>("", resource.Guid(), BigDouble()), reason,
                worldPosition};
    }

    std::shared_ptr<const city::ICityPrice> Price;
    SearchReason Reason = SearchReason::None;
    // Where nearness is measured from.
    Vec3 WorldPosition{};
};

} // namespace ember::adventure
