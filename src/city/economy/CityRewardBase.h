#pragma once

#include "session/Reward.h"

namespace ember::city {

class City;
class CityConfig;

// A reward or a price in one of a city's resources.
class ICityResource {
public:
    // Of the resource's configuration.
    virtual const std::string& Guid() const = 0;

protected:
    ~ICityResource() = default;
};

// A reward that belongs to one city. Inside a chest the city may be left out: the chest fills it in.
class CityRewardBase : public session::RewardBase {
public:
    const std::string& CityId() const { return _cityId; }
    void SetCityId(std::string cityId) { _cityId = std::move(cityId); }

protected:
    CityRewardBase() = default;
    explicit CityRewardBase(std::string cityId) : _cityId(std::move(cityId)) {}

    // These throw unless the city's configuration is loaded, and unless the city is running.
    const CityConfig& GetCityConfig() const;
    City& GetRunningCity() const;

private:
    std::string _cityId;
    DESCRIBE(CityRewardBase, RewardBase, _cityId);
};

// A reward that needs its city's simulation. It can be granted at any time: while the city is not running, a copy
// waits in the city's record for `ApplySimulationRewardsCommand`.
class ISimulationReward : public CityRewardBase {
public:
    void Apply(session::PlayerProgress& progress, session::ItemChangeReason reason) const final;
    // The caller stores the city in its record afterwards.
    virtual void ApplyToCity(session::PlayerProgress& progress, City& city) const = 0;

    DESCRIBE(ISimulationReward, CityRewardBase);

protected:
    using CityRewardBase::CityRewardBase;
};

} // namespace ember::city
