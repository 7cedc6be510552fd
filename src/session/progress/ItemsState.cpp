/*
 * Keeps the count of each item and the time until which it is infinite. Changes are published with
 * their reason, and count changes also go to analytics. Lookups go through GetItemState, which
 * finds an item by its name.
 */
#include "session/progress/ItemsState.h"

#include "base/Log.h"
#include "base/Numeric.h"
#include "foundation/GlobalEventManager.h"
#include "foundation/TimeHelper.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/SessionEvents.h"

#include <algorithm>

namespace ember::session {

// Ask IsInfinite first: an infinite item has no meaningful count and yields -1 with an error in
// the log.
int ItemsState::GetItemCount(ItemId id) const {
    if (IsInfinite(id)) {
        Log::Error("Infinite item requested for count! {}", ToString(id));
        return -1;
    }
    return GetItemState(id).Count;
}

bool ItemsState::IsInfinite(ItemId id) const {
    return GetSecondsLeftToInfiniteEnds(id) > 0;
}

int64_t ItemsState::GetSecondsLeftToInfiniteEnds(ItemId id) const {
    // An end of 1000 at time 940 leaves 60. An end that has passed gives a negative number, so the
    // item is finite.
    return SaturatingAdd(GetItemState(id).InfiniteTimeEnd, -TimeHelper::NowTotalSeconds());
}

void ItemsState::SetAmount(ItemId id, int delta, ItemChangeReason reason) {
    // Taking from an infinite item costs nothing and publishes nothing, but giving still raises
    // the count underneath.
    if (delta <= 0 && IsInfinite(id))
        return;
    ItemState& item = GetItemState(id);
    const int before = item.Count;
    item.Count = SaturatingAdd(before, delta);
    // The count never stays below zero: 3 with a delta of -5 becomes 0, while the event still
    // carries -5.
    if (item.Count < 0) {
        Log::Warning("Item count < 0: {} delta: {} value: {}", item.Id, delta, item.Count);
        item.Count = 0;
    }
    GlobalEventManager::Publish(ItemCountChangedLogicEvent{id, before, delta, reason});
    services::AnalyticsHelper::OnItemChanged(id, delta, reason);
}

void ItemsState::AddInfinite(ItemId id, int seconds, ItemChangeReason reason) {
    ItemState& item = GetItemState(id);
    const int64_t endBefore = item.InfiniteTimeEnd;
    // Extends a running period or starts one now: at 1000, adding 60 turns an end of 1300 into
    // 1360, and a past end of 400 into 1060.
    item.InfiniteTimeEnd = SaturatingAdd<int64_t>(std::max(endBefore, TimeHelper::NowTotalSeconds()), seconds);
    GlobalEventManager::Publish(ItemInfinityChangedLogicEvent{id, static_cast<int>(endBefore), seconds, reason});
}

// Adds a state for an item not seen before, so even a question about a count can lengthen the
// list.
ItemState& ItemsState::GetItemState(ItemId id) const {
    const std::string name = ToString(id);
    const auto found = std::ranges::find(_states, name, &ItemState::Id);
    return found != _states.end() ? *found : _states.emplace_back(name);
}

} // namespace ember::session
