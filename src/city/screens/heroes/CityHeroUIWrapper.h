#pragma once

#include "base/Handle.h"
#include "city/config/HeroCollectionConfig.h"
#include "localization/LocaleData.h"
#include "reactive/ObservableProperty.h"

namespace ember::city {

class CityCore;

// A hero as the hero screen shows it, whether or not the city has unlocked it. A locked hero is presented at the
// highest level and grade that it can reach.
class ICityHeroUIWrapper {
public:
    // Throws for an id that the city does not know.
    static std::unique_ptr<ICityHeroUIWrapper> Create(CityCore& core, const std::string& heroId);

    virtual ~ICityHeroUIWrapper() = default;

    virtual const std::string& Id() const = 0;
    virtual bool Locked() const = 0;
    virtual const std::string& LocaleName() const = 0;
    virtual const AssetRef<Sprite>& ShardIcon() const = 0;
    virtual const AssetRef<Sprite>& FullIcon() const = 0;
    // These three are null when the collection describes no such value.
    virtual const HeroRarityConfig* Rarity() const = 0;
    virtual const SpecializationConfig* Specialization() const = 0;
    virtual const HeroClassConfig* Class() const = 0;
    virtual int MaxGrade() const = 0;
    virtual BigDouble ExpToLevelUp() const = 0;

    virtual const IObservableProperty<int>& Level() const = 0;
    virtual const IObservableProperty<int>& Grade() const = 0;
    virtual const IObservableProperty<int>& MaxLevel() const = 0;
    virtual const IObservableProperty<bool>& CanLevelUp() const = 0;
    virtual const IObservableProperty<bool>& CanGradeUp() const = 0;

    // The first bonus that the hero gives its building, or would give one of its trade. Empty texts without one.
    virtual localization::LocaleData ProductionText() const = 0;
    virtual localization::LocaleData ProductionValueText() const = 0;
    virtual const std::vector<Ability>& Abilities() const = 0;

    // Both throw for a locked hero. The second only opens the screen where a grade is bought.
    virtual void LevelUp() = 0;
    virtual void GradeUp() = 0;

    virtual float GetBattleParamValueForLevel(HeroBattleParams param, int level) const = 0;
};

} // namespace ember::city
