#pragma once

#include "city/simulation/InteractableObject.h"

namespace ember::city {

class BuildingRuntimeConfig;
class BuildingUpgradeRuntimeConfig;

// The simulated side of a building: its level-up timer, its overtime switch and the objects inside it. The level and
// the upgrades live in its runtime configuration. Construction is the level-up from 0 to 1. Prices are the caller's
// to take.
class Building {
public:
    struct State {
        std::vector<InteractableObject::State> Objects;
        std::vector<std::pair<std::string, int>> Upgrades; // GUID and level
        std::string Identifier;
        CityTimer LevelUpTimer;
        int Level = 0;
        bool Overtime = false;
        DESCRIBE(State, void, OmitZeros, Objects, Upgrades, Identifier, LevelUpTimer, Level, Overtime);
    };

    Building(BuildingRuntimeConfig& config, City& city);
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

    BuildingRuntimeConfig& Config() const { return _config; }
    const std::string& Id() const { return _id; }
    BuildingType Type() const { return _type; }
    bool IsBuilt() const;
    const InteractableObjects& Objects() const { return _objects; }
    const CityTimer& LevelUpTimer() const { return _levelUpTimer; }

    // Whether its workers work through the night.
    bool Overtime() const { return _overtime; }
    // Of the work places held, those whose holder is at work now.
    int WorkersAtWork() const;
    void SetOvertime(bool overtime);

    // The node of a suitable object, or null.
    const NavGraphNode* Get(const ObjectSearch& search) const;

    BusyTime Update();

    bool IsLevelUpPriceSatisfied() const;
    void LevelUp();
    void ForceCompleteLevelUp();

    bool IsUpgradePriceSatisfied(const BuildingUpgradeRuntimeConfig& upgrade) const;
    bool IsUpgradeRequirementsSatisfied(const BuildingUpgradeRuntimeConfig& upgrade) const;
    void Upgrade(BuildingUpgradeRuntimeConfig& upgrade);

    void SetInitialState();
    State GetState() const;
    void SetState(const State& state);
    static bool ValidateEquality(const Building& a, const Building& b, const std::string& name);

private:
    void CompleteLevelUp();
    void DeactivateObjects();
    void ActivateInitialObjects();
    void OnObjectsChanged();

    BuildingRuntimeConfig& _config;
    City& _city;
    BuildingType _type;
    bool _overtime = false;
    // Counted again only after the city's occupancy has changed.
    mutable uint64_t _workersCountedAt = ~uint64_t{0};
    mutable int _workersAtWork = 0;
    CityTimer _levelUpTimer;
    InteractableObjects _objects;
    std::string _id;
};

} // namespace ember::city
