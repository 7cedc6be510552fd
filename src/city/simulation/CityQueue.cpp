/*
 * Checks the figures of a saved queue against one another, before CityQueue::SetState rebuilds a
 * ring from them.
 */
#include "city/simulation/CityQueue.h"

#include "base/Error.h"

namespace ember::city {

void CityQueueState::Validate() const {
    constexpr int MaxCapacity = 1 << 16;
    // Capacity comes first, because the head's range and the modulo below depend on it.
    SavedRanges::Checked("Queue capacity", Capacity, 1, MaxCapacity);
    SavedRanges::Checked("Queue head", Head, 0, Capacity - 1);
    SavedRanges::Checked("Queue size", Size, 0, Capacity);
    SavedRanges::Counter("Queue version", Version);

    // With capacity 128, head 126 and size 5, the tail has to be 131 % 128 = 3.
    const bool consistent = std::ssize(Elements) == Size && Tail == (Head + Size) % Capacity &&
                            Removed == std::ranges::count(Elements, false, &Element::Live) &&
                            (Elements.empty() || Elements.front().Live);
    if (!consistent)
        throw InvalidDataError("Queue of size {} doesn't match its {} elements", Size, Elements.size());
}

} // namespace ember::city
