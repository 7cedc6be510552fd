#pragma once

#include "city/config/BuildingStructure.h"
#include "city/simulation/CityProcess.h"
#include "city/simulation/CityQueue.h"

namespace ember::city {

class Building;
class CityRandom;
struct InteractableObjectRuntimeConfig;
class NavGraphNode;

// What kind of object a citizen is looking for.
struct ObjectSearch {
    InteractableObjectType Type{};
    bool AllowLocked = false; // one that somebody holds will do
    bool RequireProcessAvailable = false;
    bool Randomize = false; // any of the suitable ones, by one draw, and not the first
};

// What a Lock did, for the Unlock that undoes it.
struct LockInfo {
    bool Added = false;
    CityQueueTicket Ticket;
};

// A place that citizens use, with the process that runs while one does. The citizen at the head of its lock queue
// holds it and the others wait. A bed or work place is assigned by keeping its owner at that head for good.
class InteractableObject {
public:
    struct State {
        CityQueueState LockedBy;
        CityProcess::State Process;
        std::string Identifier;
        DESCRIBE(State, void, OmitZeros, LockedBy, Process, Identifier);
    };

    InteractableObject(InteractableObjectRuntimeConfig& config, Building* building, City& city, bool active);

    InteractableObjectRuntimeConfig& Config() const { return _config; }
    // For an outdoor object, the building that it works for. Its node has none.
    Building* GetBuilding() const { return _building; }
    const std::string& Identifier() const { return _identifier; }
    InteractableObjectType Type() const { return _type; }
    bool IsActive() const;
    CityProcess& Process() { return _process; }
    const CityProcess& Process() const { return _process; }
    const NavGraphNode* Node() const { return _node; }
    void SetNode(const NavGraphNode& node) { _node = &node; }

    CityQueue<Citizen*>& LockedBy() { return _lockedBy; }
    const CityQueue<Citizen*>& LockedBy() const { return _lockedBy; }
    bool IsFree() const { return _lockedBy.IsEmpty(); }
    Citizen* Holder() const { return _lockedBy.First().value_or(nullptr); }

    bool IsSuitable(const ObjectSearch& search) const;
    bool IsProcessAvailable() const { return _process.CheckIsAvailable(); }
    // Those to wake when the queue or the run changes.
    CityWatchers& Watchers() const { return _watchers; }
    // Whoever changes the queue from outside says so.
    void NoteChange();

    // Queues the citizen, unless it already holds the object.
    LockInfo Lock(Citizen& citizen);
    // True when the lock was given up and somebody is still queued.
    bool Unlock(const LockInfo& lock);

    State GetState() const;
    // The city's citizens are restored first.
    void SetState(const State& state);
    static bool ValidateEquality(const InteractableObject* a, const InteractableObject* b, const std::string& name);

private:
    InteractableObjectType _type;
    mutable CityWatchers _watchers;
    CityQueue<Citizen*> _lockedBy;
    CityProcess _process;
    InteractableObjectRuntimeConfig& _config;
    Building* _building;
    City& _city;
    std::string _identifier;
    const NavGraphNode* _node = nullptr;
};

using InteractableObjects = CityList<std::unique_ptr<InteractableObject>>;

// The node of a suitable object, or null.
const NavGraphNode* FindSuitable(const InteractableObjects& objects, const ObjectSearch& search, CityRandom& random);

} // namespace ember::city
