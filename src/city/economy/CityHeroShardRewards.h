#pragma once

#include "city/config/HeroConfig.h"
#include "city/economy/CityRewardBase.h"

// Receiving enough shards of a locked hero unlocks the hero on the spot.
namespace ember::city {

// Of the hero with a given guid. A negative count takes shards away.
class CityHeroShardReward final : public ISimulationReward {
public:
    CityHeroShardReward() = default;
    CityHeroShardReward(std::string cityId, std::string guid, int count)
        : ISimulationReward(std::move(cityId)), _guid(std::move(guid)), _count(count) {}

    const std::string& HeroGuid() const { return _guid; }
    int Count() const { return _count; }

    std::shared_ptr<RewardBase> Clone() const override { return CloneMultiplied(1); }
    std::shared_ptr<RewardBase> CloneMultiplied(int multiplier) const override;
    void ApplyToCity(session::PlayerProgress& progress, City& city) const override;
    session::RewardDescription GetDescription(session::RewardDescriptionType type) const override;
    std::string DebugLabel() const override;

private:
    std::string _guid;
    int _count = 1;
    DESCRIBE(CityHeroShardReward, ISimulationReward, _guid, _count);
};

// All go to one hero of the rarity. The draw is seeded by the player, the city and the shards received so far, so it
// can be asked again for the same answer until those change.
class CityHeroShardRandomReward final : public ISimulationReward {
public:
    CityHeroShardRandomReward() = default;
    CityHeroShardRandomReward(std::string cityId, HeroRarity rarity, int count)
        : ISimulationReward(std::move(cityId)), _rarity(rarity), _count(count) {}

    HeroRarity Rarity() const { return _rarity; }
    int Count() const { return _count; }

    std::shared_ptr<RewardBase> Clone() const override { return CloneMultiplied(1); }
    std::shared_ptr<RewardBase> CloneMultiplied(int multiplier) const override;
    void ApplyToCity(session::PlayerProgress& progress, City& city) const override;
    session::RewardDescription GetDescription(session::RewardDescriptionType type) const override;
    // Names the hero that applying it now would give, so ask just before applying. The city must be running.
    std::vector<session::RewardDescription>
    GetDescriptionAfterApply(session::RewardDescriptionType type) const override;
    std::string DebugLabel() const override;

private:
    // Null when there is nobody to draw.
    const HeroConfig* DrawHero(const session::PlayerProgress& progress, const City& city) const;

    HeroRarity _rarity = HeroRarity::Unknown;
    int _count = 1;
    DESCRIBE(CityHeroShardRandomReward, ISimulationReward, _rarity, _count);
};

} // namespace ember::city
