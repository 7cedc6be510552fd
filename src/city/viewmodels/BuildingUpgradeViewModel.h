#pragma once

#include "base/Handle.h"
#include "city/config/BuildingUpgradeRuntimeConfig.h"
#include "city/viewmodels/BuildingProductionInfoViewModel.h"

namespace ember::city {

class BuildingViewModel;

// Flags. At the last level there is no other.
enum class BuildingUpgradeState : uint32_t {
    None = 0,
    LevelUpRequirementsSatisfied = 1,
    LevelUpPriceSatisfied = 2,
    MaxLevelReached = 4,
    CanLevelUp = LevelUpRequirementsSatisfied | LevelUpPriceSatisfied,
};

// One upgrade of one building.
class BuildingUpgradeViewModel final : public BaseViewModel<BuildingUpgradeRuntimeConfig> {
public:
    using ProductionParam = BuildingProductionInfoViewModel::ProductionParam;

    class Buff {
    public:
        explicit Buff(const BuildingBuffCurveBase& curve) : _curve(&curve) {}
        double GetUpgradeValue(int level) const { return _curve->GetValue(level); }

    private:
        const BuildingBuffCurveBase* _curve;
    };

    // An entry of the building's production summary that this upgrade changes.
    class UpgradableProductionParam {
    public:
        const ProductionParam& Param() const { return _param; }
        // An entry of the same kind, whose value is what the upgrade's next level adds. A shorter process is negative.
        ProductionParam EstimateDelta() const;

    private:
        friend class BuildingUpgradeViewModel;

        ProductionParam _param;
        std::vector<BuildingUpgradeRuntimeConfig::Parameter> _parameters;
        Handle<const BuildingUpgradeViewModel> _upgrade;
    };

    BuildingUpgradeViewModel(BuildingViewModel& building, std::shared_ptr<BuildingUpgradeRuntimeConfig> upgrade);

    const std::string& Id() const { return Model().Balance->Guid(); }
    const std::string& ConfigName() const { return Model().Balance->Name(); }
    // A text key.
    const std::string& NameLocalized() const { return Model().Balance->NameLocalized(); }

    const IObservableProperty<int>& Level() const { return _level; }
    const IObservableProperty<bool>& MaxLevel() const { return _maxLevel; }
    // Equal to the number of stages when all are complete.
    const IObservableProperty<int>& Stage() const { return _stage; }
    // Empty at the last level.
    const IObservableProperty<CityResource>& LevelUpPrice() const { return _levelUpPrice; }
    const IObservableProperty<BuildingUpgradeState>& State() const { return _state; }

    // Of the sampled stage, or of the last one when all are complete.
    const AssetRef<Sprite>& StageIcon() const { return ShownStage().Icon(); }
    const std::string& StageNameId() const { return ShownStage().NameId(); }

    BuildingUpgradeState GetUpgradeState() const;
    int GetCurrentStageMaxLevel() const { return Model().GetCurrentStageMaxLevel(); }
    int GetPreviousStageMaxLevel() const { return Model().GetPreviousStageMaxLevel(); }
    int GetBuildingLevelRequirement() const { return Model().GetCurrentStageReqBuildingLevel(); }
    std::optional<Buff> GetMoveSpeedBuff() const;
    // `GetProcessParams({CityProcessParamType::Production, CityProcessParamType::Duration})`
    std::vector<UpgradableProductionParam> GetProcessParams(std::initializer_list<CityProcessParamType> types) const;

    // Does nothing unless the building allows the level and the city can pay.
    void LevelUp();

private:
    const BuildingUpgradeStage& ShownStage() const;

    Handle<BuildingViewModel> _building;
    const IObservableProperty<int>& _level;
    const IObservableProperty<bool>& _maxLevel;
    const IObservableProperty<int>& _stage;
    const IObservableProperty<CityResource>& _levelUpPrice;
    const IObservableProperty<BuildingUpgradeState>& _state;
};

} // namespace ember::city
