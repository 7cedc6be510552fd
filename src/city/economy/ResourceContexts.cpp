/*
 * Prepares prices and rewards before they are applied. Both kinds of context replace a missing
 * display context with a plain one, and rewards that depend on energy are multiplied by what was
 * spent as they enter. Loot is turned into plain rewards by one draw per entry.
 */
#include "city/economy/ResourceContexts.h"

#include "base/Numeric.h"
#include "city/economy/CityResourceRewards.h"
#include "foundation/Random.h"

namespace ember::city {
namespace {

using namespace session;

// Lets readers of Context use it without a null check.
std::shared_ptr<ResourceContext> OrPlain(std::shared_ptr<ResourceContext> context) {
    return context ? std::move(context) : std::make_shared<ResourceContext>();
}

// The multiplied reward is a clone, so the authored one can be used again. Any other reward, null
// included, is passed on as the same pointer.
std::shared_ptr<RewardBase> ScaledToEnergy(const std::shared_ptr<RewardBase>& reward, int energySpent) {
    return dynamic_cast<const CityResourceByEnergyReward*>(reward.get()) ? reward->CloneMultiplied(energySpent)
                                                                         : reward;
}

} // namespace

PriceContext::PriceContext(CityPrices prices, std::shared_ptr<ResourceContext> context)
    : Prices(std::move(prices)), Context(OrPlain(std::move(context))) {}

int PriceContext::GetEnergyCount() const {
    int energy = 0;
    for (const auto& price : Prices) {
        const auto* itemPrice = dynamic_cast<const CityItemPrice*>(price.get());
        if (!itemPrice)
            continue;
        for (const auto& [item, count] : itemPrice->Price().ToDictionary()) {
            // Energy from several prices adds up and stops at the limit of int instead of
            // overflowing.
            if (item == ItemId::Energy)
                energy = SaturatingAdd(energy, count);
        }
    }
    return energy;
}

RewardContext::RewardContext(std::shared_ptr<RewardBase> reward, int energySpent,
                             std::shared_ptr<ResourceContext> context)
    : Rewards{ScaledToEnergy(reward, energySpent)}, Context(OrPlain(std::move(context))), EnergySpent(energySpent) {}

RewardContext::RewardContext(session::Rewards rewards, int energySpent, std::shared_ptr<ResourceContext> context)
    : Rewards(std::move(rewards)), Context(OrPlain(std::move(context))), EnergySpent(energySpent) {
    if (energySpent > 0) {
        for (auto& reward : Rewards)
            reward = ScaledToEnergy(reward, energySpent);
    }
}

bool Loot::Randomize() const {
    return Random::Value() <= _probability;
}

Rewards ResourcesExtensions::Resolve(const std::vector<Loot>& loot) {
    Rewards rewards;
    for (const Loot& entry : loot) {
        // Asked once per entry, since Empty makes the draw: with a probability of 0.25, a draw of
        // 0.2 drops the reward and one of 0.6 does not.
        if (!entry.Empty())
            rewards.push_back(entry.Reward());
    }
    return rewards;
}

} // namespace ember::city
