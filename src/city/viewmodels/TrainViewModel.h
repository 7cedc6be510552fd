#pragma once

#include "city/viewmodels/BuildingViewModel.h"

namespace ember::city {

class BuildingProcessResourceParamConfig;
class Train;

// The building that heats the city.
class TrainViewModel final : public BuildingViewModel {
public:
    // A train that has gone out still glows: it is Low, never Off.
    enum class VisualStates { Off, Low, Normal, Overheat };

    struct BurnRate {
        // Null at the last level.
        const std::vector<BuildingProcessResourceParamConfig>* Resources = nullptr;
        // Of one cycle, in real seconds.
        double Duration = 0;
    };

    TrainViewModel(CityViewModel& city, std::shared_ptr<Building> building, Train& train);

    // Low until the tutorial has had the train upgraded.
    const IObservableProperty<VisualStates>& VisualState() const { return _visualState; }
    const IObservableProperty<bool>& Active() const { return _active; }
    const IObservableProperty<bool>& Turbo() const { return _turbo; }
    // In real seconds; positive infinity when nothing is being burnt. Zero until the first sampling.
    const IObservableProperty<BigDouble>& OutOfFuelRemainingTime() const { return _outOfFuelRemainingTime; }
    // Follows the remaining time one sampling later.
    const IObservableProperty<bool>& LowFuel() const { return _lowFuel; }

    sound::SoundSettingsRuntime SoundOnFocusTurbo() const;
    BurnRate GetNextLevelBurnRate() const;
    VisualStates GetTrainVisualState() const;
    VisualStates GetTutorialCityVisualState() const;

    // Does nothing while the train is out.
    void SwitchTurbo();

private:
    void OnBeforeSimulationTick() override;
    BigDouble ComputeRemainingTime() const;
    bool IsLowOnFuel() const;

    Train& _train;
    const IObservableProperty<VisualStates>& _visualState;
    const IObservableProperty<bool>& _active;
    const IObservableProperty<bool>& _turbo;
    ObservableProperty<BigDouble>& _outOfFuelRemainingTime;
    const IObservableProperty<bool>& _lowFuel;
};

} // namespace ember::city
