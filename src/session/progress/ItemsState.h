#pragma once

#include "session/ItemId.h"

#include <cstdint>

namespace ember::session {

struct ItemState {
    std::string Id;
    int Count = 0;
    // In Unix seconds; 0 when the item has never been infinite.
    int64_t InfiniteTimeEnd = 0;
    DESCRIBE(ItemState, void, SavedAs("_id", Id), SavedAs("_count", Count),
             SavedAs("_infiniteTimeEnd", InfiniteTimeEnd));
};

// The player's gems and energy. An item can be infinite for a while, and spending it then costs nothing.
// Merely asking about an item gives it an entry, which is saved.
class ItemsState {
public:
    const std::vector<ItemState>& States() const { return _states; }

    // While the item is infinite it has no count: this logs an error and gives -1.
    int GetItemCount(ItemId id) const;
    bool IsInfinite(ItemId id) const;
    // Negative once the period is over.
    int64_t GetSecondsLeftToInfiniteEnds(ItemId id) const;

    // Adds `delta` to the count, which stops at 0 and at the largest `int`.
    void SetAmount(ItemId id, int delta, ItemChangeReason reason);
    // A period granted while one runs follows it.
    void AddInfinite(ItemId id, int seconds, ItemChangeReason reason);

private:
    ItemState& GetItemState(ItemId id) const;

    mutable std::vector<ItemState> _states;
    DESCRIBE(ItemsState, void, _states);
};

} // namespace ember::session
