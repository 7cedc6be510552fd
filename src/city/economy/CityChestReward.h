#pragma once

#include "city/economy/CityRewardBase.h"

namespace ember::shop {
class GachaConfig;
}

namespace ember::city {

// Gives what one of the city's prize draws holds, without claiming the draw. Its count is only shown.
class CityChestReward final : public CityRewardBase {
public:
    CityChestReward() = default;
    CityChestReward(std::string cityId, std::string guid, int count = 1)
        : CityRewardBase(std::move(cityId)), _guid(std::move(guid)), _count(count) {}

    // Null when the city has no such draw; the chest is then empty.
    const shop::GachaConfig* Gacha() const;

    std::shared_ptr<RewardBase> Clone() const override { return std::make_shared<CityChestReward>(*this); }
    void Apply(session::PlayerProgress& progress, session::ItemChangeReason reason) const override;
    session::RewardDescription GetDescription(session::RewardDescriptionType type) const override;
    std::string DebugLabel() const override;

private:
    std::string _guid;
    int _count = 1;
    DESCRIBE(CityChestReward, CityRewardBase, _guid, _count);
};

} // namespace ember::city
