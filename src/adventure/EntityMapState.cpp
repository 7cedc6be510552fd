/*
 * Copies a placement for another configuration, with the components of its first upgrade under
 * that key, or none without a match.
 */
#include "adventure/EntityMapState.h"

#include <algorithm>

namespace ember::adventure {

EntityMapState EntityMapState::Clone(std::string_view assetKey) const {
    EntityMapState copy = *this;
    const auto upgrade = std::ranges::find(Upgrades, assetKey, &UpgradeState::AssetKey);
    copy.Components = upgrade == Upgrades.end() ? ComponentList() : upgrade->Components;
    return copy;
}

} // namespace ember::adventure
