/*
 * Pays rewards into a running city's storage and describes them beforehand. `ApplyToCity` and
 * `GetDescription` share one path: a subclass names the resource through `Resource` and the
 * quantity through `Amount`, both worked out from the city at each call. The amount described can
 * therefore differ from the one granted if production or the heroes change in between.
 */
#include "city/economy/CityResourceRewards.h"

#include "base/Log.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/economy/RewardTexts.h"
#include "city/simulation/City.h"
#include "city/simulation/SimulationObserverHelper.h"
#include "foundation/TimeHelper.h"

namespace ember::city {

using session::RewardBase;
using session::RewardDescription;
using session::RewardDescriptionType;

void CityStorageReward::ApplyToCity(session::PlayerProgress&, City& city) const {
    if (const CityResourceConfig* resource = Resource(*city.Config().Balance))
        city.Resources().Add({resource, Amount(city)});
    else
        Log::Warning("The reward \"{}\" names no resource of {}.", DebugLabel(), CityId());
}

RewardDescription CityStorageReward::GetDescription(RewardDescriptionType type) const {
    const City& city = GetRunningCity();
    const CityResourceConfig& resource = Required(Resource(*city.Config().Balance));
    const BigDouble amount = Amount(city);
    return {resource.NameTextId(), ConstText(CountText(amount, type)), IsInfinite(),
            CountGrade(amount, city.Resources().Check(&resource).Count), resource.IconAsset()};
}

const CityResourceConfig* CityResourceRewardBase::Resource(const CityConfig& city) const {
    return session::FindByGuid(city.Resources(), _guid);
}

std::shared_ptr<RewardBase> CityResourceCountReward::CloneMultiplied(int multiplier) const {
    return std::make_shared<CityResourceCountReward>(CityId(), Guid(), _count * multiplier);
}

std::string CityResourceCountReward::DebugLabel() const {
    return fmt::format("{} {}", Guid(), _count.ToString());
}

// Scales the duration rather than an amount, so production is still read when the reward is
// granted: 60 seconds times 3 becomes 180 seconds.
std::shared_ptr<RewardBase> CityResourceReward::CloneMultiplied(int multiplier) const {
    return std::make_shared<CityResourceReward>(CityId(), Guid(), _seconds * multiplier);
}

std::string CityResourceReward::DebugLabel() const {
    return fmt::format("{} {}s", Guid(), _seconds);
}

BigDouble CityResourceReward::Amount(const City& city) const {
    // The duration is held in seconds and passed on in milliseconds, so 1.5 becomes 1500.
    return SimulationObserverHelper::GetResourceProduction(city, Resource(*city.Config().Balance),
                                                           SaturatingCast<int64_t>(_seconds * 1000));
}

// The flying icon shows the amount itself; other descriptions show the length of production it
// stands for.
std::string CityResourceReward::CountText(BigDouble amount, RewardDescriptionType type) const {
    return type == RewardDescriptionType::FlyIcon
               ? amount.ToString()
               : TimeHelper::SecondsToDurationTimeShort(SaturatingCast<int64_t>(_seconds));
}

// `Clone` passes `_energy` through here, so multiplying by it again would turn a copy of 3 into 9.
std::shared_ptr<RewardBase> CityResourceByEnergyReward::CloneMultiplied(int multiplier) const {
    return std::make_shared<CityResourceByEnergyReward>(CityId(), Guid(), multiplier);
}

std::string CityResourceByEnergyReward::DebugLabel() const {
    return fmt::format("{} x{}", Guid(), _energy);
}

BigDouble CityResourceByEnergyReward::Amount(const City& city) const {
    const CityConfig& config = *city.Config().Balance;
    const CityResourceConfig* resource = Resource(config);
    const auto conversion = std::ranges::find(config.EnergyConversion(), resource, &EnergyConversionConfig::Resource);
    // A resource without a conversion entry is worth nothing, whatever the energy.
    if (conversion == config.EnergyConversion().end())
        return BigDouble::Zero;
    const City::Production production = city.GetProductionSpeed(resource);
    // The potential speed stands in only when current production is exactly zero, so an idle city
    // still gives something. With a duration of 60, a speed of 2 and 5 energy, the result is 600.
    const BigDouble speed = production.Current == BigDouble::Zero ? production.Potential : production.Current;
    return (conversion->ProductionDuration * speed * _energy).Round();
}

std::shared_ptr<RewardBase> CityHeroExpReward::CloneMultiplied(int multiplier) const {
    return std::make_shared<CityHeroExpReward>(CityId(), _count * multiplier);
}

const CityResourceConfig* CityHeroExpReward::Resource(const CityConfig& city) const {
    return city.HeroExpResource();
}

std::shared_ptr<RewardBase> CityHeroExpDynamicReward::CloneMultiplied(int multiplier) const {
    return std::make_shared<CityHeroExpDynamicReward>(CityId(), multiplier);
}

std::string CityHeroExpDynamicReward::DebugLabel() const {
    return fmt::format("x{}", _multiplier);
}

const CityResourceConfig* CityHeroExpDynamicReward::Resource(const CityConfig& city) const {
    return city.HeroExpResource();
}

BigDouble CityHeroExpDynamicReward::Amount(const City& city) const {
    BigDouble sum;
    int count = 0;
    for (const auto& hero : city.Heroes().UnlockedHeroes()) {
        if (!hero->Config().Hidden) {
            sum += hero->Config().ExpToLevelUp;
            ++count;
        }
    }
    // With no hero to average, the bare multiplier is the amount, which also avoids dividing by
    // zero.
    if (count == 0)
        return _multiplier;
    return sum / count * city.Config().Balance->HeroCollection()->ExpRewardReduceMultiplier() * _multiplier;
}

} // namespace ember::city
