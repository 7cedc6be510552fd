#pragma once

#include "city/config/BalanceCurves.h"

#include <memory>

namespace ember::city {

class BuildingRuntimeConfig;
class InteractableObjectId;
class PropsObjectId;

// What completing a stage of an upgrade does to the building. Rewards are not saved: a restore applies them again.
class BuildingUpgradeRewardBase {
public:
    virtual ~BuildingUpgradeRewardBase() = default;

    virtual void Apply(BuildingRuntimeConfig& building) const = 0;

    DESCRIBE(BuildingUpgradeRewardBase, void);
};

// Marks a reward that a restore skips, because the save already holds its effect.
class INotRecoverableReward {
protected:
    ~INotRecoverableReward() = default;
};

// Switches on the first inactive object of that id, if there is one.
class AddInteractableObjectUpgradeReward final : public BuildingUpgradeRewardBase {
public:
    const InteractableObjectId* Object() const { return _object; }
    void Apply(BuildingRuntimeConfig& building) const override;

private:
    const InteractableObjectId* _object = nullptr;
    DESCRIBE(AddInteractableObjectUpgradeReward, BuildingUpgradeRewardBase, _object);
};

class AddPropsObjectUpgradeReward final : public BuildingUpgradeRewardBase {
public:
    const PropsObjectId* Object() const { return _object; }
    void Apply(BuildingRuntimeConfig& building) const override;

private:
    const PropsObjectId* _object = nullptr;
    DESCRIBE(AddPropsObjectUpgradeReward, BuildingUpgradeRewardBase, _object);
};

// Changes some parameters. Content names one "process" with its "paramIds", or a list of "processParams".
class ParamsUpgradeRewardBase : public BuildingUpgradeRewardBase {
public:
    const std::vector<BuildingProcessParamRef>& ProcessParams() const { return _processParams; }

    void OnAfterLoad();

private:
    const BuildingProcessConfig* _process = nullptr;
    std::vector<std::string> _paramIds;
    std::vector<BuildingProcessParamRef> _processParams;
    DESCRIBE(ParamsUpgradeRewardBase, BuildingUpgradeRewardBase, _process, _paramIds, _processParams);
};

class ParamsMultiplierUpgradeReward final : public ParamsUpgradeRewardBase {
public:
    double Multiplier() const { return _multiplier; }
    void Apply(BuildingRuntimeConfig& building) const override;

private:
    double _multiplier = 0;
    DESCRIBE(ParamsMultiplierUpgradeReward, ParamsUpgradeRewardBase, _multiplier);
};

class ParamsAdditionalUpgradeReward final : public ParamsUpgradeRewardBase {
public:
    BigDouble Additional() const { return _additional; }
    void Apply(BuildingRuntimeConfig& building) const override;

private:
    BigDouble _additional;
    DESCRIBE(ParamsAdditionalUpgradeReward, ParamsUpgradeRewardBase, _additional);
};

// Multiplies the costs, results and warmth of some processes. Content names one "process" or a list.
class ProductionMultiplierUpgradeReward final : public BuildingUpgradeRewardBase {
public:
    const std::vector<const BuildingProcessConfig*>& Processes() const { return _processes; }
    double Multiplier() const { return _multiplier; }
    void Apply(BuildingRuntimeConfig& building) const override;

    void OnAfterLoad();

private:
    const BuildingProcessConfig* _process = nullptr;
    std::vector<const BuildingProcessConfig*> _processes;
    double _multiplier = 0;
    DESCRIBE(ProductionMultiplierUpgradeReward, BuildingUpgradeRewardBase, _process, _processes, _multiplier);
};

class BuildingUpgradeStage {
public:
    // The stage is complete once the upgrade has this level.
    int MaxUpgradeLevel() const { return _maxUpgradeLevel; }
    // Needed to raise the upgrade during this stage, and to complete the stage.
    int RequiredBuildingLevel() const { return _requiredBuildingLevel; }
    const std::vector<std::unique_ptr<BuildingUpgradeRewardBase>>& CompleteRewards() const { return _completeRewards; }
    const AssetRef<Sprite>& Icon() const { return _icon; }
    const std::string& NameId() const { return _nameId; }

private:
    int _maxUpgradeLevel = 0;
    int _requiredBuildingLevel = 0;
    std::vector<std::unique_ptr<BuildingUpgradeRewardBase>> _completeRewards;
    AssetRef<Sprite> _icon;
    std::string _nameId;
    DESCRIBE(BuildingUpgradeStage, void, _maxUpgradeLevel, _requiredBuildingLevel, _completeRewards, _icon, _nameId);
};

// A track of many small purchases in one building, starting at level 1 and grouped into stages with rewards.
class BuildingUpgradeConfig : public session::ConfigBase {
public:
    const std::vector<std::unique_ptr<BuildingProcessParamCurveBase>>& ParamCurves() const { return _paramCurves; }
    const std::vector<std::unique_ptr<BuildingBuffCurveBase>>& Buffs() const { return _buffs; }
    // Never empty.
    const std::vector<BuildingUpgradeStage>& Stages() const { return _stages; }
    const std::string& NameLocalized() const { return _nameLocalized; }

    CityResourceValueConfig GetUpgradeToLevelPrice(int level) const { return _prices.GetLevelPrice(level); }

    void OnAfterLoad();

private:
    PriceCurve _prices;
    std::vector<std::unique_ptr<BuildingProcessParamCurveBase>> _paramCurves;
    std::vector<std::unique_ptr<BuildingBuffCurveBase>> _buffs;
    std::vector<BuildingUpgradeStage> _stages;
    std::string _nameLocalized;
    DESCRIBE(BuildingUpgradeConfig, ConfigBase, _prices, _paramCurves, _buffs, _stages, _nameLocalized);
};

} // namespace ember::city
