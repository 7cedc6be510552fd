/*
 * Changes saved records in place; completing a slot again leaves the save flag as it was.
 */
#include "adventure/EntityStates.h"

namespace ember::adventure {

void BlockerState::Complete(int slotId) {
    if (_completedSlots.insert(slotId).second)
        SetDirty();
}

void ResourceGeneratorState::Start(int64_t currentTime) {
    _startTime = currentTime;
    _started = true;
    SetDirty();
}

} // namespace ember::adventure
