#pragma once

#include "reactive/ObservableProperty.h"
#include "session/IManager.h"

namespace ember::city {

class EnergyConfig;
class FreeEnergyOfferAction;

// What the energy display shows.
struct EnergyGeneration {
    // Whether energy is being generated.
    bool State = false;
    // Milliseconds until the next unit.
    int64_t RemainTime = 0;

    bool operator==(const EnergyGeneration&) const = default;
};

// What the energy display observes, and its way to the shop.
class IEnergyModel {
public:
    virtual const IObservableProperty<EnergyGeneration>& State() const = 0;
    // Opens the shop at the land's energy.
    virtual void OpenBank() = 0;

protected:
    ~IEnergyModel() = default;
};

// Tops the player's energy up by one unit an interval while it is below the cap, for the time away too. Time left
// over beyond whole intervals is dropped. Infinite energy counts as full.
class EnergyManager final : public session::IManager {
public:
    // Once the player's progress is there.
    void Initialize();
    void Dispose() override;

    int MaxCapacity() const;
    int EnergyCount() const;
    IEnergyModel& Model() { return _model; }
    const IEnergyModel& Model() const { return _model; }

    // Offers free energy while the player has claims left, and after that opens the shop.
    void HandleLackOfEnergy();
    // False when the claims are used up. An offer that is already waiting keeps its own callback.
    bool TryShowFreeEnergy(Action closeCallback = {});

    // Adds up to `delta` units, as far as the cap, and restarts the wait.
    void Generate(int64_t delta);

private:
    class InternalModel final : public IEnergyModel {
    public:
        const IObservableProperty<EnergyGeneration>& State() const override { return state; }
        void OpenBank() override;

        ObservableProperty<EnergyGeneration> state;
    };

    void OnUpdate();
    const EnergyConfig& Config() const;

    InternalModel _model;
    std::shared_ptr<FreeEnergyOfferAction> _freeEnergyOfferAction;
};

} // namespace ember::city
