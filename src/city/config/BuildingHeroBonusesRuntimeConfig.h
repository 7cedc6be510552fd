#pragma once

#include "city/config/CityProcessRuntimeConfig.h"

namespace ember::city {

class BuildingHeroBonusConfig;
class BuildingRuntimeConfig;
class CityHeroRuntimeConfig;
class CityRuntimeConfig;

// Turns a building's hero bonuses into multipliers of its parameters while a hero is assigned. A bonus of 0.2 makes a
// cost or a duration 0.8 times as large; a bonus to production is the multiplier itself, and never lowers it.
class BuildingHeroBonusesRuntimeConfig {
public:
    struct BonusParamData {
        const BuildingHeroBonusConfig* Bonus;
        ICityProcessParamRuntimeConfig* ProcessParam;
        bool IsPercent;
        // The multiplier last computed.
        BigDouble Value;
    };

    BuildingHeroBonusesRuntimeConfig(BuildingRuntimeConfig& building, const CityRuntimeConfig& cityRuntimeConfig);

    // The multiplier that a hero of that level would give. An index out of range gives zero.
    BigDouble GetParamValueForLevel(const BonusParamData& param, bool isMatchSpecialization, int level) const;
    BigDouble GetParamValueForLevel(int idx, bool isMatchSpecialization, int level) const;

    CityList<BonusParamData> Parameters;
    bool CanAssignHero = false;
    bool IsMatchSpecialization = false;
    const CityHeroRuntimeConfig* AssignedHero = nullptr;

private:
    friend class BuildingRuntimeConfig;

    void Activate(const CityHeroRuntimeConfig& assignedHero);
    void Reset();
    void UpdateCache();

    const BuildingRuntimeConfig* _building;
    double _wrongSpecializationReduceMultiplier;
};

} // namespace ember::city
