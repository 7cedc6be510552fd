// How the city's view model makes its children, and keeps them in step with the simulation.
#include "city/viewmodels/CityViewModel.h"

#include "base/Log.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/simulation/City.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/CityNews.h"
#include "city/viewmodels/CityProcessParamsViewModel.h"
#include "city/viewmodels/CityProcessViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"

namespace ember::city {

// The order matters. Creating an object looks up its process's parameters, so those come first,
// and outdoor objects look up their building, so the buildings must already be listed.
void CityViewModel::CreateTree() {
    City& city = Model();
    for (const auto& process : city.Config().AllProcesses)
        _allProcessParams[process->Balance->Guid()] = std::make_shared<CityProcessParamsViewModel>(Share(*process));
    for (int i = 0; i < city.Resources().Resources().Count(); ++i)
        AddResourceEntry(i);
    for (const auto& building : city.Buildings())
        AddBuilding(*building);
    for (const auto& object : city.OutdoorObjects()) {
        // An object whose building is not found among the view models gets a null building.
        _outdoorObjects.push_back(CreateObject(GetBuilding(object->GetBuilding()).get(), *object));
        _outdoorProcesses.push_back(_outdoorObjects.back()->Process());
    }
    for (const auto& citizen : city.Citizens())
        AddCitizen(citizen);
    AddDisasters();
    for (const auto& hero : city.Heroes().UnlockedHeroes())
        AddHero(*hero);

    // The outdoor processes are reached through their objects, and the triggered disasters with the others.
    RegisterChildren(_buildings);
    RegisterChildren(_outdoorObjects);
    RegisterChildren(_resources);
    RegisterChildren(_citizens);
    RegisterChildren(_disasters);
    RegisterChildren(_heroes);
}

// Here and below, an observable logs what the event's listeners throw. Two resources under one guid would have each
// other's amounts shown.
void CityViewModel::AddResourceEntry(int index) {
    const auto& resource = _resources.emplace_back(std::make_shared<ResourceViewModel>(SharedModel(), index));
    // The mapping must stay one to one, as amounts are shown through it.
    if (!_resourcesMapping.emplace(resource->Id(), resource).second)
        throw InvalidDataError("The city has two resources with the guid \"{}\"", resource->Id());
    // The configuration is captured by value, because the local reference points into a vector
    // that grows with the next resource.
    resource->Count().Subscribe(
        [this, config = resource->Config()](const BigDouble& count) { OnResourceChanged(config, count); });
}

void CityViewModel::AddBuilding(Building& building) {
    // Both conditions are needed: a building of the Train type in a city whose train is null
    // becomes an ordinary building. The train is kept in its own field and in the list, as one
    // shared object.
    if (Train* train = Model().GetTrain(); train && building.Type() == BuildingType::Train) {
        _train = std::make_shared<TrainViewModel>(*this, Share(building), *train);
        _buildings.push_back(_train);
    } else {
        _buildings.push_back(std::make_shared<BuildingViewModel>(*this, Share(building)));
    }

    // The listeners capture a raw pointer, since a shared one held by the building's own
    // observables would keep the building alive for ever. A shared pointer is made again only when
    // an event is raised.
    BuildingViewModel* added = _buildings.back().get();
    added->Level().Subscribe([this, added](int level) { OnBuildingLevelUpFinished(SharedFrom(added), level); });
    added->State().Subscribe([this, added](BuildingState state, BuildingState oldState) {
        OnBuildingStateUpdated(SharedFrom(added), state, oldState);
    });
}

std::shared_ptr<InteractableObjectViewModel> CityViewModel::CreateObject(BuildingViewModel* building,
                                                                         InteractableObject& object) {
    const CityProcess& process = object.Process();
    // Objects that run the same process share one set of parameters. A process that is not among
    // the city's configured ones makes this lookup throw.
    const auto& params = _allProcessParams.at(process.Config().Balance->Guid());
    return std::make_shared<InteractableObjectViewModel>(
        building, Share(object), std::make_shared<CityProcessViewModel>(params, Share(process)));
}

void CityViewModel::AddDisasters() {
    for (const auto& disaster : Model().Weather().Disasters()) {
        // The simulation keeps both kinds in one list, so the type is found at run time. A
        // triggered disaster goes into both lists as the same view model.
        if (auto* triggered = dynamic_cast<WeatherTriggerDisasterBase*>(disaster.get())) {
            _triggerDisasters.push_back(std::make_shared<WeatherTriggerDisasterViewModel>(Model(), Share(*triggered)));
            _disasters.push_back(_triggerDisasters.back());
        } else {
            _disasters.push_back(std::make_shared<WeatherDisasterViewModel>(Share(*disaster)));
        }
    }
}

// The list keeps the order and the map serves lookups by id, so both must change together, here
// and in RemoveGoneCitizens.
std::shared_ptr<CitizenViewModel> CityViewModel::AddCitizen(std::shared_ptr<Citizen> citizen) {
    const auto added = _citizens.emplace_back(std::make_shared<CitizenViewModel>(*this, std::move(citizen)));
    _citizensById.emplace(added->Id(), added);
    return added;
}

std::shared_ptr<CityHeroViewModel> CityViewModel::AddHero(CityHero& hero) {
    return _heroes.emplace_back(std::make_shared<CityHeroViewModel>(*this, Share(hero)));
}

// Additions come before removals, because RemoveGoneCitizens compares the two counts and relies on
// every living citizen being listed.
void CityViewModel::OnBeforeSimulationTick() {
    AddNewHeroes();
    AddNewCitizens();
    RemoveGoneCitizens();
}

// The city only ever appends to its heroes. A listener that throws puts the rest off until the next sampling.
void CityViewModel::AddNewHeroes() {
    const auto& unlocked = Model().Heroes().UnlockedHeroes();
    // The number of view models is also the index of the next hero to add: with two shown and
    // three unlocked, it takes index 2. The hero is listed before the event is raised, so a
    // listener that throws does not cause it to be added again.
    while (std::ssize(_heroes) < unlocked.Count())
        OnHeroAdded(AddHero(*unlocked[static_cast<int>(_heroes.size())]));
}

void CityViewModel::AddNewCitizens() {
    const auto& living = Model().Citizens();
    for (int i = 0; i < living.Count(); ++i) {
        // Citizens are recognised by identifier, so those already shown are passed over at each
        // sampling.
        if (_citizensById.contains(living[i]->Identifier()))
            continue;
        const auto citizen = AddCitizen(living[i]);
        // Guarded, so that a failing listener stops neither the news nor the citizens still to be
        // added.
        Log::Guarded([&] { OnCitizenAdded(citizen); });
        PostNews(citizen->Model().SpawnedFromAdventure() ? CityNews::CitizenSaved : CityNews::CitizenSpawned, citizen);
    }
}

// Everybody who lives has a view model by now, so only a surplus can be dead.
void CityViewModel::RemoveGoneCitizens() {
    const auto& living = Model().Citizens();
    // The index advances only past the living, since an erased entry is replaced by its successor.
    // The scan stops once the counts agree: with five listed, four living and the dead one at
    // index 2, the last two are never looked up.
    for (size_t i = 0; i < _citizens.size() && std::ssize(_citizens) > living.Count();) {
        // A copy, not a reference, because the citizen is still needed for its id after the list
        // has let go of it.
        const std::shared_ptr<CitizenViewModel> citizen = _citizens[i];
        if (living.Contains(citizen->SharedModel())) {
            ++i;
            continue;
        }
        // Listeners run before the erasure, so they can still find the citizen by id.
        Log::Guarded([&] { OnCitizenRemoved(citizen); });
        std::erase(_citizens, citizen);
        _citizensById.erase(citizen->Id());
        PostNews(CityNews::CitizenDied);
    }
}

// Drops the listeners, so nothing they captured is held any longer through these events.
void CityViewModel::OnDispose() {
    OnResourceChanged.Clear();
    OnBuildingStateUpdated.Clear();
    OnBuildingLevelUpFinished.Clear();
    OnCitizenAdded.Clear();
    OnCitizenRemoved.Clear();
    OnHeroAdded.Clear();
}

} // namespace ember::city
