/*
 * Runs the adventure's price and reward commands and saves the city after each, so that a change
 * of resources does not wait for a later save.
 */
#include "city/economy/ResourcesManager.h"

#include "adventure/AdventureCommands.h"
#include "base/Checked.h"
#include "city/simulation/City.h"

namespace ember::city {

bool ResourcesManager::Test(const CityPrices& prices) const {
    return std::ranges::all_of(prices, [](const auto& price) { return Required(price).Check(); });
}

bool ResourcesManager::Apply(const PriceContext& context) {
    // Every price is tested before the command runs. An empty list passes.
    if (!Test(context))
        return false;
    adventure::ApplyAdventurePriceCommand(context).Execute();
    _city.Save();
    return true;
}

void ResourcesManager::Apply(const RewardContext& context) {
    adventure::ApplyAdventureRewardsCommand(context).Execute();
    _city.Save();
}

} // namespace ember::city
