/*
 * Checks prices, carries out payments and rewards as commands, and saves the city after either. An
 * empty price list passes the check.
 */
#include "adventure/ResourcesManager.h"

#include "adventure/AdventureCommands.h"
#include "base/Checked.h"
#include "city/simulation/City.h"

namespace ember::adventure {

bool ResourcesManager::Test(const city::CityPrices& prices) const {
    return std::ranges::all_of(prices, [](const auto& price) { return Required(price).Check(); });
}

bool ResourcesManager::Apply(const city::PriceContext& context) {
    // Tested in full first, so one unaffordable price leaves the others unpaid too.
    if (!Test(context))
        return false;
    ApplyAdventurePriceCommand(context).Execute();
    _city.Save();
    return true;
}

void ResourcesManager::Apply(const city::RewardContext& context) {
    ApplyAdventureRewardsCommand(context).Execute();
    _city.Save();
}

} // namespace ember::adventure
