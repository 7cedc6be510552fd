/*
 * Grants, multiplies, describes and sums rewards. The two item kinds work alike, one on a count
 * and the other on a duration in seconds. Granting changes the progress record passed in, while
 * RewardItem's description compares its count with the session's own progress. The helpers at the
 * end take mixed lists, one applying each reward in turn and the other adding them up by item.
 */
#include "session/Reward.h"

#include "base/Numeric.h"
#include "base/OrderedMap.h"
#include "foundation/TimeHelper.h"
#include "session/Configs.h"
#include "session/Descriptions.h"
#include "session/GameSession.h"
#include "session/ItemsConfig.h"
#include "session/progress/PlayerProgress.h"

#include <algorithm>

namespace ember::session {
namespace {

int Multiplied(int amount, int multiplier) {
    // The product is taken in 64 bits, where two ints cannot overflow, then held to the range of
    // int: 2000000000 times 2 gives 2147483647.
    return static_cast<int>(std::clamp<int64_t>(int64_t{amount} * multiplier, INT32_MIN, INT32_MAX));
}

RewardDescription DescribeItem(ItemId id, std::string countText, uint8_t grade) {
    const ItemConfig& item = Required(GameSession::GetConfigs().GetItemsConfig().Get(id));
    const localization::LocaleData text(localization::LocalizationHelper::GetText_Const(std::move(countText)));
    return {item.Name, text, false, grade, item.Icon};
}

} // namespace

std::vector<RewardDescription> RewardBase::GetDescriptionAfterApply(RewardDescriptionType type) const {
    // The description is made at the time of the call, so for RewardItem the grade is measured
    // against the count owned by then.
    return {GetDescription(type)};
}

std::shared_ptr<RewardBase> RewardItem::CloneMultiplied(int multiplier) const {
    return std::make_shared<RewardItem>(_itemId, Multiplied(_count, multiplier));
}

RewardDescription RewardItem::GetDescription(RewardDescriptionType) const {
    const ItemsState& items = GameSession::GetPlayerProgress().ItemsState;
    // An infinite item is treated as none owned, which makes the ratio below 0 and also avoids
    // dividing by zero.
    const int owned = items.IsInfinite(_itemId) ? 0 : items.GetItemCount(_itemId);
    const float ratio = owned == 0 ? 0 : static_cast<float>(_count) / static_cast<float>(owned);
    // The grade is the reward as a percentage of what the player owns: 5 against 20 gives 25.
    // Clamping first keeps it from 0 to 100, so it fits the byte even when the reward exceeds the
    // holdings.
    return DescribeItem(_itemId, std::to_string(_count), static_cast<uint8_t>(std::clamp(ratio, 0.f, 1.f) * 100));
}

void RewardItem::Apply(PlayerProgress& progress, ItemChangeReason reason) const {
    // The count is a change to what is owned; Price makes the same call with a negative amount.
    progress.ItemsState.SetAmount(_itemId, _count, reason);
}

std::string RewardItem::DebugLabel() const {
    return fmt::format("{} {}", ToString(_itemId), _count);
}

std::shared_ptr<RewardBase> RewardInfiniteItem::CloneMultiplied(int multiplier) const {
    return std::make_shared<RewardInfiniteItem>(_itemId, Multiplied(_durationSec, multiplier));
}

RewardDescription RewardInfiniteItem::GetDescription(RewardDescriptionType type) const {
    return DescribeItem(_itemId,
                        type == RewardDescriptionType::FlyIcon ? TimeHelper::SecondsToDurationTimeShort(_durationSec)
                                                               : TimeHelper::SecondsToDurationTime(_durationSec),
                        0);
}

void RewardInfiniteItem::Apply(PlayerProgress& progress, ItemChangeReason reason) const {
    progress.ItemsState.AddInfinite(_itemId, _durationSec, reason);
}

std::string RewardInfiniteItem::DebugLabel() const {
    return fmt::format("{} {}s", ToString(_itemId), _durationSec);
}

void RewardHelper::Apply(const Rewards& rewards, PlayerProgress& progress, ItemChangeReason reason) {
    for (const auto& reward : rewards)
        Required(reward).Apply(progress, reason);
}

Rewards RewardHelper::AggregateRewards(const Rewards& rewards) {
    enum class Kind { Counted, Infinite };
    // Kind comes before item, so a count and a duration of the same item never share a sum. It
    // also groups the result: 5 Gem, 60 seconds of infinite Gem and 2 Energy come out as 5 Gem, 2
    // Energy, then the 60 seconds.
    OrderedMap<Kind, OrderedMap<ItemId, int>> sums;
    const auto add = [&sums](Kind kind, ItemId id, int amount) {
        int& sum = sums[kind][id];
        // Saturating, so a large total stops at the limit of int instead of wrapping to a negative
        // reward.
        sum = SaturatingAdd(sum, amount);
    };
    for (const auto& reward : rewards) {
        // A null entry fails both casts, as other kinds do, and is skipped; RewardHelper::Apply
        // instead passes each entry through Required.
        if (const auto* counted = dynamic_cast<const RewardItem*>(reward.get()))
            add(Kind::Counted, counted->GetItemId(), counted->Count());
        else if (const auto* infinite = dynamic_cast<const RewardInfiniteItem*>(reward.get()))
            add(Kind::Infinite, infinite->GetItemId(), infinite->DurationSec());
    }

    Rewards aggregated;
    for (const auto& [kind, items] : sums) {
        for (const auto& [id, sum] : items) {
            if (kind == Kind::Counted)
                aggregated.push_back(std::make_shared<RewardItem>(id, sum));
            else
                aggregated.push_back(std::make_shared<RewardInfiniteItem>(id, sum));
        }
    }
    return aggregated;
}

} // namespace ember::session
