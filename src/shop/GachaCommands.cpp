/*
 * Claims a city's prize draw, either free after a cooldown or for gems. Preconditions find the
 * draw in the city's configuration and test its cooldown or the player's gems. Execution works out
 * the rewards, takes any price, grants them with a receipt, counts the claim and reports it to
 * analytics. The rewards depend on the claim count in the player's record, so they must be worked
 * out before that count goes up.
 */
#include "shop/GachaCommands.h"

#include "base/Numeric.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityState.h"
#include "foundation/TimeHelper.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/commands/RequirementChecksBase.h"
#include "session/progress/PlayerProgress.h"
#include "shop/GachaConfig.h"

namespace ember::shop {

using namespace session;
using GachaAnalyticsHelper::GachaClaimType;

const GachaConfig* GachaHelper::GetGachaConfig(std::string_view gachaId, std::string_view cityId) {
    return FindByGuid(GameSession::GetConfigs().AllCitiesConfig().Get(cityId).AllGachas(), gachaId);
}

const GachaState* GachaHelper::GetGachaState(std::string_view gachaId, std::string_view cityId) {
    const city::CityState* city = GameSession::GetPlayerProgress().CitiesState.GetCityState(cityId);
    // An unknown draw gets a fresh entry here, so null stands for a missing city record and not
    // for a draw that was never claimed.
    return city ? &city->GetGachasState().Get(gachaId) : nullptr;
}

int64_t GachaHelper::SecondsUntilFree(const GachaConfig& gacha) {
    const int64_t lastClaim = Required(GetGachaState(gacha.Guid(), gacha.CityId())).LastClaimTime();
    // With a last claim at 1000 and a cooldown of 300, time 1100 leaves 200 seconds and time 1300
    // leaves 0, when the draw is free. Working in double keeps the sum from overflowing an integer
    // before the saturating cast.
    return SaturatingCast<int64_t>(static_cast<double>(lastClaim) + gacha.FreeCooldownSeconds() -
                                   static_cast<double>(TimeHelper::NowTotalSeconds()));
}

PreconditionResult GachaRequirementChecks::GachaIdValid(std::string_view gachaId, std::string_view cityId) {
    return GachaHelper::GetGachaConfig(gachaId, cityId) ? PreconditionResult::Ok
                                                        : PreconditionResult::GachaConfigNotExistInCity;
}

PreconditionResult GachaRequirementChecks::GachaFreeCooldownIsOk(std::string_view gachaId, std::string_view cityId) {
    const GachaConfig* gacha = GachaHelper::GetGachaConfig(gachaId, cityId);
    if (!gacha)
        return PreconditionResult::GachaConfigNotExistInCity;
    // Must come before SecondsUntilFree, which requires the player's record of the city.
    if (!GachaHelper::GetGachaState(gachaId, cityId))
        return PreconditionResult::GachaStateNotExistInCity;
    // A draw sold only for gems has no cooldown to wait out: its free claim never comes.
    if (!gacha->FreeClaimExists())
        return PreconditionResult::GachaFreeCooldownIsNotOk;
    return GachaHelper::SecondsUntilFree(*gacha) > 0 ? PreconditionResult::GachaFreeCooldownIsNotOk
                                                     : PreconditionResult::Ok;
}

PreconditionResult GachaRequirementChecks::CheckEnoughItemsToClaimByGems(std::string_view gachaId,
                                                                         std::string_view cityId) {
    const GachaConfig* gacha = GachaHelper::GetGachaConfig(gachaId, cityId);
    // Looks at the price and the gems alone; the player's record of the city is first needed when
    // the command runs.
    return gacha ? RequirementChecksBase::CheckEnoughItem(ItemId::Gem, gacha->PriceInGem())
                 : PreconditionResult::GachaConfigNotExistInCity;
}

void GachaAnalyticsHelper::ClaimGacha(std::string_view gachaId, GachaClaimType claimType) {
    services::AnalyticsHelper::SendEvent(
        services::AnalyticEventData("gacha_claimed", {{"gacha_id", gachaId}, {"claim_type", claimType}}),
        services::AnalyticsApiTypes::Varnel);
}

const GachaConfig& ClaimGachaCommand::Gacha() const {
    return Required(GachaHelper::GetGachaConfig(_gachaId, _cityId));
}

void ClaimGachaCommand::Grant(const Rewards& rewards) {
    for (const auto& reward : rewards)
        ApplyWithReceipt(Required(reward), Progress(), ItemChangeReason::Gacha, _granted);
}

GachaState& ClaimGachaCommand::State() {
    // Looked up afresh on each call, because adding another draw may move the entries. Use the
    // reference at once and do not keep it.
    return Progress().CitiesState.Get(_cityId).GetGachaState(_gachaId);
}

Preconditions ClaimGachaForFreeCommand::GetPreconditionFuncs() const {
    return {[this] { return GachaRequirementChecks::GachaIdValid(_gachaId, _cityId); },
            [this] { return GachaRequirementChecks::GachaFreeCooldownIsOk(_gachaId, _cityId); }};
}

void ClaimGachaForFreeCommand::ExecuteInternal() {
    // After 4 claims this draws with attempt 4; ClaimByFree then makes the count 5, so the next
    // claim draws with a new seed.
    Grant(Gacha().CalculateSumRewards());
    State().ClaimByFree();
    GachaAnalyticsHelper::ClaimGacha(_gachaId, GachaClaimType::Free);
}

Preconditions ClaimGachaForGemsCommand::GetPreconditionFuncs() const {
    return {[this] { return GachaRequirementChecks::GachaIdValid(_gachaId, _cityId); },
            [this] { return GachaRequirementChecks::CheckEnoughItemsToClaimByGems(_gachaId, _cityId); }};
}

void ClaimGachaForGemsCommand::ExecuteInternal() {
    State(); // throws, before anything is paid, for a city that the player has left
    // Worked out before the gems are taken, so a failure here costs the player nothing.
    const Rewards rewards = Gacha().CalculateSumRewards();
    Price(ItemId::Gem, Gacha().PriceInGem()).Apply(Progress(), ItemChangeReason::Gacha);
    Grant(rewards);
    State().ClaimByGemsNow();
    GachaAnalyticsHelper::ClaimGacha(_gachaId, GachaClaimType::Gems);
}

} // namespace ember::shop
