/*
 * Holds the data of three requirements and no logic for judging them: SimulationChecker recognises
 * each by its dynamic type and reads it through the accessors. Each can be built empty and have
 * its described fields filled in, or be built complete in code. The two that point at
 * configuration also have OnAfterLoad to check that pointer.
 */
#pragma once

#include "city/simulation/CitizenStatus.h"
#include "session/requirements/IRequirement.h"

// The kinds of requirement that the running city answers, through its SimulationChecker.
namespace ember::city {

class BuildingStructureBase;
class HeroConfig;

// Met by any building of that structure. At level 0 it need not be built.
class RequirementHasBuildingWithLevel final : public session::IRequirement {
public:
    RequirementHasBuildingWithLevel() = default;
    RequirementHasBuildingWithLevel(const BuildingStructureBase& buildingType, int minLevel)
        : _buildingType(&buildingType), _minLevel(minLevel) {}

    const BuildingStructureBase* GetBuildingType() const { return _buildingType; }
    int MinLevel() const { return _minLevel; }

    void OnAfterLoad();

private:
    // Not owned, and null in a requirement that was built empty, until loading fills it.
    const BuildingStructureBase* _buildingType = nullptr;
    int _minLevel = 0;
    DESCRIBE(RequirementHasBuildingWithLevel, IRequirement, _buildingType, _minLevel);
};

// Only an unlocked hero counts.
class RequirementHasHeroWithLevel final : public session::IRequirement {
public:
    RequirementHasHeroWithLevel() = default;
    RequirementHasHeroWithLevel(const HeroConfig& hero, int minLevel) : _hero(&hero), _minLevel(minLevel) {}

    const HeroConfig* Hero() const { return _hero; }
    int MinLevel() const { return _minLevel; }

    void OnAfterLoad();

private:
    const HeroConfig* _hero = nullptr;
    int _minLevel = 1;
    DESCRIBE(RequirementHasHeroWithLevel, IRequirement, _hero, _minLevel);
};

// Met only while the city's current routine is exactly this one.
class RequirementCurrentCityRoutine final : public session::IRequirement {
public:
    RequirementCurrentCityRoutine() = default;
    explicit RequirementCurrentCityRoutine(CitizenRoutine routine) : _routine(routine) {}

    CitizenRoutine Routine() const { return _routine; }

private:
    // A requirement built empty asks for free time.
    CitizenRoutine _routine = CitizenRoutine::FreeTime;
    DESCRIBE(RequirementCurrentCityRoutine, IRequirement, _routine);
};

} // namespace ember::city
