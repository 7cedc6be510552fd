/*
 * Hands out what a gacha of the city's configuration holds, finding it by guid each time it is
 * needed.
 */
#include "city/economy/CityChestReward.h"

#include "city/config/CityConfig.h"
#include "city/economy/RewardTexts.h"
#include "shop/GachaConfig.h"

namespace ember::city {

const shop::GachaConfig* CityChestReward::Gacha() const {
    return session::FindByGuid(GetCityConfig().AllGachas(), _guid);
}

void CityChestReward::Apply(session::PlayerProgress& progress, session::ItemChangeReason reason) const {
    const shop::GachaConfig* gacha = Gacha();
    if (!gacha)
        return;
    for (const auto& authored : gacha->CalculateSumRewards()) {
        // SetCityId changes the reward, so it works on a copy and the authored one keeps its own
        // city id.
        const std::shared_ptr<RewardBase> reward = authored->Clone();
        // Other kinds of reward have no city id to set and are applied as they are.
        if (auto* cityReward = dynamic_cast<CityRewardBase*>(reward.get()))
            cityReward->SetCityId(CityId());
        reward->Apply(progress, reason);
    }
}

session::RewardDescription CityChestReward::GetDescription(session::RewardDescriptionType) const {
    const shop::GachaConfig* gacha = Gacha();
    // A missing draw or an empty name shows as "?".
    return {gacha && !gacha->NameTextId().empty() ? gacha->NameTextId() : "?", ConstText(std::to_string(_count)), false,
            0, gacha ? gacha->Icon() : AssetRef<Sprite>()};
}

std::string CityChestReward::DebugLabel() const {
    return fmt::format("{} x{}", _guid, _count);
}

} // namespace ember::city
