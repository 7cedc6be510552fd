/*
 * Turns a process's authored parameters into values and copies them into the plain figures that a
 * running process reads. The constructor builds the parameters, lists pointers to them in
 * AllParams and fills the figures once. After a modifier changes, the parameters' own UpdateCache
 * must run before the process's, or old values are copied.
 */
#include "city/config/CityProcessRuntimeConfig.h"

#include "base/Numeric.h"
#include "city/simulation/CityTime.h"

namespace ember::city {
namespace {

void CacheAmounts(const CityList<CityProcessResourceRuntimeConfig>& params, CityList<CityResource>& amounts) {
    amounts.Clear();
    for (const auto& param : params)
        amounts.Add({param.Config->Resource(), param.Value()});
}

} // namespace

ICityProcessParamRuntimeConfig::ICityProcessParamRuntimeConfig(const CityProcessRuntimeConfig& process,
                                                               CityProcessParamType type,
                                                               const BuildingProcessParamConfigBase& config)
    : _process(&process), _config(&config), _type(type), _startValue(config.GetStartValue()) {}

void ICityProcessParamRuntimeConfig::ResetAdditionalValue() {
    // Sums restart at zero and products at one. The start value, the lasting value and the stage
    // multiplier are left alone.
    _additionalValue = BigDouble::Zero;
    _additionalMultiplier = BigDouble::One;
    _heroMultiplier = BigDouble::One;
}

template <>
BigDouble CityProcessResourceRuntimeConfig::CalculateValue(BigDouble value) {
    return value;
}

template <>
int CityProcessCitizenParamRuntimeConfig::CalculateValue(BigDouble value) {
    // A number too large for an int is clamped to its limit instead of overflowing.
    return SaturatingCast(value.ToDouble());
}

template <>
int64_t CityProcessDurationRuntimeConfig::CalculateValue(BigDouble value) {
    // The product is cut to a whole number before conversion, so 1.2345 gives 1234. The lower
    // bound of 1 keeps a zero or negative value from making a process without length.
    return std::max<int64_t>(CityTime::RealTimeToTicks(static_cast<int64_t>(value * 1000)), 1);
}

template <>
double CityProcessWarmRuntimeConfig::CalculateValue(BigDouble value) {
    return value.ToDouble();
}

CityProcessRuntimeConfig::CityProcessRuntimeConfig(const BuildingProcessConfig& config)
    : Balance(&config), DurationConfig(*this, CityProcessParamType::Duration, config.Duration()) {
    const auto addAll = [this](auto& params, CityProcessParamType type, const auto& configs) {
        for (const auto& param : configs)
            params.Add({*this, type, param});
        // Pointers are taken only once the list is full, so its growth in the first loop cannot
        // leave one dangling.
        for (auto& param : params)
            AllParams.Add(&param);
    };
    addAll(RequiredResourcesConfigs, CityProcessParamType::Cost, config.RequiredResources());
    addAll(ResultResourcesConfigs, CityProcessParamType::Production, config.ResultResources());
    addAll(CitizenParamsConfigs, CityProcessParamType::Production, config.CitizenParams());
    AllParams.Add(&DurationConfig);
    // The pointer is to the object inside the optional, which stays empty for a process that gives
    // no warmth.
    if (const auto* warm = config.ResultWarm())
        AllParams.Add(&ResultWarmConfig.emplace(*this, CityProcessParamType::Production, *warm));
    // Each parameter computed its value when it was built, so the figures can be copied straight
    // away.
    UpdateCache();
}

void CityProcessRuntimeConfig::UpdateCache() {
    CacheAmounts(RequiredResourcesConfigs, RequiredResources);
    CacheAmounts(ResultResourcesConfigs, ResultResources);
    CitizenParams.Clear();
    for (const auto& need : CitizenParamsConfigs)
        CitizenParams.Add({need.Config->Type(), need.Value()});
    DurationTicks = DurationConfig.Value();
}

} // namespace ember::city
