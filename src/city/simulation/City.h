#pragma once

#include "base/Event.h"
#include "city/simulation/CitySnapshot.h"
#include "city/simulation/CityVersions.h"

namespace ember::city {

class CityRuntimeConfig;
class SimulationChecker;

// One simulated settlement. It is given SetInitialState or SetState once, and from then on a CityProcessor moves it.
// The same snapshot and the same calls always give the same city. Its parts point back at it, so it never moves.
class City {
public:
    using State = CitySnapshot;

    static constexpr int64_t SunriseHour = 6;
    static constexpr int64_t InitialTicks = SunriseHour * CityTime::Hour;

    struct Routine {
        CitizenRoutine Current{};
        CitizenRoutine Next{};
        CitizenRoutine Previous{};
        int64_t StartMinute = 0;
        int64_t MinutesToChange = 0;
        bool operator==(const Routine&) const = default;
    };

    // Units per real second, with every active work place taken. The potential counts unbuilt producers too.
    struct Production {
        const CityResourceConfig* Resource = nullptr;
        BigDouble Current;
        BigDouble Potential;
    };

    explicit City(std::unique_ptr<CityRuntimeConfig> cityConfig);
    City(const City&) = delete;
    City& operator=(const City&) = delete;
    ~City();

    // Withdraws the city's requirement checker.
    void Dispose();

    // Raised by Save, after any change that must reach the progress file.
    Event<City&> OnSave;
    void Save() { OnSave(*this); }

    CityRuntimeConfig& Config() const { return *_config; }
    const NavGraph& Navigation() const { return _navigation; }
    const CityList<std::unique_ptr<Building>>& Buildings() const { return _buildings; }
    const InteractableObjects& OutdoorObjects() const { return _outdoorObjects; }
    // The living. A death moves the last one into the freed place.
    const CityList<std::shared_ptr<Citizen>>& Citizens() const { return _citizens; }
    // Null in a city without one.
    Train* GetTrain() const { return _train.get(); }
    SimulationChecker& RequirementsChecker() const { return *_requirementsChecker; }

    CityTime& Time() { return _time; }
    CityRandom& Random() { return _random; }
    ResourceStorage& Resources() { return _resources; }
    CityHeroStorage& Heroes() { return _heroes; }
    const CityTime& Time() const { return _time; }
    const ResourceStorage& Resources() const { return _resources; }
    const CityHeroStorage& Heroes() const { return _heroes; }
    const CityWeather& Weather() const { return _weather; }

    static Routine GetCurrentRoutine(int64_t totalMinutes);
    CitizenRoutine CurrentRoutine() const { return _routine.Current; }
    CitizenRoutine NextRoutine() const { return _routine.Next; }
    CitizenRoutine PreviousRoutine() const { return _routine.Previous; }
    // Both in simulated minutes.
    int64_t CurrentRoutineStartTime() const { return _routine.StartMinute; }
    int64_t TimeToRoutineChange() const { return _routine.MinutesToChange; }

    // The number of meal periods begun.
    int64_t CurrentMealIndex() const { return _currentMealIndex; }
    int64_t TotalMealCount() const { return _totalMealCount; }
    int64_t SpawnCount() const { return _spawnCount; }
    int64_t DeathCount() const { return _deathCount; }
    int64_t HealCount() const { return _healCount; }
    void CountMeal() { ++_totalMealCount; }
    void CountHeal() { ++_healCount; }

    // All the beds that the dwellings can ever have.
    int CitizensCountLimit() const { return _citizensCountLimit; }
    // These three are as of the last update.
    int ActiveBedsCount() const { return _activeBedsCount; }
    int AliveCitizenCount() const { return _aliveCitizenCount; }
    int BuildingsLevelSum() const { return _buildingsLevelSum; }
    const CityTimer& CitizenSpawnTimer() const { return _citizenSpawnTimer; }

    // Each is null when there is none.
    Building* GetBuilding(std::string_view id) const;
    Building* GetBuilding(BuildingType type, bool includeUnbuilt = false) const;
    const NavGraphNode* GetOutdoorObject(const ObjectSearch& search);
    // The citizen that a save names. Throws the invalid-data error when there is none.
    Citizen& ResolveCitizen(int identifier) const;

    const CityList<Production>& ProductionSpeed() const { return _productionSpeed; }
    Production GetProductionSpeed(const CityResourceConfig* resource) const;
    void UpdateProductionStats();

    // Advances the city to its clock's tick, and tells how soon it needs the next update.
    BusyTime Update();
    // Something has changed that others may be waiting for: the next update comes on the next tick.
    void RequireUpdate() { _updateRequired = true; }
    // The next update recounts the beds, houses the homeless and invites newcomers.
    void RequestActiveBedsCountUpdate() { _activeBedsCountUpdateRequest = true; }

