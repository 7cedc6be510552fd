#pragma once

#include "adventure/AdventureEvents.h"
#include "city/economy/ResourceContexts.h"
#include "session/commands/BaseCommand.h"

namespace ember::adventure {

// Takes the prices without checking them.
class ApplyAdventurePriceCommand final : public session::BaseCommand {
public:
    explicit ApplyAdventurePriceCommand(const city::PriceContext& context)
        : _cityPrices(context.Prices), _energySpent(context.GetEnergyCount()) {}

private:
    void ExecuteInternal() override;

    city::CityPrices _cityPrices;
    int _energySpent;
};

class ApplyAdventureRewardsCommand final : public session::BaseCommand {
public:
    explicit ApplyAdventureRewardsCommand(const city::RewardContext& context) : _rewards(context.Rewards) {}

private:
    void ExecuteInternal() override;

    session::Rewards _rewards;
};

// The records are already inside the player's progress: it is this command's success that has them written.
class SaveAdventureStateCommand final : public session::BaseCommand {
    void ExecuteInternal() override;
};

} // namespace ember::adventure
