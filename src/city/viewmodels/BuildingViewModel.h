#pragma once

#include "base/Handle.h"
#include "city/config/BuildingStructure.h"
#include "city/simulation/CityResource.h"
#include "city/viewmodels/BaseViewModel.h"
#include "city/viewmodels/ViewModelsHelper.h"
#include "session/requirements/IRequirement.h"

#include <optional>

namespace ember::city {

class Building;
class BuildingHeroBonusesViewModel;
class BuildingProductionInfoViewModel;
class BuildingUpgradeViewModel;
class CitizenViewModel;
class CityProcessParamsViewModel;
class CityViewModel;
class InteractableObject;
class InteractableObjectViewModel;
class PropsObjectViewModel;

// Flags. The three conditions are set only while no level-up runs and a further level exists.
enum class BuildingState : uint32_t {
    None = 0,
    Built = 1,
    LevelUpRequirementsOfUpgradesSatisfied = 2,
    LevelUpPriceSatisfied = 4,
    LevelUpInProgress = 8,
    MaxLevelReached = 16,
    LevelUpGlobalRequirementsSatisfied = 32,
    CanLevelUp = LevelUpRequirementsOfUpgradesSatisfied | LevelUpPriceSatisfied | LevelUpGlobalRequirementsSatisfied,
};

// One building, with the player's commands on it. What a command changes shows at the next sampling.
class BuildingViewModel : public BaseViewModel<Building> {
public:
    // One entry for each active work place or bed: its citizen, or null. All are null until the first sampling.
    using Occupants = IObservableList<std::shared_ptr<CitizenViewModel>>;

    BuildingViewModel(CityViewModel& city, std::shared_ptr<Building> building);

    CityViewModel& GetCity() const;
    const std::string& CityId() const;
    const std::string& Id() const;
    // The configuration's name, for logs.
    const std::string& Name() const;
    BuildingType Type() const;
    const BuildingStructureBase& Structure() const;
    const std::string& LocaleName() const { return Structure().LocaleName(); }
    // Of its trade; null when it has none.
    const Sprite* Glyph() const;
    bool CanOvertime() const { return Structure().CanOvertime(); }
    int LevelsCount() const;
    sound::SoundSettingsRuntime SoundOnFocus() const;
    sound::SoundSettingsRuntime SoundOnConstructionCompleted() const;

    // Which parts of its screen the player may see by now.
    bool CanShowLevelAtNow() const;
    bool CanShowUpgradesAtNow() const;
    bool CanShowOvertimeAtNow() const;

    const std::vector<std::shared_ptr<BuildingUpgradeViewModel>>& Upgrades() const { return _upgrades; }
    const std::vector<std::shared_ptr<InteractableObjectViewModel>>& Objects() const { return _objects; }
    const std::vector<std::shared_ptr<CityProcessParamsViewModel>>& Processes() const { return _processes; }
    const std::vector<std::shared_ptr<PropsObjectViewModel>>& Props() const { return _props; }
    const BuildingHeroBonusesViewModel& HeroBonuses() const { return *_heroBonuses; }
    const BuildingProductionInfoViewModel& ProductionInfo() const { return *_productionInfo; }

    const IObservableProperty<const Sprite*>& Icon() const { return _icon; }
    const IObservableProperty<BuildingState>& State() const { return _state; }
    // Whether the sampled state has every one of these flags.
    bool Has(BuildingState flags) const;
    const IObservableProperty<int>& Level() const { return _level; }
    const IObservableProperty<ProcessTime>& LevelUpTimer() const { return _levelUpTimer; }
    // Of the next level-up, in real seconds.
    const IObservableProperty<float>& LevelUpDuration() const { return _levelUpDuration; }
    const IObservableList<CityResource>& LevelUpPrice() const { return _levelUpPrice; }
    const IObservableProperty<float>& ProgressToNextLevelUp() const { return _progressToNextLevelUp; }
    const IObservableProperty<bool>& Overtime() const { return _overtime; }
    const IObservableProperty<float>& MoveSpeedMultiplier() const { return _moveSpeedMultiplier; }

    // Looks at the price only: the other conditions in `State` are the caller's to respect.
    void LevelUp();
    // Finishes the running level-up for gems. A player with too few is sent to the shop, and pays on leaving it.
    void BoostLevelUp();
    // In gems, for that many seconds left.
    int GetLevelUpBoostPrice(float timerEstimation) const;
    // The next level's global requirements that are not met. Nothing at the last level.
    std::optional<std::vector<const session::IRequirement*>> GetNotCompletedRequirements() const;
    void SetOvertime(bool value);
    // Asks the adventure to show the source of a resource nearest to this building.
    void SearchResource(const CityResourceConfig* resource) const;

    const Occupants& AssignedWorkers() const { return _assignedWorkers; }
    // The workers who are not ill.
    const IObservableProperty<int>& ActiveWorkersCount() const { return _activeWorkersCount; }
    // Empty except in a dwelling.
    const Occupants& AssignedDwellers() const { return _assignedDwellers; }
    bool HasVacantWorkplace() const;
    // Active or not.
    bool HasWorkplaces() const;
    // Hires somebody who has a home and no work, a healthy one if possible.
    bool AssignNewWorker();
    // Lets an ill worker go, or else the last one.
    bool UnassignWorker();

protected:
    void OnBeforeSimulationTick() override;

private:
    using Places = std::vector<const InteractableObject*>;

    void CreateChildren();
    BuildingState GetBuildingState() const;
    bool IsLevelUpRunning() const;
    int CurrentBoostPrice() const;
    bool TryPayForBoost();

    // These are in BuildingStaffing.cpp.
    Places FindPlaces(InteractableObjectType type, Places storage = {}) const;
    const Occupants& RegisterOccupants(const Places& places);
    int CountActiveWorkers() const;
    void ReportFreeWorkplace() const;

    Handle<CityViewModel> _city;
    std::vector<std::shared_ptr<BuildingUpgradeViewModel>> _upgrades;
    std::vector<std::shared_ptr<InteractableObjectViewModel>> _objects;
    std::vector<std::shared_ptr<CityProcessParamsViewModel>> _processes;
    std::vector<std::shared_ptr<PropsObjectViewModel>> _props;
    std::shared_ptr<BuildingHeroBonusesViewModel> _heroBonuses;
    std::shared_ptr<BuildingProductionInfoViewModel> _productionInfo;

    // As of the end of the previous sampling.
    Places _workPlaces;
    Places _dwellerPlaces;
    const Occupants& _assignedWorkers;
    const IObservableProperty<int>& _activeWorkersCount;
    const Occupants& _assignedDwellers;

    const IObservableProperty<const Sprite*>& _icon;
    const IObservableProperty<BuildingState>& _state;
    const IObservableProperty<int>& _level;
    const IObservableProperty<ProcessTime>& _levelUpTimer;
    const IObservableProperty<float>& _levelUpDuration;
    const IObservableList<CityResource>& _levelUpPrice;
    const IObservableProperty<float>& _progressToNextLevelUp;
    const IObservableProperty<bool>& _overtime;
    const IObservableProperty<float>& _moveSpeedMultiplier;
};

} // namespace ember::city
