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

// Tops the player's energy up by one unit an interval while it is below the cap, for the time away too. Time left
// over beyond whole intervals is dropped. Infinite energy counts as full.
class EnergyManager final : public session::IManager {
public:
    // Once the player's progress is there.
    void Initialize();
    void Dispose() override;

    int MaxCapacity() const;
    int EnergyCount() const;
    const IObservableProperty<EnergyGeneration>& State() const { return _state; }

    // Offers free energy while the player has claims left, and after that opens the shop.
    void HandleLackOfEnergy();
    // False when the claims are used up. An offer that is already waiting keeps its own callback.
    bool TryShowFreeEnergy(Action closeCallback = {});
    void OpenBank();

    // Adds up to `delta` units, as far as the cap, and restarts the wait.
    void Generate(int64_t delta);

private:
    void OnUpdate();
    const EnergyConfig& Config() const;

    ObservableProperty<EnergyGeneration> _state;
    std::shared_ptr<FreeEnergyOfferAction> _freeEnergyOfferAction;
};

} // namespace ember::city
