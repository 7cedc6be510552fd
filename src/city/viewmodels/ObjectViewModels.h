#pragma once

#include "base/Handle.h"
#include "city/config/BuildingStructure.h"
#include "city/viewmodels/BaseViewModel.h"

// The things that stand in a building or outdoors.
namespace ember::city {

class BuildingViewModel;
class CityProcessViewModel;
class InteractableObject;
struct PropsObjectRuntimeConfig;

template <class TModel>
class PropsObjectViewModelBase : public BaseViewModel<TModel> {
public:
    // The guid of its authored id, by which a building's view finds the object's own.
    const std::string& Id() const { return _balance.Guid(); }
    const std::string& Name() const { return _balance.Name(); }
    const IObservableProperty<bool>& Active() const { return _active; }

protected:
    template <class Config>
    PropsObjectViewModelBase(const Config& config, const std::shared_ptr<TModel>& model)
        : BaseViewModel<TModel>(model),
          _balance(*config.Balance),
          _active(this->RegisterProperty([&config] { return config.Active; })) {}

private:
    const PropsObjectIdBase& _balance;
    const IObservableProperty<bool>& _active;
};

// A thing that is only looked at.
class PropsObjectViewModel final : public PropsObjectViewModelBase<const PropsObjectRuntimeConfig> {
public:
    explicit PropsObjectViewModel(const std::shared_ptr<const PropsObjectRuntimeConfig>& config);
};

// A thing that citizens use.
class InteractableObjectViewModel final : public PropsObjectViewModelBase<InteractableObject> {
public:
    InteractableObjectViewModel(BuildingViewModel* building, const std::shared_ptr<InteractableObject>& object,
                                std::shared_ptr<CityProcessViewModel> process);

    InteractableObjectType Type() const;
    // For an outdoor object, the building that it works for. Null when there is none.
    std::shared_ptr<BuildingViewModel> GetBuilding() const;
    const std::shared_ptr<CityProcessViewModel>& Process() const { return _process; }
    // Whether somebody holds it.
    const IObservableProperty<bool>& IsLocked() const { return _isLocked; }

private:
    Handle<BuildingViewModel> _building;
    std::shared_ptr<CityProcessViewModel> _process;
    const IObservableProperty<bool>& _isLocked;
};

} // namespace ember::city
