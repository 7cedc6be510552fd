/*
 * Finds a product by the game's id with a linear search.
 */
#include "shop/store/InAppsConfig.h"

#include "base/Error.h"

#include <algorithm>

namespace ember::shop {

const InAppConfig* InAppsConfig::GetSafe(std::string_view id) const {
    const auto found = std::ranges::find(_products, id, &InAppConfig::Id);
    // Points into _products, so it is valid only while that vector is left unchanged.
    return found == _products.end() ? nullptr : &*found;
}

const InAppConfig& InAppsConfig::Get(std::string_view id) const {
    if (const InAppConfig* product = GetSafe(id))
        return *product;
    throw InvalidDataError("Invalid Inapp Id: {}", id);
}

} // namespace ember::shop
