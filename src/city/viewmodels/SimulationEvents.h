#pragma once

#include "foundation/BigDouble.h"

// What the simulation's observer publishes on the global bus. A delta is the new value less the old, and may be
// negative. The observer already answers with the new state.
namespace ember::city {

class BuildingConfig;
class BuildingUpgradeConfig;
class CityResourceConfig;
class HeroConfig;

// The city as of its latest update. What it lacks counts as zero.
class ISimulationObserver {
public:
    virtual ~ISimulationObserver() = default;

    virtual int GetCitizenCount() const = 0;
    virtual BigDouble GetCurrentResourceCount(const CityResourceConfig* resource) const = 0;
    virtual BigDouble GetTotalReceivedResourceCount(const CityResourceConfig* resource) const = 0;
    // For each real second, from the processes that are running.
    virtual BigDouble GetResourceProduction(const CityResourceConfig* resource) const = 0;
    virtual int GetBuildingWorkersCount(const BuildingConfig* building) const = 0;
    virtual int GetBuildingLevel(const BuildingConfig* building) const = 0;
    virtual int GetBuildingUpgradeLevel(const BuildingConfig* building, const BuildingUpgradeConfig* upgrade) const = 0;
    virtual int GetHeroLevel(const HeroConfig* hero) const = 0;
    virtual int GetHeroGrade(const HeroConfig* hero) const = 0;
    virtual int GetMaxOfAllHeroesLevel() const = 0;
    virtual int GetMaxOfAllHeroesGrade() const = 0;
};

struct AddCitizenEvent {
    const ISimulationObserver* Observer;
    int Delta;
};

struct CitizenEatEvent {
    const ISimulationObserver* Observer;
    int Delta;
};

struct CitizenSunriseEvent {
    const ISimulationObserver* Observer;
    int CitizenCount;
    int Delta;
};

// A level-up event follows it.
struct BuildingConstructEvent {
    const ISimulationObserver* Observer;
    const BuildingConfig* Id;
};

struct BuildingLevelUpEvent {
    const ISimulationObserver* Observer;
    const BuildingConfig* Id;
    int Delta;
};

struct AssignWorkerEvent {
    const ISimulationObserver* Observer;
    const BuildingConfig* Id;
    int Delta;
};

struct BuildingUpgradeEvent {
    const ISimulationObserver* Observer;
    const BuildingConfig* Id;
    const BuildingUpgradeConfig* UpgradeId;
    int Delta;
};

// Gains only, however much was spent meanwhile.
struct CollectResourceEvent {
    const ISimulationObserver* Observer;
    const CityResourceConfig* Resource;
    BigDouble Delta;
};

struct ResourceCountChangedEvent {
    const ISimulationObserver* Observer;
    const CityResourceConfig* Resource;
    BigDouble Delta;
};

// Neither of these is published for a hero who has just been unlocked.
struct HeroLevelUpEvent {
    const ISimulationObserver* Observer;
    const HeroConfig* Id;
    int Delta;
};

struct HeroGradeUpEvent {
    const ISimulationObserver* Observer;
    const HeroConfig* Id;
    int Delta;
};

} // namespace ember::city
