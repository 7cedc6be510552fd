#pragma once

#include "base/Event.h"
#include "city/simulation/CitizenStatus.h"
#include "city/simulation/CityResource.h"
#include "city/viewmodels/BaseViewModel.h"

#include <map>
#include <span>
#include <unordered_map>

namespace ember::city {

class Building;
class BuildingViewModel;
class Citizen;
class CitizenViewModel;
class City;
class CityHero;
class CityHeroViewModel;
class CityProcessParamsViewModel;
class CityProcessViewModel;
class InteractableObject;
class InteractableObjectViewModel;
class ResourceViewModel;
class TrainViewModel;
class WeatherDisasterViewModel;
class WeatherTriggerDisasterViewModel;
enum class BuildingState : uint32_t;
enum class BuildingType;

// The root of a city's view models, and the way in which the player's commands reach its storage. Made by the city's
// simulation, inside a session that has the player's progress. Citizens and heroes come and go at the end of a
// sampling; the rest of the tree never changes.
class CityViewModel final : public BaseViewModel<City> {
public:
    template <class Child>
    using List = std::vector<std::shared_ptr<Child>>;
    // By the process's guid.
    using ProcessParams = std::map<std::string, std::shared_ptr<CityProcessParamsViewModel>, std::less<>>;

    explicit CityViewModel(std::shared_ptr<City> city);
    ~CityViewModel() override;

    // None is raised for what the city starts with.
    Event<const CityResourceConfig*, BigDouble> OnResourceChanged;
    // With the new state, then the old.
    Event<const std::shared_ptr<BuildingViewModel>&, BuildingState, BuildingState> OnBuildingStateUpdated;
    // With the new level.
    Event<const std::shared_ptr<BuildingViewModel>&, int> OnBuildingLevelUpFinished;
    Event<const std::shared_ptr<CitizenViewModel>&> OnCitizenAdded;
    // The citizen is still listed.
    Event<const std::shared_ptr<CitizenViewModel>&> OnCitizenRemoved;
    Event<const std::shared_ptr<CityHeroViewModel>&> OnHeroAdded;

    const std::string& Id() const;
    // In gems.
    int MaxLevelUpBoostPrice() const;

    const List<BuildingViewModel>& Buildings() const { return _buildings; }
    // One of the buildings; null in a city without one.
    const std::shared_ptr<TrainViewModel>& GetTrain() const { return _train; }
    // In the order of their arrival.
    const List<CitizenViewModel>& Citizens() const { return _citizens; }
    const List<InteractableObjectViewModel>& OutdoorObjects() const { return _outdoorObjects; }
    const List<CityProcessViewModel>& OutdoorProcesses() const { return _outdoorProcesses; }
    const List<ResourceViewModel>& Resources() const { return _resources; }
    // The triggered ones too.
    const List<WeatherDisasterViewModel>& Disasters() const { return _disasters; }
    const List<WeatherTriggerDisasterViewModel>& TriggerDisasters() const { return _triggerDisasters; }
    const List<CityHeroViewModel>& Heroes() const { return _heroes; }
    const ProcessParams& AllProcessParams() const { return _allProcessParams; }

    const IObservableProperty<CitizenRoutine>& PreviousRoutine() const { return _previousRoutine; }
    const IObservableProperty<CitizenRoutine>& Routine() const { return _routine; }
    const IObservableProperty<CitizenRoutine>& NextRoutine() const { return _nextRoutine; }
    // The share of the present routine that has passed.
    const IObservableProperty<float>& RoutineProgress() const { return _routineProgress; }
    const IObservableProperty<int64_t>& TotalMinutes() const { return _totalMinutes; }
    // From 0 at midnight to just below 1.
    const IObservableProperty<float>& NormalizedTimeOfDay() const { return _normalizedTimeOfDay; }
    const IObservableProperty<double>& Temperature() const { return _temperature; }
    // The number of active beds.
    const IObservableProperty<int>& MaxCitizenCount() const { return _maxCitizenCount; }
    // The means of the citizens' needs, from 0 to 1; 0 in an empty city.
    const IObservableProperty<float>& OverallCitizensTemperature() const { return *_overallCitizensTemperature; }
    const IObservableProperty<float>& OverallCitizensSatiety() const { return *_overallCitizensSatiety; }
    const IObservableProperty<float>& OverallCitizensStamina() const { return *_overallCitizensStamina; }

