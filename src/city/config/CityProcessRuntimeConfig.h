#pragma once

#include "city/config/BuildingProcessConfig.h"
#include "city/simulation/CityList.h"
#include "city/simulation/CityResource.h"

namespace ember::city {

class CityProcessRuntimeConfig;

enum class CityProcessParamType { Cost = 1, Production = 2, Duration = 4 };
DESCRIBE_ENUM(CityProcessParamType, Cost, Production, Duration);

// A process parameter with its modifiers: (start + additions) x multipliers. Changing a modifier has no effect until
// `UpdateCache`. Stage rewards are applied once and last; the owning building sets the rest anew at each recomputation.
class ICityProcessParamRuntimeConfig {
public:
    virtual ~ICityProcessParamRuntimeConfig() = default;

    const CityProcessRuntimeConfig* Process() const { return _process; }
    CityProcessParamType Type() const { return _type; }
    BigDouble StartValue() const { return _startValue; }
    const std::string& ParamId() const { return _config->UniqueId(); }

    // From stage rewards.
    void AddLastingValue(BigDouble value) { _lastingValue += value; }
    void AddMultiplier(BigDouble multiplier) { _multiplier *= multiplier; }

    // From upgrade curves, turbo and the hero; `ResetAdditionalValue` drops all three.
    void AddAdditionalValue(BigDouble value) { _additionalValue += value; }
    void AddAdditionalMultiplier(BigDouble multiplier) { _additionalMultiplier *= multiplier; }
    void AddHeroMultiplier(BigDouble multiplier) { _heroMultiplier *= multiplier; }
    void ResetAdditionalValue();

    virtual void UpdateCache() = 0;

protected:
    ICityProcessParamRuntimeConfig(const CityProcessRuntimeConfig& process, CityProcessParamType type,
                                   const BuildingProcessParamConfigBase& config);

    BigDouble Sum() const { return _startValue + _lastingValue + _additionalValue; }
    BigDouble Scale(BigDouble sum) const { return sum * _multiplier * _additionalMultiplier * _heroMultiplier; }

private:
    const CityProcessRuntimeConfig* _process;
    const BuildingProcessParamConfigBase* _config;
    CityProcessParamType _type;
    BigDouble _startValue;
    BigDouble _lastingValue;
    BigDouble _additionalValue;
    BigDouble _multiplier = BigDouble::One;
    BigDouble _additionalMultiplier = BigDouble::One;
    BigDouble _heroMultiplier = BigDouble::One;
};

// The four kinds differ only in how the computed number becomes their value.
template <class TValue, class TConfig>
class CityProcessParamRuntimeConfig final : public ICityProcessParamRuntimeConfig {
public:
    CityProcessParamRuntimeConfig(const CityProcessRuntimeConfig& process, CityProcessParamType type,
                                  const TConfig& config)
        : ICityProcessParamRuntimeConfig(process, type, config), Config(&config) {
        UpdateCache();
    }

    TValue Value() const { return _value; }
    // The value if one upgrade curve added `newValue` in place of `previousValue`.
    TValue EstimateUpgrade(BigDouble previousValue, BigDouble newValue) const {
        return CalculateValue(Scale(Sum() - previousValue + newValue));
    }
    void UpdateCache() override { _value = CalculateValue(Scale(Sum())); }

    const TConfig* Config;

private:
    static TValue CalculateValue(BigDouble value);

    TValue _value{};
};

using CityProcessResourceRuntimeConfig = CityProcessParamRuntimeConfig<BigDouble, BuildingProcessResourceParamConfig>;
// Whole points, cut towards zero.
using CityProcessCitizenParamRuntimeConfig = CityProcessParamRuntimeConfig<int, BuildingProcessCitizenParamConfig>;
// Ticks; at least one.
using CityProcessDurationRuntimeConfig = CityProcessParamRuntimeConfig<int64_t, BuildingProcessDurationParamConfig>;
using CityProcessWarmRuntimeConfig = CityProcessParamRuntimeConfig<double, BuildingProcessWarmParamConfig>;

template <>
BigDouble CityProcessResourceRuntimeConfig::CalculateValue(BigDouble value);
template <>
int CityProcessCitizenParamRuntimeConfig::CalculateValue(BigDouble value);
template <>
int64_t CityProcessDurationRuntimeConfig::CalculateValue(BigDouble value);
template <>
double CityProcessWarmRuntimeConfig::CalculateValue(BigDouble value);

// The levelled form of a process, owned by the city's runtime configuration and recomputed by its building.
// Its lists are filled once, so pointers into them stay good.
class CityProcessRuntimeConfig {
public:
    explicit CityProcessRuntimeConfig(const BuildingProcessConfig& config);
    CityProcessRuntimeConfig(const CityProcessRuntimeConfig&) = delete;
    CityProcessRuntimeConfig& operator=(const CityProcessRuntimeConfig&) = delete;

    // Copies the parameters' values into the figures below, in place. The building recomputes the parameters first.
    void UpdateCache();

    const BuildingProcessConfig* Balance;

    CityList<CityProcessResourceRuntimeConfig> RequiredResourcesConfigs;
    CityList<CityProcessResourceRuntimeConfig> ResultResourcesConfigs;
    CityList<CityProcessCitizenParamRuntimeConfig> CitizenParamsConfigs;
    CityProcessDurationRuntimeConfig DurationConfig;
    std::optional<CityProcessWarmRuntimeConfig> ResultWarmConfig;
    // All of the above, in that order.
    CityList<ICityProcessParamRuntimeConfig*> AllParams;

    // What a running process reads.
    CityList<CityResource> RequiredResources;
    CityList<CityResource> ResultResources;
    CityList<std::pair<CitizenParamType, int>> CitizenParams;
    int64_t DurationTicks = 0;
};

} // namespace ember::city
