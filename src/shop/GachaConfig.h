#pragma once

#include "city/config/HeroConfig.h"
#include "session/Reward.h"

namespace ember::inline foundation {
class IRandom;
}

namespace ember::shop {

// A reward that wins once in 1 / probability claims, on average.
class GachaReward {
public:
    const std::shared_ptr<session::RewardBase>& Reward() const { return _reward; }
    // Null when it loses. It draws once either way.
    std::shared_ptr<session::RewardBase> CalculateRewards(IRandom& random, int attempt) const;

    void OnAfterLoad();

private:
    float _probability = 0;
    std::shared_ptr<session::RewardBase> _reward;
    DESCRIBE(GachaReward, void, _probability, _reward);
};

// A chest of one city; its guid is its id. What it holds depends only on the player and on how often it has been
// claimed, so a preview shows what the claim will give.
class GachaConfig : public session::ConfigBase {
public:
    const std::string& CityId() const { return _cityId; }
    // The authored "name".
    const std::string& NameTextId() const { return _name; }
    const session::Rewards& ConstantRewards() const { return _constantRewards; }
    const std::vector<GachaReward>& WeightedRewards() const { return _rewardsWeighted; }
    int PriceInGem() const { return _priceInGem; }
    const AssetRef<Sprite>& Icon() const { return _icon; }
    city::HeroRarity Rarity() const { return _heroRarity; }
    int FreeCooldownSeconds() const { return _freeCooldownSeconds; }
    // Otherwise it is claimed for gems.
    bool FreeClaimExists() const { return _freeCooldownSeconds > 0; }

    // The constant rewards, then the weighted ones that win the next claim.
    session::Rewards CalculateSumRewards() const;
    session::Rewards CalculateWeightedRewards() const;

    void OnAfterLoad() { session::RequireEntries(_constantRewards, "constantRewards"); }

private:
    std::string _cityId;
    std::string _name;
    session::Rewards _constantRewards;
    std::vector<GachaReward> _rewardsWeighted;
    int _priceInGem = 0;
    AssetRef<Sprite> _icon;
    city::HeroRarity _heroRarity = city::HeroRarity::Unknown;
    int _freeCooldownSeconds = 0;
    DESCRIBE(GachaConfig, ConfigBase, _cityId, _name, _constantRewards, _rewardsWeighted, _priceInGem, _icon,
             _heroRarity, _freeCooldownSeconds);
};

} // namespace ember::shop
