#pragma once

#include "city/simulation/CitizenParam.h"
#include "city/simulation/CitizenPosition.h"
#include "city/simulation/CityVersions.h"
#include "city/simulation/behaviour/BehaviourTree.h"

namespace ember::city {

struct CitizenParamsRuntimeConfig;

// What makes a new citizen this one.
struct CitizenIdentity {
    int Identifier = 0;
    bool Gender = false; // true for male
    int Name = 0;        // a position in CitizenNames
    int Skin = 0;
};

// One inhabitant: three needs, a place on the graph, and a behaviour tree that decides what to do.
// The city shares it with its view model, which may go on reading it after it has died and left the city.
class Citizen {
public:
    static constexpr int64_t DeathTimerTicks = CityTime::Day;
    // A change of these asks for an update on the next tick.
    static constexpr CitizenStatus RequiresUpdateStatuses = CitizenStatus::Indoor;

    struct State {
        CityTimer DeathTimer;
        CitizenParam::State Stamina;
        CitizenParam::State Satiety;
        CitizenParam::State Warmness;
        CitizenPosition::State Position;
        BehaviourTreeContext::State BehaviourTree;
        uint32_t Status = 0;
        double WorkEfficiency = 0;
        int64_t LastMealIndex = 0;
        int Identifier = 0;
        int Skin = 0;
        int HomeNodeIndex = 0;
        int WorkNodeIndex = 0;
        int Name = 0;
        bool Gender = false;
        DESCRIBE(State, void, OmitZeros, DeathTimer, Stamina, Satiety, Warmness, Position, BehaviourTree, Status,
                 WorkEfficiency, LastMealIndex, Identifier, Skin, HomeNodeIndex, WorkNodeIndex, Name, Gender);
    };

    Citizen(City& city, const CitizenIdentity& identity, const NavGraphNode& currentNode);
    Citizen(City& city, const State& state);
    Citizen(const Citizen&) = delete;
    Citizen& operator=(const Citizen&) = delete;

    City& GetCity() const { return _city; }
    const CitizenParamsRuntimeConfig& Config() const { return _config; }
    int Identifier() const { return _identity.Identifier; }
    bool Gender() const { return _identity.Gender; }
    int Name() const { return _identity.Name; }
    int Skin() const { return _identity.Skin; }

    CitizenStatus Status() const { return static_cast<CitizenStatus>(_status); }
    bool Has(CitizenStatus flag) const { return (_status & static_cast<uint32_t>(flag)) != 0; }
    void SetStatus(CitizenStatus flag, bool set);

    CitizenParam& Stamina() { return _stamina; }
    CitizenParam& Satiety() { return _satiety; }
    CitizenParam& Warmness() { return _warmness; }
    CitizenPosition& Position() { return _position; }
    const CitizenParam& Stamina() const { return _stamina; }
    const CitizenParam& Satiety() const { return _satiety; }
    const CitizenParam& Warmness() const { return _warmness; }
    const CitizenPosition& Position() const { return _position; }
    BehaviourTree& GetBehaviourTree() { return _behaviourTree; }
    const BehaviourTree& GetBehaviourTree() const { return _behaviourTree; }

    // The nodes of the citizen's bed and work place, or null. Each has its object.
    const NavGraphNode* Home() const { return _home; }
    const NavGraphNode* Work() const { return _work; }
    // Frees the former bed or work place and makes the citizen the only holder of the new one, if there is one.
    void SetHome(const InteractableObject* bed) { Assign(_home, bed); }
    void SetWork(const InteractableObject* workPlace) { Assign(_work, workPlace); }

    double WorkEfficiency() const { return _workEfficiency; }
    int64_t LastMealIndex() const { return _lastMealIndex; }
    void SetLastMealIndex(int64_t index) { _lastMealIndex = index; }
    // Not saved.
    bool SpawnedFromAdventure() const { return _spawnedFromAdventure; }
    void SetSpawnedFromAdventure(bool spawned) { _spawnedFromAdventure = spawned; }

    double GetMoveSpeed(const InteractableObject* target) const;
    // The needs' own rates, in points per simulated hour.
    int GetStaminaChangingPerHour() const;
    int GetSatietyChangingPerHour() const;
    int GetWarmnessChangingPerHour() const;

    // Whether this tick needs the whole Update: the citizen's own time has come, or something that its action or the
    // conditions of its tree read has changed into something they see differently. Otherwise Touch writes all that
    // Update would, and reports the same time. Given the clock and the city's versions, so that a citizen who is not
    // due is asked nothing beyond its first fields; inline, as every citizen is asked at every tick of play.
    bool IsDue(int64_t now, const CityVersions& versions) {
        if (now >= _dueTicks || versions.World != _versionsSeen.World)
            return true;
        const bool news = _woken || (_watches.Everything && (versions.Resources != _versionsSeen.Resources ||
                                                             versions.Occupancy != _versionsSeen.Occupancy));
        return news && IsDueByNews(versions);
    }
    // Something that the citizen watches has changed: the next IsDue looks.
    void Wake();
    // Its place in the city's list.
    void SetPlace(int place) { _place = place; }
    // After IsDue or Update: the tick before which IsDue will say no, unless the citizen is woken or the world changes.
    int64_t NextLook() const { return _woken || _watches.Everything ? 0 : _dueTicks; }
    int64_t ReportedUntil() const { return _reportedUntil; }
    void StopWatching() { Watch({}); }
    BusyTime Update();
    BusyTime Touch();
    // The time that Touch would report, leaving it for later.
    BusyTime Reported(int64_t now) const { return BusyTime::For(_reportedUntil > 0 ? _reportedUntil - now : 0); }
    // The tick of the last Update or Touch.
    int64_t TouchedAt() const { return _touchedAt; }
    // A patient does not die in a hospital bed; one who is taken out of it has a whole day again.
    void StartHealing();
    void EndHealing(bool success);

    State GetState() const;
    static bool ValidateIdEquality(const Citizen* a, const Citizen* b, const std::string& name);
    static bool ValidateEquality(const Citizen& a, const Citizen& b, const std::string& name);

private:
    void Assign(const NavGraphNode*& place, const InteractableObject* object);
    double ColdFactor() const;
    BusyTime UpdateDisease();
    bool IsDueByNews(const CityVersions& versions);
    void PlanNextUpdate(BusyTime own, BusyTime tree, bool updateRequired);
    void Watch(const CityWatches& watches);
    void ListIn(const CityWatches& watches, bool listed);

    // What the city asks of every citizen at every update comes first. Not saved: a restored citizen is due at once.
    int64_t _dueTicks = 0;
    // The end of what the last Update reported, a wait in a queue left out; zero for nothing.
    int64_t _reportedUntil = 0;
    CityVersions _versionsSeen;
    bool _woken = false;
    uint32_t _status;
    CityWatches _watches;
    int64_t _touchedAt = 0;
    int _place = -1;

    City& _city;
    const CityTime& _time;
    const CitizenParamsRuntimeConfig& _config;
    CitizenIdentity _identity;
    const NavGraphNode* _home = nullptr;
    const NavGraphNode* _work = nullptr;
    CityTimer _deathTimer;
    double _workEfficiency = 1;
    int64_t _lastMealIndex;
    bool _spawnedFromAdventure = false;

    // These read the fields above as they are constructed.
    CitizenPosition _position;
    CitizenParam _stamina;
    CitizenParam _satiety;
    CitizenParam _warmness;
    BehaviourTree _behaviourTree;
};

} // namespace ember::city
