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
    // Forgets the entity's interaction, blocker and generator records too.
    void AddRemovedEntities(int instanceId);
    void RemoveRemoveEntities(int instanceId);

    const OrderedMap<int, EntityState>& AddedEntities() const { return _addedEntities; }
    // Throws when the id is there already.
    void AddAddedEntities(const EntityMapState& entity);
    void RemoveAddedEntities(int instanceId);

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
             SavedAs("LastWorkPosition", _lastWorkPosition));
};

} // namespace ember::adventure
