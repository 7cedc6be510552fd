/*
 * Declares the interface's view of one hero, whose values come in two kinds. Plain getters read
 * the configuration at the moment of the call, while observable properties hold the last sample.
 * After a command the two can therefore disagree until the next sampling.
 */
#pragma once

#include "base/Handle.h"
#include "city/config/CityHeroRuntimeConfig.h"
#include "city/config/HeroConfig.h"
#include "city/viewmodels/BaseViewModel.h"

namespace ember::battle {
// Enough to declare `GetBattleHeroData`; code that calls it needs the full definition.
struct HeroData;
}

namespace ember::city {

class BuildingViewModel;
class CityHero;
class CityViewModel;

// One unlocked hero. A command whose conditions do not hold does nothing.
class CityHeroViewModel final : public BaseViewModel<CityHero> {
public:
    CityHeroViewModel(CityViewModel& city, std::shared_ptr<CityHero> hero);

    const std::string& Id() const;
    // Dereferenced without a test, so the configuration must have its balance set. Most getters
    // below go through it.
    const HeroConfig& Balance() const { return *_config.Balance; }
    const std::string& LocaleName() const { return Balance().NameTextId(); }
    // These three are null when the collection describes no such value.
    const HeroRarityConfig* Rarity() const { return _config.Rarity; }
    const HeroClassConfig* Class() const { return _config.Class; }
    const SpecializationConfig* Specialization() const { return _config.Specialization; }
    const AssetRef<Sprite>& Icon() const { return Balance().IconAsset(); }
    const AssetRef<Sprite>& SmallIcon() const { return Balance().SmallIconAsset(); }
    const AssetRef<Sprite>& FullIcon() const { return Balance().FullIconAsset(); }
    const AssetRef<Sprite>& ShardIcon() const { return Balance().ShardIconAsset(); }
    const AssetRef<Template>& CityView() const { return Balance().CityView(); }
    const std::vector<Ability>& Abilities() const { return Balance().BattleConfig().Abilities(); }
    int MaxGrade() const { return _config.MaxGrade; }
    // This resource and the two prices below are read live, so after a command they may already
    // describe the next step while `Level` and `Grade` still show the previous one.
    const CityResourceConfig* ExpResource() const { return _config.ExpResource; }
    BigDouble ExpToLevelUp() const { return _config.ExpToLevelUp; }
    int ShardsToGradeUp() const { return _config.ShardsToGradeUp; }

    // Whether the hero works in a building.
    const IObservableProperty<bool>& Busy() const { return _busy; }
    const IObservableProperty<int>& Level() const { return _level; }
    const IObservableProperty<int>& Grade() const { return _grade; }
    // Of the present grade.
    const IObservableProperty<int>& MaxLevel() const { return _maxLevel; }
    // These two count the price in.
    const IObservableProperty<bool>& CanLevelUp() const { return _canLevelUp; }
    const IObservableProperty<bool>& CanGradeUp() const { return _canGradeUp; }
    const IObservableProperty<bool>& Hidden() const { return _hidden; }

    // Changes the simulation at once, but `Busy` follows only at the next sampling.
    void AssignToBuilding(const BuildingViewModel& building);
    void UnAssignFromBuilding();
    // Null until `Busy` has been sampled true.
    std::shared_ptr<BuildingViewModel> GetAssignedBuilding() const;
    void LevelUp();
    void GradeUp();

    battle::HeroData GetBattleHeroData() const;
    // The level is the caller's choice, so values can be compared between levels, such as 5 and 6,
    // without changing the hero.
    float GetBattleParamValue(HeroBattleParams param, int level) const;

private:
    // Feeds the `CanLevelUp` property and is asked again by `LevelUp`, so a stale sample cannot
    // let a level through unpaid.
    bool CanPayForLevel() const;
    bool CanPayForGrade() const;
    void RefreshBonusesAndSave();

    Handle<CityViewModel> _city;
    // Refers to the configuration inside the model, which the base class holds. It must stay
    // declared before the properties, because their getters read it.
    CityHeroRuntimeConfig& _config;
    const IObservableProperty<bool>& _busy;
    const IObservableProperty<int>& _level;
    const IObservableProperty<int>& _grade;
    const IObservableProperty<int>& _maxLevel;
    const IObservableProperty<bool>& _canLevelUp;
    const IObservableProperty<bool>& _canGradeUp;
    const IObservableProperty<bool>& _hidden;
};

} // namespace ember::city