    // These give null, or zero, for what the city lacks.
    std::shared_ptr<BuildingViewModel> GetBuilding(std::string_view id) const;
    std::shared_ptr<BuildingViewModel> GetBuilding(const Building* building) const;
    // The first of that type.
    std::shared_ptr<BuildingViewModel> GetBuilding(BuildingType type) const;
    std::shared_ptr<CitizenViewModel> GetCitizen(int id) const;
    std::shared_ptr<CityHeroViewModel> GetHero(std::string_view id) const;
    std::shared_ptr<ResourceViewModel> GetResource(const CityResourceConfig* config) const;
    std::shared_ptr<ResourceViewModel> GetResource(std::string_view guid) const;
    BigDouble GetResourceCount(const CityResourceConfig* config) const;
    BigDouble GetResourceCount(std::string_view guid) const;
    // The seconds of a resource's production that one unit of energy is worth.
    BigDouble GetEnergyExchangeRate(const CityResourceConfig* config) const;
    // The first building that produces the resource, built or not.
    std::shared_ptr<BuildingViewModel> GetFactoryForResource(const CityResourceConfig* config) const;

    // All or nothing. These four show the new amounts at once, and ask for a save.
    bool RemoveResources(std::span<const CityResource> resources);
    bool RemoveResource(const CityResourceConfig* config, BigDouble count);
    // One that names no resource is logged and skipped.
    void AddResources(std::span<const CityResource> resources);
    void AddResource(const CityResourceConfig* config, BigDouble count);
    // Asks for the city to be saved at the end of the frame.
    void Save();

    // For the owner of an object, which keeps the result.
    std::shared_ptr<InteractableObjectViewModel> CreateObject(BuildingViewModel* building, InteractableObject& object);

private:
    float GetRoutineProgress() const;
    void ShowAmount(const CityResourceConfig* config);
    void SaveIfStorageChanged();

    // These are in CityViewModelTree.cpp.
    void CreateTree();
    void AddResourceEntry(int index);
    void AddBuilding(Building& building);
    void AddDisasters();
    std::shared_ptr<CitizenViewModel> AddCitizen(std::shared_ptr<Citizen> citizen);
    std::shared_ptr<CityHeroViewModel> AddHero(CityHero& hero);
    void OnBeforeSimulationTick() override;
    void AddNewHeroes();
    void AddNewCitizens();
    void RemoveGoneCitizens();
    void OnDispose() override;

    ProcessParams _allProcessParams;
    List<BuildingViewModel> _buildings;
    std::shared_ptr<TrainViewModel> _train;
    List<CitizenViewModel> _citizens;
    std::unordered_map<int, std::shared_ptr<CitizenViewModel>> _citizensById;
    List<InteractableObjectViewModel> _outdoorObjects;
    List<CityProcessViewModel> _outdoorProcesses;
    List<ResourceViewModel> _resources;
    // By the resource's guid.
    std::map<std::string, std::shared_ptr<ResourceViewModel>, std::less<>> _resourcesMapping;
    List<WeatherDisasterViewModel> _disasters;
    List<WeatherTriggerDisasterViewModel> _triggerDisasters;
    List<CityHeroViewModel> _heroes;

    const IObservableProperty<CitizenRoutine>& _previousRoutine;
    const IObservableProperty<CitizenRoutine>& _routine;
    const IObservableProperty<CitizenRoutine>& _nextRoutine;
    const IObservableProperty<float>& _routineProgress;
    const IObservableProperty<int64_t>& _totalMinutes;
    const IObservableProperty<float>& _normalizedTimeOfDay;
    const IObservableProperty<double>& _temperature;
    const IObservableProperty<int>& _maxCitizenCount;
    // Registered once there are citizens to average.
    const IObservableProperty<float>* _overallCitizensTemperature = nullptr;
    const IObservableProperty<float>* _overallCitizensSatiety = nullptr;
    const IObservableProperty<float>* _overallCitizensStamina = nullptr;
};

} // namespace ember::city
