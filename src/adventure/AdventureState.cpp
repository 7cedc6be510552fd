/*
 * Keeps the bookkeeping of an adventure's progress, with most records keyed by instance id. Both
 * kinds of removal clear the side records through ForgetRecords and then update their own
 * collection. Changes end in SetDirty, and a few methods skip it when nothing was altered.
 */
#include "adventure/AdventureState.h"

#include "adventure/EntityMapState.h"

namespace ember::adventure {

// Does not mark the state dirty; both callers do so after their own change. It also drops the id
// from the pending set, which matters to ApplyPendingRemovedEntities.
void AdventureState::ForgetRecords(int instanceId, bool withProcess) {
    _entityInteractions.erase(instanceId);
    _blockersState.Remove(instanceId);
    _resourceGeneratorsState.Remove(instanceId);
    if (withProcess)
        _entityProcessState.RemoveProcess(instanceId);
    _pendingRemovedEntities.erase(instanceId);
}

void AdventureState::AddRemovedEntities(int instanceId) {
    ForgetRecords(instanceId, false);
    _removedEntities.insert(instanceId);
    SetDirty();
}

void AdventureState::RemoveRemoveEntities(int instanceId) {
    _removedEntities.erase(instanceId);
    SetDirty();
}

void AdventureState::AddAddedEntities(const EntityMapState& entity) {
    const EntityState added{entity.InstanceId, entity.RootInstanceId.value_or(0), entity.AssetKey};
    // An existing entry is left as it was, and the throw comes before the state is marked dirty.
    if (!_addedEntities.try_emplace(entity.InstanceId, added).second)
        throw ArgumentError("Entity {} has been added already.", entity.InstanceId);
    SetDirty();
}

void AdventureState::RemoveAddedEntities(int instanceId) {
    ForgetRecords(instanceId, true);
    _addedEntities.erase(instanceId);
    SetDirty();
}

void AdventureState::AddPendingRemovedEntities(std::span<const int> instanceIds) {
    _pendingRemovedEntities.insert(instanceIds.begin(), instanceIds.end());
    SetDirty();
}

void AdventureState::ApplyPendingRemovedEntities() {
    if (_pendingRemovedEntities.empty())
        return;
    // Works on a copy because both removals erase the id from the pending set through
    // ForgetRecords, which would invalidate an iterator over it. With 4 and 9 pending and only 9
    // among the added entities, 4 enters the removed set and 9 leaves the added map.
    const std::vector<int> pending(_pendingRemovedEntities.begin(), _pendingRemovedEntities.end());
    for (const int instanceId : pending) {
        if (_addedEntities.contains(instanceId))
            RemoveAddedEntities(instanceId);
        else
            AddRemovedEntities(instanceId);
    }
}

EntityInteractionState AdventureState::GetEntityInteractionState(int instanceId) {
    const auto [entry, isNew] = _entityInteractions.try_emplace(instanceId);
    // Asking for an unknown id creates its record, so this read can change what is saved.
    if (isNew)
        SetDirty();
    return entry->second;
}

void AdventureState::RemoveEntityInteractionState(int instanceId) {
    _entityInteractions.erase(instanceId);
    SetDirty();
}

void AdventureState::AddUnlockedHighFog(uint8_t fogId) {
    _unlockedHighFog.insert(fogId);
    SetDirty();
}

void AdventureState::AddUnlockedFogZones(std::span<const uint8_t> zoneIds) {
    _unlockedFogZones.insert(zoneIds.begin(), zoneIds.end());
    SetDirty();
}

void AdventureState::CompleteObjective(const std::string& objectiveId) {
    // Completing the same objective again leaves the state unmarked.
    if (_completedObjectives.insert(objectiveId).second)
        SetDirty();
}

void AdventureState::SetLastWorkPosition(AxialPosition position) {
    _lastWorkPosition = position;
    SetDirty();
}

} // namespace ember::adventure
