/*
 * Counts the claims of a draw, and finds or creates its entry by id.
 */
#include "shop/GachasState.h"

#include "base/Numeric.h"
#include "foundation/GlobalEventManager.h"
#include "foundation/TimeHelper.h"

#include <algorithm>

namespace ember::shop {

void GachaState::IncrementClaimCounter() {
    // Stops at the largest int instead of wrapping to a negative count.
    _claimedTimes = SaturatingAdd(_claimedTimes, 1);
    _lastClaimTime = TimeHelper::NowTotalSeconds();
    // Published after the update, so listeners find the new count and time.
    GlobalEventManager::Publish(GachaClaimedEvent{_id});
}

GachaState& GachasState::FindOrAdd(std::string_view id) const {
    const auto found = std::ranges::find(_gachas, id, &GachaState::ID);
    return found == _gachas.end() ? _gachas.emplace_back(std::string(id)) : *found;
}

} // namespace ember::shop
