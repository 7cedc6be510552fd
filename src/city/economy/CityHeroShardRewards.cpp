/*
 * Gives hero shards, either of a named hero or of one drawn from a rarity. The random reward only
 * chooses the hero and keeps the guarantee counter, then leaves the counting and the unlocking to
 * a CityHeroShardReward. Because the draw changes no state, the same draw serves to describe the
 * reward beforehand and to apply it.
 */
#include "city/economy/CityHeroShardRewards.h"

#include "base/Log.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/economy/CityState.h"
#include "city/economy/HeroCommands.h"
#include "city/economy/RewardTexts.h"
#include "city/simulation/City.h"
#include "foundation/RandomUtils.h"
#include "foundation/TextHash.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "session/requirements/RequirementCheckerManager.h"

namespace ember::city {
namespace {

using namespace session;

using WeightedHeroes = std::vector<std::pair<const HeroConfig*, float>>;

const HeroesState& ShardsOf(const PlayerProgress& progress, std::string_view cityId) {
    return Required(progress.CitiesState.GetCityState(cityId)).GetHeroesState();
}

// The grade weighs the gift against the shards in hand. With none in hand it is 0 and CountGrade
// is not asked.
RewardDescription DescribeShards(const HeroConfig& hero, int count, std::string_view cityId) {
    const HeroShardState* shards = ShardsOf(GameSession::GetPlayerProgress(), cityId).TryGetShard(hero.Guid());
    const int owned = shards ? shards->Current() : 0;
    return {hero.NameTextId(), ConstText(std::to_string(count)), false,
            owned > 0 ? CountGrade(count, owned) : uint8_t{0}, hero.IconAsset()};
}

// A hidden hero can be drawn while still locked, but not once unlocked.
bool CanBeDrawn(const CityHeroRuntimeConfig& hero, const CityConfig& city) {
    if (hero.Unlocked && hero.Hidden)
        return false;
    const auto& checker = GameSession::GetManager<RequirementCheckerManager>();
    // The city may set its own requirements for a hero, and these apply on top of the hero's
    // general ones. Without an entry here only the general ones count.
    const auto local = std::ranges::find(city.HeroRequirements(), hero.Balance, &HeroRequirementsConfig::Hero);
    return (local == city.HeroRequirements().end() || checker.Check(local->Requirements())) &&
           checker.Check(hero.Balance->Requirements());
}

} // namespace

std::shared_ptr<RewardBase> CityHeroShardReward::CloneMultiplied(int multiplier) const {
    // The factor 1.0 moves the product into double, so 2,000,000,000 times 3 does not overflow int
    // before SaturatingCast brings it back into range.
    return std::make_shared<CityHeroShardReward>(CityId(), _guid, SaturatingCast(1.0 * _count * multiplier));
}

void CityHeroShardReward::ApplyToCity(PlayerProgress& progress, City& city) const {
    HeroShardState& shards = progress.CitiesState.Get(CityId()).GetHeroesState().Shards[_guid];
    // Keeps Total at 0 or more and Spent no higher than Total. Taking 3 shards from a Total of 5
    // with 4 spent leaves both at 2.
    shards.Total = std::max(SaturatingAdd(shards.Total, _count), 0);
    shards.Spent = std::min(shards.Spent, shards.Total);
    // Comes last, so that the unlock is judged on the new total.
    HeroesHelper::TryUnlockNewHero(progress, city, _guid);
}

RewardDescription CityHeroShardReward::GetDescription(RewardDescriptionType) const {
    return DescribeShards(Required(GetCityConfig().HeroCollection()->GetHeroConfig(_guid)), _count, CityId());
}

std::string CityHeroShardReward::DebugLabel() const {
    return fmt::format("{} {}", _guid, _count);
}

std::shared_ptr<RewardBase> CityHeroShardRandomReward::CloneMultiplied(int multiplier) const {
    return std::make_shared<CityHeroShardRandomReward>(CityId(), _rarity, SaturatingCast(1.0 * _count * multiplier));
}

const HeroConfig* CityHeroShardRandomReward::DrawHero(const PlayerProgress& progress, const City& city) const {
    const CityConfig& config = *city.Config().Balance;
    WeightedHeroes candidates;
    WeightedHeroes locked;
    for (const CityHeroRuntimeConfig& hero : city.Config().Heroes) {
        if (hero.Balance->Rarity() != _rarity || !CanBeDrawn(hero, config))
            continue;
        candidates.emplace_back(hero.Balance, hero.Balance->ShardWeight());
        // The locked heroes are a subset of the candidates, with the same weights.
        if (!hero.Unlocked)
            locked.push_back(candidates.back());
    }
    if (candidates.empty())
        Log::Error("No heroes to random {} shard in {}", EnumName(_rarity), CityId());
    // A count below 1 draws nobody, and unlike an empty candidate list it is not logged as an
    // error.
    if (candidates.empty() || _count < 1)
        return nullptr;

    const HeroesState& shards = ShardsOf(progress, CityId());
    // Once the counter reaches the city's maximum, the draw is limited to locked heroes, provided
    // there are any.
    const bool isNewHeroDue = shards.GuaranteedCounter >= config.HeroMaxGuaranteed() && !locked.empty();
    const int owner = WrappingAdd(GetStableHashCode(progress.UserId), GetStableHashCode(config.Id()));
    // Sums may wrap, since a seed has only to be repeatable. The answer also depends on the
    // candidates, so a change in requirements or unlocked heroes can alter it under the same seed.
    PlatformRandom random(WrappingAdd(shards.GetShardsSumTotal(), owner));
    return RandomUtils::GetRandomWithWeight(random, isNewHeroDue ? locked : candidates);
}

void CityHeroShardRandomReward::ApplyToCity(PlayerProgress& progress, City& city) const {
    const HeroConfig* hero = DrawHero(progress, city);
    Log::Warning("LOGIC CityHeroShardRandomReward: {}", hero ? hero->Guid() : "");
    if (!hero)
        return;
    HeroesState& shards = progress.CitiesState.Get(CityId()).GetHeroesState();
    // Counts gifts in a row to heroes who already had a shard record: 3 becomes 4 for such a hero
    // and 0 for a new one. It must be read before the shards are given, or every hero would look
    // known.
    shards.GuaranteedCounter = shards.TryGetShard(hero->Guid()) ? SaturatingAdd(shards.GuaranteedCounter, 1) : 0;
    CityHeroShardReward(CityId(), hero->Guid(), _count).ApplyToCity(progress, city);
}

RewardDescription CityHeroShardRandomReward::GetDescription(RewardDescriptionType) const {
    // Shows the rarity, not a hero, because this description makes no draw.
    const HeroRarityConfig& rarity = Required(GetCityConfig().HeroCollection()->GetRarityConfig(_rarity));
    return {rarity.NameTextId(), ConstText(std::to_string(_count)), false, 0, rarity.ShardIconAsset()};
}

std::vector<RewardDescription> CityHeroShardRandomReward::GetDescriptionAfterApply(RewardDescriptionType) const {
    // Draws from the present progress and applies nothing. Once the reward is applied, the shard
    // total in the seed has moved and another hero may come out.
    const HeroConfig* hero = DrawHero(GameSession::GetPlayerProgress(), GetRunningCity());
    Log::Warning(" UI CityHeroShardRandomReward {}", hero ? hero->Guid() : "");
    if (!hero)
        return {};
    return {DescribeShards(*hero, _count, CityId())};
}

std::string CityHeroShardRandomReward::DebugLabel() const {
    return fmt::format("{} {}", EnumName(_rarity), _count);
}

} // namespace ember::city