    // While deferred, nobody looks at the city between its updates, so the citizens who are not due are brought up to
    // date only when it ends: at the clock's tick, which should be that of the last update.
    void DeferTouches(bool defer);

    // What may wake a citizen before its own time comes (Citizen::IsDue).
    CityVersions Versions() const { return {_resources.Version(), _occupancyVersion, _worldVersion}; }
    // Gives the new version, for the object or run that changed to keep.
    uint64_t NoteOccupancyChange() { return ++_occupancyVersion; }
    void NoteWorldChange();
    // The citizen in that place in Citizens is to be looked at in the next update, or later in this one.
    void LookAt(int place) { _looks[place].Tick = 0; }

    // Puts a newcomer in a free bed, or, if allowed, somewhere outdoors. Null when there is no room.
    Citizen* SpawnCitizen(bool allowHomeless, bool spawnedFromAdventure);
    Citizen* SpawnCitizen(bool allowHomeless, bool gender, int skinId, bool spawnedFromAdventure);

    void SetInitialState(const PreviousCitySimulationState& previousCityState = {});
    State GetState() const;
    // Throws the invalid-data error for a snapshot that does not fit; the city is then of no use.
    void SetState(const State& state);
    // Logs every difference as an error. For tests and debugging.
    static bool ValidateEquality(const City& a, const City& b);

private:
    CityList<std::unique_ptr<Building>> CreateBuildings();
    InteractableObjects CreateOutdoorObjects();
    void RestoreBuildings(const std::vector<Building::State>& states);
    void RestoreOutdoorObjects(const std::vector<InteractableObject::State>& states);

    void UpdateRoutine();
    void NoteWorldMark();
    BusyTime UpdateSpawnTimer();
    BusyTime UpdateBuildings();
    int SumOfBuildingLevels() const;
    BusyTime UpdateCitizens();
    int PassOverNotDue(int index, int64_t now, int64_t& soonestReported) const;
    BusyTime UpdateBeds();
    void RemoveDeadCitizen(int index);

    CitizenIdentity GenerateCitizenParams();
    int GenerateCitizenId();
    bool GenerateCitizenGender();
    int GenerateCitizenName();
    Citizen* SpawnCitizen(bool allowHomeless, const CitizenIdentity& identity, bool spawnedFromAdventure);
    Citizen& AddCitizen(const CitizenIdentity& identity, const NavGraphNode& node, const InteractableObject* bed);
    const NavGraphNode& DrawOutdoorNode();
    BusyTime StartCitizenSpawnTimer();
    InteractableObject* FindFreeBed() const;
    void UpdateActiveBedsCount();
    void UpdateHomeless();

    // In the order of construction: each part reads those above it.
    std::unique_ptr<CityRuntimeConfig> _config;
    CityTime _time;
    CityRandom _random;
    ResourceStorage _resources;
    CityHeroStorage _heroes;
    CityList<std::unique_ptr<Building>> _buildings;
    InteractableObjects _outdoorObjects;
    NavGraph _navigation;
    std::unique_ptr<Train> _train;
    CityWeather _weather;
    CityList<std::shared_ptr<Citizen>> _citizens;
    std::unique_ptr<SimulationChecker> _requirementsChecker;

    CityList<Production> _productionSpeed;
    Routine _routine;
    CityTimer _citizenSpawnTimer;
    int64_t _currentMealIndex = 0;
    int64_t _totalMealCount = 0;
    int64_t _spawnCount = 0;
    int64_t _deathCount = 0;
    int64_t _healCount = 0;
    int _citizenIdCounter = 0;
    int _citizensCountLimit = 0;
    int _activeBedsCount = 0;
    int _aliveCitizenCount = 0;
    int _buildingsLevelSum = 0;
    bool _updateRequired = false;
    bool _activeBedsCountUpdateRequest = true;

    // What of the routine and the weather the citizens read, as of the last update.
    struct WorldMark {
        Routine Now;
        int64_t MealIndex = 0;
        double Temperature = 0;
        double SatietyDecreaseCoefficient = 0;
        int WarmnessChangingPerHour = 0;
        bool operator==(const WorldMark&) const = default;
    };
    WorldMark _worldMark;
    // Beside each citizen in Citizens: the tick from which it must be looked at, and the end of the time it reported.
    // A catch-up passes over those whose tick has not come without reaching into them. Kept only while touches are
    // deferred: in play every citizen is touched at every update anyway.
    struct Look {
        int64_t Tick = 0;
        int64_t ReportedUntil = 0;
    };
    CityList<Look> _looks;
    uint64_t _occupancyVersion = 0;
    bool _touchesDeferred = false;
    uint64_t _worldVersion = 0;
};

} // namespace ember::city
