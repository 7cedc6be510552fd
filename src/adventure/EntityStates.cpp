#include "adventure/EntityStates.h"

namespace ember::adventure {

void EntityProcessState::AddProcess(EntityProcessItem item) {
    const int id = item.Key;
    if (!_processes.try_emplace(id, std::move(item)).second)
        throw ArgumentError("Entity {} has a process already.", id);
}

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
