#pragma once

#include "base/Handle.h"
#include "city/simulation/CitizenStatus.h"
#include "city/viewmodels/BaseViewModel.h"
#include "engine/Math.h"

namespace ember::city {

class BuildingViewModel;
class Citizen;
class CitizenParam;
class City;
class CityProcessViewModel;
class CityViewModel;
class InteractableObject;
class InteractableObjectViewModel;
class NavGraphNode;

// One citizen. Once the citizen has died the city drops this without disposing it, and it keeps its last values.
class CitizenViewModel final : public BaseViewModel<Citizen> {
public:
    CitizenViewModel(CityViewModel& city, std::shared_ptr<Citizen> citizen);

    int Id() const;
    int Skin() const;
    // True for male.
    bool Gender() const;
    // In the player's language.
    std::string Name() const;

    // From 0 to 1.
    static float GetRelativeParamValue(const CitizenParam& need);
    const IObservableProperty<float>& Stamina() const { return _stamina; }
    const IObservableProperty<float>& Satiety() const { return _satiety; }
    const IObservableProperty<float>& Warmness() const { return _warmness; }
    const IObservableProperty<Vec3>& Position() const { return _position; }
    const IObservableProperty<CitizenStatus>& Status() const { return _status; }
    // Whether the sampled status has the flag.
    bool Has(CitizenStatus flag) const;

    // Any of these four may be null. The object that the citizen is heading for or using.
    const IObservableProperty<std::shared_ptr<InteractableObjectViewModel>>& Target() const { return _target; }
    // The target's process, while it runs.
    const IObservableProperty<std::shared_ptr<CityProcessViewModel>>& Process() const { return _process; }
    const IObservableProperty<std::shared_ptr<BuildingViewModel>>& Home() const { return _home; }
    const IObservableProperty<std::shared_ptr<BuildingViewModel>>& Work() const { return _work; }

    // Each takes the building's first free place, or with null gives the present one up. False if nothing changed.
    bool AssignWork(const BuildingViewModel* building);
    bool AssignHome(const BuildingViewModel* building);

private:
    std::shared_ptr<InteractableObjectViewModel> FindTarget(const InteractableObject* object) const;
    std::shared_ptr<CityProcessViewModel> FindRunningProcess() const;
    std::shared_ptr<BuildingViewModel> FindBuilding(const NavGraphNode* node) const;

    Handle<CityViewModel> _city;
    // A citizen has memory of its own, and points into its city's.
    std::shared_ptr<City> _simulatedCity;
    const IObservableProperty<float>& _stamina;
    const IObservableProperty<float>& _satiety;
    const IObservableProperty<float>& _warmness;
    const IObservableProperty<Vec3>& _position;
    const IObservableProperty<CitizenStatus>& _status;
    const IObservableProperty<std::shared_ptr<InteractableObjectViewModel>>& _target;
    const IObservableProperty<std::shared_ptr<CityProcessViewModel>>& _process;
    const IObservableProperty<std::shared_ptr<BuildingViewModel>>& _home;
    const IObservableProperty<std::shared_ptr<BuildingViewModel>>& _work;
};

} // namespace ember::city
