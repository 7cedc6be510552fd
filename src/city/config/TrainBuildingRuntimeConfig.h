#pragma once

#include "city/config/BuildingRuntimeConfig.h"

namespace ember::city {

// The train's main process is the warm process of its present level. Turbo multiplies what that process takes and
// gives, and adds warmth.
class TrainBuildingRuntimeConfig final : public BuildingRuntimeConfig {
public:
    TrainBuildingRuntimeConfig(CityRuntimeConfig& cityRuntimeConfig, const TrainBuildingConfig& config);

    void UpdateCache(bool turbo);

    // Hides the base's: the same configuration, with its full type.
    const TrainBuildingConfig* Balance;
    // The fuel for `ThresholdProductionTicks` of burning. It follows the main process one recomputation late.
    CityList<CityResource> RequiredResourcesToResume;
    int64_t ThresholdProductionTicks;
    bool Turbo = false;

private:
    void OnLevelChanged() override { SetupMainProcess(); }
    void BeforeApplyProcessParamsChanges() override;

    void CheckLevels() const;
    void SetupMainProcess();
    void ApplyTurboMode();
    void UpdateRequiredToResumeResources();
};

} // namespace ember::city
