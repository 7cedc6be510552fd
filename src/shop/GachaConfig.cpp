/*
 * Checks the weighted rewards as they load and works out what the next claim of a draw gives. The
 * generator is seeded from the player's id and the claim count, so repeated calls between two
 * claims agree.
 */
#include "shop/GachaConfig.h"

#include "base/Log.h"
#include "base/Numeric.h"
#include "city/economy/CityState.h"
#include "foundation/Random.h"
#include "foundation/TextHash.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::shop {

void GachaReward::OnAfterLoad() {
    session::RequireField(_reward != nullptr, "reward");
    // Written as a negation so that NaN is refused too; a test for `<= 0` would let it through.
    if (!(_probability > 0))
        throw InvalidDataError("\"probability\" must be above 0.");
}

// Above 1 the period is 0: the entry draws 0 and so wins the first claim only.
std::shared_ptr<session::RewardBase> GachaReward::CalculateRewards(IRandom& random, int attempt) const {
    // A probability of 0.25 gives period 4, so attempt 6 wins if the draw is 2.
    const int period = SaturatingCast(1 / _probability);
    return random.NextRange(0, period) == (period == 0 ? attempt : attempt % period) ? _reward : nullptr;
}

session::Rewards GachaConfig::CalculateSumRewards() const {
    session::Rewards rewards = _constantRewards;
    for (auto& reward : CalculateWeightedRewards())
        rewards.push_back(std::move(reward));
    return rewards;
}

session::Rewards GachaConfig::CalculateWeightedRewards() const {
    session::IPlayerProgress& progress = session::GameSession::GetPlayerProgress();
    const city::CityState* city = progress.CitiesState.GetCityState(_cityId);
    if (!city) {
        Log::Error("Can't find gacha state for gacha {} and city {}", Guid(), _cityId);
        return {};
    }

    const int attempt = city->GetGachasState().Get(Guid()).ClaimedTimes();
    // The added 1 keeps attempt 0 from giving seed 0 to every player. A hash of -7 at attempt 2
    // gives -21, which becomes 21.
    const int seed = WrappingMultiply(GetStableHashCode(progress.UserId), WrappingAdd(attempt, 1));
    PlatformRandom random(seed < 0 ? WrappingSubtract(0, seed) : seed);
    session::Rewards rewards;
    // One generator serves all entries in turn, so reordering them in the configuration changes
    // which ones win.
    for (const GachaReward& entry : _rewardsWeighted) {
        if (auto reward = entry.CalculateRewards(random, attempt))
            rewards.push_back(std::move(reward));
    }
    return rewards;
}

} // namespace ember::shop
