/*
 * Keeps the lock queue of one object and tells the rest of the city when it changes. Lock queues a
 * citizen and returns a ticket, Unlock takes that ticket out again, and both call NoteChange,
 * which informs the city and wakes the watching citizens. FindSuitable filters a list by
 * IsSuitable and answers with the object's node.
 */
#include "city/simulation/InteractableObject.h"

#include "city/config/BuildingRuntimeConfig.h"
#include "city/simulation/City.h"

namespace ember::city {

InteractableObject::InteractableObject(InteractableObjectRuntimeConfig& config, Building* building, City& city,
                                       bool active)
    : _type(config.Balance->Type()),
      _process(*config.Process, city, &_watchers),
      _config(config),
      _building(building),
      _city(city),
      _identifier(config.Balance->Guid()) {
    // The flag lives in the runtime config, so IsActive follows any later change made there.
    config.Active = active;
}

bool InteractableObject::IsActive() const {
    return _config.Active;
}

bool InteractableObject::IsSuitable(const ObjectSearch& search) const {
    return _type == search.Type && IsActive() && (search.AllowLocked || IsFree()) &&
           (!search.RequireProcessAvailable || IsProcessAvailable());
}

LockInfo InteractableObject::Lock(Citizen& citizen) {
    // The holder gets an empty LockInfo, so a nested Unlock with it leaves the outer lock in
    // place.
    if (Holder() == &citizen)
        return {};
    NoteChange();
    return {true, _lockedBy.Enqueue(&citizen)};
}

bool InteractableObject::Unlock(const LockInfo& lock) {
    if (!lock.Added)
        return false;
    _lockedBy.Remove(lock.Ticket);
    NoteChange();
    // With A holding and B waiting, A's unlock returns true and B's later one false.
    return !IsFree();
}

void InteractableObject::NoteChange() {
    _city.NoteOccupancyChange();
    _watchers.WakeAll();
}

InteractableObject::State InteractableObject::GetState() const {
    return {_lockedBy.GetState([](const Citizen* citizen) { return citizen->Identifier(); }), _process.GetState(),
            _identifier};
}

void InteractableObject::SetState(const State& state) {
    _process.SetState(state.Process);
    _lockedBy.SetState(state.LockedBy, [this](int identifier) { return &_city.ResolveCitizen(identifier); });
}

const NavGraphNode* FindSuitable(const InteractableObjects& objects, const ObjectSearch& search, CityRandom& random) {
    if (search.Randomize) {
        const auto* drawn = random.Pick(objects, [&](const auto& object) { return object->IsSuitable(search); });
        return drawn ? (*drawn)->Node() : nullptr;
    }
    const InteractableObject* first = objects.Find([&](const auto& object) { return object.IsSuitable(search); });
    // Null also comes back for a suitable object that has not been given a node.
    return first ? first->Node() : nullptr;
}

} // namespace ember::city
