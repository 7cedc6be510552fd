#pragma once

#include "city/viewmodels/SimulationEvents.h"

#include <array>
#include <vector>

namespace ember::city {

class City;

// The counts that the rest of the game cares about, in the city's own order. The city only ever appends to its lists,
// so a position means the same thing in every snapshot.
struct SimulationSnapshot {
    struct Resource {
        const CityResourceConfig* Id = nullptr;
        BigDouble Current;
        BigDouble TotalReceived;
        BigDouble Production;
    };

    struct Upgrade {
        const BuildingUpgradeConfig* Id = nullptr;
        int Level = 0;
    };

    struct Building {
        const BuildingConfig* Id = nullptr;
        int Level = 0;
        int WorkersCount = 0;
        std::vector<Upgrade> Upgrades;
    };

    struct Hero {
        const HeroConfig* Id = nullptr;
        int Level = 0;
        int Grade = 0;
    };

    // Reuses the storage.
    void Take(const City& city);

    int CitizenCount = 0;
    int64_t SunriseCount = 0;
    int64_t TotalMealCount = 0;
    std::vector<Resource> Resources;
    std::vector<Building> Buildings;
    std::vector<Hero> Heroes;
};

// Publishes what has changed in a city since it last looked. Owned by the city's root. The state that it is made on
// gives no events.
class SimulationObserver final : public ISimulationObserver {
public:
    explicit SimulationObserver(const City& city);

    // What a subscriber throws reaches the caller, and the remaining events of this update are lost.
    void UpdateAfterSimulationTick();

    const SimulationSnapshot& CurrentSnapshot() const { return _snapshotsBuffer[_snapshotIdx]; }

    int GetCitizenCount() const override { return CurrentSnapshot().CitizenCount; }
    BigDouble GetCurrentResourceCount(const CityResourceConfig* resource) const override;
    BigDouble GetTotalReceivedResourceCount(const CityResourceConfig* resource) const override;
    BigDouble GetResourceProduction(const CityResourceConfig* resource) const override;
    int GetBuildingWorkersCount(const BuildingConfig* building) const override;
    int GetBuildingLevel(const BuildingConfig* building) const override;
    int GetBuildingUpgradeLevel(const BuildingConfig* building, const BuildingUpgradeConfig* upgrade) const override;
    int GetHeroLevel(const HeroConfig* hero) const override;
    int GetHeroGrade(const HeroConfig* hero) const override;
    int GetMaxOfAllHeroesLevel() const override;
    int GetMaxOfAllHeroesGrade() const override;

private:
    void PublishCitizens(const SimulationSnapshot& before, const SimulationSnapshot& now) const;
    void Publish(const SimulationSnapshot::Building& before, const SimulationSnapshot::Building& now) const;
    void Publish(const SimulationSnapshot::Resource& before, const SimulationSnapshot::Resource& now) const;
    void Publish(const SimulationSnapshot::Hero& before, const SimulationSnapshot::Hero& now) const;

    const City& _city;
    std::array<SimulationSnapshot, 2> _snapshotsBuffer;
    size_t _snapshotIdx = 0;
};

} // namespace ember::city
