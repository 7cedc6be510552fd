#pragma once

#include "city/config/HeroCollectionConfig.h"

namespace ember::city {

class CityConfig;
class CityResourceConfig;

// The level and grade of one hero in one running city. Every hero of the collection has one, locked ones too.
// Raising either takes nothing: the caller pays.
class CityHeroRuntimeConfig {
public:
    CityHeroRuntimeConfig(const CityConfig& city, const HeroConfig& balance);

    void RecoverState(int level, int grade, bool hidden);

    bool CanLevelUp() const { return Level < GradeMaxLevel && Level < TotalMaxLevel; }
    bool CanGradeUp() const { return Grade < MaxGrade; }
    // These do nothing when it is not allowed.
    void LevelUp();
    void GradeUp();

    void SetBusy(bool busy) { Busy = busy; }
    void SetHidden(bool hidden) { Hidden = hidden; }

    const HeroConfig* Balance;
    const SpecializationConfig* Specialization;
    // Null when the collection describes no such value.
    const HeroRarityConfig* Rarity;
    const HeroClassConfig* Class;
    const HeroObtainSourceConfig* ObtainSource;
    const CityResourceConfig* ExpResource;
    int MaxGrade;
    int TotalMaxLevel;

    int Level = 0;
    int Grade = 0;
    // Taken out of sight by a quest.
    bool Hidden = false;
    // Assigned to a building.
    bool Busy = false;

    // These follow the level and the grade.
    bool Unlocked = false;
    int GradeMaxLevel = 0;
    BigDouble ExpToLevelUp;
    int ShardsToGradeUp = 0;

private:
    void UpdateCache();

    const HeroCollectionConfig* _collection;
};

} // namespace ember::city
