/*
 * Keeps a hero's level and grade together with the limits and prices that follow from them. Each
 * change made through RecoverState, LevelUp or GradeUp ends in UpdateCache, because the next
 * CanLevelUp reads the cached cap.
 */
#include "city/config/CityHeroRuntimeConfig.h"

#include "city/config/CityConfig.h"

namespace ember::city {

CityHeroRuntimeConfig::CityHeroRuntimeConfig(const CityConfig& city, const HeroConfig& balance)
    : Balance(&balance),
      Specialization(balance.Specialization()),
      ExpResource(city.HeroExpResource()),
      _collection(city.HeroCollection()) {
    Rarity = _collection->GetRarityConfig(balance.Rarity());
    Class = _collection->GetClassConfig(balance.Class());
    ObtainSource = _collection->GetObtainSourceConfig(balance.ObtainSource());
    MaxGrade = _collection->MaxHeroGrade();
    TotalMaxLevel = _collection->GetTotalMaxLevel();
    UpdateCache();
}

void CityHeroRuntimeConfig::RecoverState(int level, int grade, bool hidden) {
    Level = level;
    Grade = grade;
    Hidden = hidden;
    UpdateCache();
}

void CityHeroRuntimeConfig::LevelUp() {
    // With a grade cap of 10 and a total cap of 50, a hero at level 10 stops here until GradeUp
    // brings a higher cap.
    if (!CanLevelUp())
        return;
    ++Level;
    UpdateCache();
}

void CityHeroRuntimeConfig::GradeUp() {
    if (!CanGradeUp())
        return;
    ++Grade;
    UpdateCache();
}

void CityHeroRuntimeConfig::UpdateCache() {
    // Level 0 means locked, which is how a new hero starts.
    Unlocked = Level > 0;
    GradeMaxLevel = _collection->GetGradeMaxLevel(Grade);
    ExpToLevelUp = Balance->GetExpPriceForLevel(Level);
    ShardsToGradeUp = Balance->GetShardsPriceForLevel(Grade);
}

} // namespace ember::city
