#pragma once

#include "adventure/EntityStates.h"
#include "adventure/map/AxialPosition.h"

#include <span>

namespace ember::adventure {

struct EntityMapState;

// The progress of one city's adventure map, inside that city's record. The adventure changes it directly, and
// `SaveAdventureStateCommand` brings the changes to the file.
class AdventureState : public AdventureStateElement {
public:
    EntityProcessState& GetEntityProcessState() { return _entityProcessState; }
    ResourceGeneratorsState& GetResourceGeneratorsState() { return _resourceGeneratorsState; }
    BlockersState& GetBlockersState() { return _blockersState; }

    const OrderedSet<int>& RemovedEntities() const { return _removedEntities; }
    // An authored entity is gone. Forgets its interaction, blocker and generator records too; a saved process of it
    // stays, and is dropped when it ends.
    void AddRemovedEntities(int instanceId);
    void RemoveRemoveEntities(int instanceId);

    const OrderedMap<int, EntityState>& AddedEntities() const { return _addedEntities; }
    // Throws when the id is there already.
    void AddAddedEntities(const EntityMapState& entity);
    // An entity made in play is gone. Its id may be given again, so its records go with it.
    void RemoveAddedEntities(int instanceId);

    // Entities that an action has begun to remove, while they still play their way out. Their records stay until
    // the removal itself; a load that finds them here removes them, so that quitting in between loses nothing.
    const OrderedSet<int>& PendingRemovedEntities() const { return _pendingRemovedEntities; }
    void AddPendingRemovedEntities(std::span<const int> instanceIds);
    // At load, before the map is built: removes every pending entity, as added or as authored.
    void ApplyPendingRemovedEntities();

    const OrderedMap<int, EntityInteractionState>& EntityInteractions() const { return _entityInteractions; }
    // Made if it was not there.
    EntityInteractionState GetEntityInteractionState(int instanceId);
    void RemoveEntityInteractionState(int instanceId);

    const OrderedSet<uint8_t>& UnlockedHighFog() const { return _unlockedHighFog; }
    const OrderedSet<uint8_t>& UnlockedFogZones() const { return _unlockedFogZones; }
    void AddUnlockedHighFog(uint8_t fogId);
    void AddUnlockedFogZones(std::span<const uint8_t> zoneIds);

    const OrderedSet<std::string>& CompletedObjectives() const { return _completedObjectives; }
    void CompleteObjective(const std::string& objectiveId);

    // Where the heroes last worked.
    AxialPosition LastWorkPosition() const { return _lastWorkPosition; }
    void SetLastWorkPosition(AxialPosition position);

private:
    EntityProcessState _entityProcessState;
    ResourceGeneratorsState _resourceGeneratorsState;
    BlockersState _blockersState;
    OrderedSet<int> _removedEntities;
    OrderedMap<int, EntityState> _addedEntities;
    OrderedSet<int> _pendingRemovedEntities;
    OrderedMap<int, EntityInteractionState> _entityInteractions;
    OrderedSet<uint8_t> _unlockedHighFog;
    OrderedSet<uint8_t> _unlockedFogZones;
    OrderedSet<std::string> _completedObjectives;
    AxialPosition _lastWorkPosition;
    DESCRIBE(AdventureState, void, SavedAs("EntityProcesses", _entityProcessState),
             SavedAs("Generators", _resourceGeneratorsState), SavedAs("Blockers", _blockersState),
             SavedAs("RemovedEntities", _removedEntities, Converter<JsonConverterHashSet>()),
             SavedAs("AddedEntities", _addedEntities, Converter<JsonConverterIntDictionary>()),
             SavedAs("EntityInteractions", _entityInteractions, Converter<JsonConverterIntDictionary>()),
             SavedAs("UnlockedHighFog", _unlockedHighFog, Converter<JsonConverterHashSet>()),
             SavedAs("UnlockedFogZones", _unlockedFogZones, Converter<JsonConverterHashSet>()),
             SavedAs("CompletedObjectives", _completedObjectives, Converter<JsonConverterHashSet>()),
             SavedAs("LastWorkPosition", _lastWorkPosition),
             SavedAs("PendingRemovedEntities", _pendingRemovedEntities, Converter<JsonConverterHashSet>()));

    void ForgetRecords(int instanceId, bool withProcess);
};

} // namespace ember::adventure
