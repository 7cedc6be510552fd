#pragma once

#include "base/Describe.h"
#include "city/simulation/CityList.h"

#include <string>

namespace ember::city {

class Building;
class City;
class CityHeroRuntimeConfig;

// A hero that the player has unlocked. Level, grade and flags live in its runtime configuration.
class CityHero {
public:
    struct State {
        std::string Identifier;
        int Level = 0;
        int Grade = 0;
        bool Hidden = false;
        DESCRIBE(State, void, OmitZeros, Identifier, Level, Grade, Hidden);
    };

    explicit CityHero(CityHeroRuntimeConfig& config);

    CityHeroRuntimeConfig& Config() const { return _config; }
    const std::string& Id() const { return _id; }

    State GetState() const;
    void SetState(const State& state);

private:
    CityHeroRuntimeConfig& _config;
    std::string _id;
};

// What a new city takes over from the one before it.
struct PreviousCitySimulationState {
    std::vector<CityHero::State> UnlockedHeroes;
    DESCRIBE(PreviousCitySimulationState, void, OmitZeros, UnlockedHeroes);
};

// The city's unlocked heroes and where they serve: one hero to a building, one building to a hero.
// No hero is ever removed, so a reference to one lasts as long as the city.
class CityHeroStorage {
public:
    using Assignment = std::pair<std::string, std::string>; // building id, hero id

    struct State {
        std::vector<CityHero::State> UnlockedHeroes;
        std::vector<Assignment> Assignments;
        DESCRIBE(State, void, OmitZeros, UnlockedHeroes, Assignments);
    };

    explicit CityHeroStorage(City& city) : _city(city) {}

    const CityList<std::unique_ptr<CityHero>>& UnlockedHeroes() const { return _unlockedHeroes; }
    const CityList<Assignment>& Assignments() const { return _assignments; }

    // Each is null when there is none.
    CityHero* FindHero(std::string_view heroId) const;
    CityHero* GetAssignedHero(std::string_view buildingId) const;
    Building* GetAssignedBuilding(std::string_view heroId) const;

    // Takes the hero from its former building, and the building from its former hero.
    void AssignHeroToBuilding(CityHero& hero, Building& building);
    // Whether the hero had a building.
    bool UnAssignHeroFromBuilding(CityHero& hero);
    // Also unassigns the hero, whichever way the flag goes.
    void ChangeHeroHidden(CityHero& hero, bool hidden);

    CityHero& UnlockHero(const std::string& id, int level, int grade);
    CityHero& AddOrSetHero(const CityHero::State& heroState);

    // A hero that comes from the previous city keeps its level and grade, even if this city starts with it too.
    void SetInitialState(const std::vector<CityHero::State>& previousCityHeroes);
    State GetState() const;
    void SetState(const State& state);
    static bool ValidateEquality(const CityHeroStorage& a, const CityHeroStorage& b);

private:
    void AssignByIds(const std::string& heroId, const std::string& buildingId);

    City& _city;
    CityList<std::unique_ptr<CityHero>> _unlockedHeroes;
    CityList<Assignment> _assignments;
};

} // namespace ember::city
