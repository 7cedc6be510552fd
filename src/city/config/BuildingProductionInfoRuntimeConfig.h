#pragma once

#include "city/config/CityProcessRuntimeConfig.h"

namespace ember::city {

class BuildingRuntimeConfig;

// The parameters that a building's production panel shows at its present level, sorted by kind.
class BuildingProductionInfoRuntimeConfig {
public:
    explicit BuildingProductionInfoRuntimeConfig(const BuildingRuntimeConfig& building) : _building(&building) {}

    void UpdateVersion();
    // Picks the parameters anew, after the level changed.
    void UpdateCache();
    bool ContainsParam(const CityProcessRuntimeConfig* processConfig, std::string_view paramId) const;

    CityList<const CityProcessResourceRuntimeConfig*> RequiredResourcesConfigs;
    CityList<const CityProcessResourceRuntimeConfig*> ResultResourcesConfigs;
    CityList<const CityProcessCitizenParamRuntimeConfig*> CitizenParamsConfigs;
    CityList<const CityProcessWarmRuntimeConfig*> ResultWarmConfigs;
    CityList<const CityProcessDurationRuntimeConfig*> DurationConfigs;
    // Changes whenever the lists or their values may have, so that views can refresh cheaply.
    int Version = 0;
    bool IsEmpty = false;

private:
    void Show(const ICityProcessParamRuntimeConfig& param);

    const BuildingRuntimeConfig* _building;
};

} // namespace ember::city
