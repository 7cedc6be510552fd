// Who works and sleeps in a building.
#include "city/viewmodels/BuildingViewModel.h"

#include "base/Log.h"
#include "city/simulation/Building.h"
#include "city/simulation/Citizen.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityNews.h"
#include "city/viewmodels/CityViewModel.h"
#include "foundation/GlobalEventManager.h"

namespace ember::city {
namespace {

bool IsIll(const Citizen& citizen) {
    return citizen.Has(CitizenStatus::Disease);
}

// Asked of the simulation: the samples lag behind a hiring in the same tick, and behind a death.
bool IsJobless(const Citizen& citizen) {
    return citizen.Has(CitizenStatus::Alive) && !citizen.Work();
}

} // namespace

// Takes the old list by value so that callers can move it in and its memory is used again.
// Inactive objects are left out.
BuildingViewModel::Places BuildingViewModel::FindPlaces(InteractableObjectType type, Places storage) const {
    storage.clear();
    for (const auto& object : Model().Objects()) {
        if (object->Type() == type && object->IsActive())
            storage.push_back(object.get());
    }
    return storage;
}

// The first function finds the occupant of a place. The second tells whether a known occupant is
// still right, by comparing addresses without a search in the city; a null occupant fits a place
// without a holder.
const BuildingViewModel::Occupants& BuildingViewModel::RegisterOccupants(const Places& places) {
    return RegisterListProperty<std::shared_ptr<CitizenViewModel>>(
        places,
        [this](const InteractableObject* place) {
            return place->IsFree() ? nullptr : _city->GetCitizen(place->Holder()->Identifier());
        },
        [](const InteractableObject* place, const std::shared_ptr<CitizenViewModel>& occupant) {
            return place->Holder() == (occupant ? &occupant->Model() : nullptr);
        });
}

// The lists hold plain pointers to the building's objects, so they are collected anew here. The
// methods below that use `_workPlaces` see its places as of this call, but ask each place for its
// present holder.
void BuildingViewModel::OnBeforeSimulationTick() {
    _workPlaces = FindPlaces(InteractableObjectType::WorkPlace, std::move(_workPlaces));
    if (Type() == BuildingType::Dwelling)
        _dwellerPlaces = FindPlaces(InteractableObjectType::Bed, std::move(_dwellerPlaces));
}

// The test for a free place comes first because a free one has no holder to ask about illness.
int BuildingViewModel::CountActiveWorkers() const {
    return static_cast<int>(std::ranges::count_if(
        _workPlaces, [](const InteractableObject* place) { return !place->IsFree() && !IsIll(*place->Holder()); }));
}

bool BuildingViewModel::HasVacantWorkplace() const {
    return std::ranges::any_of(_workPlaces, &InteractableObject::IsFree);
}

// Searches all objects and not `_workPlaces`, so inactive workplaces count as well.
bool BuildingViewModel::HasWorkplaces() const {
    return Model().Objects().Find(
        [](const auto& object) { return object.Type() == InteractableObjectType::WorkPlace; });
}

// An empty entry among the assigned workers stands for a free place. The news also needs a healthy
// citizen without work.
void BuildingViewModel::ReportFreeWorkplace() const {
    const auto couldWork = [](const auto& citizen) { return IsJobless(citizen->Model()) && !IsIll(citizen->Model()); };
    if (std::ranges::any_of(_assignedWorkers, std::logical_not()) && std::ranges::any_of(_city->Citizens(), couldWork))
        PostNews(CityNews::FreeWorkplace);
}

// Picks the first healthy citizen who has a home but no work, or else the first ill one. With ill
// A, healthy B and healthy C, A is replaced by B, and B stays.
bool BuildingViewModel::AssignNewWorker() {
    if (!HasVacantWorkplace())
        return false;

    CitizenViewModel* chosen = nullptr;
    bool someAreHomeless = false;
    for (const auto& candidate : _city->Citizens()) {
        const Citizen& citizen = candidate->Model();
        if (!IsJobless(citizen))
            continue;
        if (!citizen.Home())
            someAreHomeless = true;
        else if (!chosen || (IsIll(chosen->Model()) && !IsIll(citizen)))
            chosen = candidate.get();
    }

    // Homeless citizens are never chosen. The call for dwellings goes out only if they were the
    // only ones without work.
    if (!chosen) {
        if (someAreHomeless)
            GlobalEventManager::Publish(NeedMoreDwellingsEvent{});
        return false;
    }
    if (chosen->AssignWork(this))
        return true;
    Log::Error("Can't assign worker {} to {} ({})", chosen->Id(), Name(), Id());
    return false;
}

// Prefers an ill worker, and among equals the last place wins. With healthy A, ill B and healthy
// C, B replaces A and C can't replace B; with only A and C, C goes.
bool BuildingViewModel::UnassignWorker() {
    const Citizen* chosen = nullptr;
    for (const InteractableObject* place : _workPlaces) {
        const Citizen* worker = place->Holder();
        if (worker && (!chosen || IsIll(*worker) || !IsIll(*chosen)))
            chosen = worker;
    }
    if (!chosen)
        return false;

    const auto worker = _city->GetCitizen(chosen->Identifier());
    if (worker && worker->AssignWork(nullptr))
        return true;
    Log::Error("Can't unassign worker {} from {} ({})", chosen->Identifier(), Name(), Id());
    return false;
}

} // namespace ember::city
