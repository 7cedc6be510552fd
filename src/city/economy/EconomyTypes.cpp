/*
 * Passes the economy's concrete types to `RegisterTypes` in three groups: configuration and
 * prices, rewards, and requirements. Bases such as `CityStorageReward` and
 * `CityResourceRewardBase` are abstract and not listed; the classes derived from them are.
 */
#include "city/CityTypes.h"

#include "base/TypeOf.h"
#include "city/economy/CityChestReward.h"
#include "city/economy/CityHeroShardRewards.h"
#include "city/economy/CityPrices.h"
#include "city/economy/CityRequirements.h"
#include "city/economy/CityResourceRewards.h"
#include "city/economy/EnergyConfig.h"

namespace ember::city {

void RegisterEconomyTypes() {
    RegisterTypes<EnergyConfig, CityResourceCountPrice, CityItemPrice>();
    RegisterTypes<CityResourceCountReward, CityResourceReward, CityResourceByEnergyReward, CityHeroExpReward,
                  CityHeroExpDynamicReward, CityHeroShardReward, CityHeroShardRandomReward, CityChestReward>();
    RegisterTypes<RequirementCityUnlocked, RequirementCurrentCity, RequirementQuestActive, RequirementQuestCompleted>();
}

} // namespace ember::city
