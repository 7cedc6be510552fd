/*
 * Keeps a city's unlocked heroes and the building-to-hero pairs in step with the runtime
 * configurations that hold levels and busy flags. Heroes enter through AddOrSetHero, whether they
 * are unlocked, start with the city or come from a save. Assignments end in AssignHeroToBuilding,
 * which frees both sides before it adds a pair. Heroes have to be added before their assignments,
 * because AssignByIds looks up both ids and throws when one is missing.
 */
#include "city/simulation/CityHeroStorage.h"

#include "base/Checked.h"
#include "base/Log.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/config/CityConfig.h"
#include "city/config/CityHeroRuntimeConfig.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/config/HeroConfig.h"
#include "city/simulation/City.h"

#include <algorithm>

namespace ember::city {

CityHero::CityHero(CityHeroRuntimeConfig& config) : _config(config), _id(config.Balance->Guid()) {}

CityHero::State CityHero::GetState() const {
    return {_id, _config.Level, _config.Grade, _config.Hidden};
}

// A level or grade beyond what the collection allows is held to its cap: a battle's enemies grow with the highest
// level, and past the caps no hero could win, or count, them. A level that unlocked the hero stays at least 1.
void CityHero::SetState(const State& state) {
    const int savedLevel = SavedRanges::Counter("Hero level", state.Level);
    const int savedGrade = SavedRanges::Counter("Hero grade", state.Grade);
    const int grade = std::min(savedGrade, _config.MaxGrade);
    // The recovery comes before the level caps are read, so the caps used next are those of the
    // configuration with the held grade already in it.
    _config.RecoverState(savedLevel, grade, state.Hidden);
    // With a saved level of 50, a grade cap of 20 and a total cap of 30, the level becomes 20. A
    // cap of 0 still leaves 1, while a saved level of 0 stays 0.
    const int level = std::min(savedLevel, std::max(1, std::min(_config.GradeMaxLevel, _config.TotalMaxLevel)));
    if (level == savedLevel && grade == savedGrade)
        return;
    Log::Warning("The hero {} was saved at level {} grade {}, beyond its caps: it goes on at level {} grade {}.", _id,
                 savedLevel, savedGrade, level, grade);
    _config.RecoverState(level, grade, state.Hidden);
}

CityHero* CityHeroStorage::FindHero(std::string_view heroId) const {
    return _unlockedHeroes.Find([&](const CityHero& hero) { return hero.Id() == heroId; });
}

CityHero* CityHeroStorage::GetAssignedHero(std::string_view buildingId) const {
    const Assignment* assignment = _assignments.Find([&](const Assignment& pair) { return pair.first == buildingId; });
    return assignment ? FindHero(assignment->second) : nullptr;
}

Building* CityHeroStorage::GetAssignedBuilding(std::string_view heroId) const {
    const Assignment* assignment = _assignments.Find([&](const Assignment& pair) { return pair.second == heroId; });
    return assignment ? _city.GetBuilding(assignment->first) : nullptr;
}

void CityHeroStorage::AssignHeroToBuilding(CityHero& hero, Building& building) {
    // Both sides are freed before the pair is added. If A serves in B1 and C in B2, assigning A to
    // B2 drops (B1, A), then (B2, C), and adds (B2, A). Freeing a hero clears its busy flag, so
    // the flag is set afterwards.
    UnAssignHeroFromBuilding(hero);
    if (CityHero* displaced = GetAssignedHero(building.Id()))
        UnAssignHeroFromBuilding(*displaced);
    _assignments.Add({building.Id(), hero.Id()});
    hero.Config().SetBusy(true);
    building.Config().AssignHero(hero.Config());
}

bool CityHeroStorage::UnAssignHeroFromBuilding(CityHero& hero) {
    // The busy flag is cleared before the lookup, so it goes down even for a hero without a
    // building, where the result is false.
    hero.Config().SetBusy(false);
    Building* building = GetAssignedBuilding(hero.Id());
    if (!building)
        return false;
    building->Config().ResetHeroBonuses();
    // The last pair takes the freed place: removing the first of three leaves the third, then the
    // second. GetState writes the pairs in that order.
    _assignments.Remove({building->Id(), hero.Id()}, /*dontCareAboutOrdering=*/true);
    return true;
}

void CityHeroStorage::ChangeHeroHidden(CityHero& hero, bool hidden) {
    hero.Config().SetHidden(hidden);
    UnAssignHeroFromBuilding(hero);
}

CityHero& CityHeroStorage::UnlockHero(const std::string& id, int level, int grade) {
    if (FindHero(id))
        throw InvalidOperationError("Try to unlock new hero but already unlocked");
    return AddOrSetHero({id, level, grade, false});
}

CityHero& CityHeroStorage::AddOrSetHero(const CityHero::State& heroState) {
    // Only heroes in the city's configuration can be added. The new CityHero keeps a reference to
    // the entry found here, so that entry has to outlive it.
    CityHeroRuntimeConfig* config = _city.Config().Heroes.Find(
        [&](const CityHeroRuntimeConfig& hero) { return hero.Balance->Guid() == heroState.Identifier; });
    if (!config)
        throw InvalidDataError("Try to add unknown hero '{}'", heroState.Identifier);

    CityHero* hero = FindHero(heroState.Identifier);
    // The list owns heroes through pointers, so a hero stays at its address when the list grows,
    // and references given out earlier remain good.
    if (!hero)
        hero = _unlockedHeroes.Add(std::make_unique<CityHero>(*config)).get();
    hero->SetState(heroState);
    return *hero;
}

void CityHeroStorage::SetInitialState(const std::vector<CityHero::State>& previousCityHeroes) {
    _unlockedHeroes.Clear();
    _assignments.Clear();
    // Earlier heroes go in first, so the check below finds them. One that arrives at level 12 is
    // not unlocked again at this city's starting level.
    for (const CityHero::State& hero : previousCityHeroes)
        AddOrSetHero(hero);
    for (const HeroInitialConfig& initial : _city.Config().Balance->InitialHeroes()) {
        const std::string id = Required(initial.Hero()).Guid();
        if (!FindHero(id))
            UnlockHero(id, initial.Level(), initial.Grade());
        // This runs for heroes carried over as well as new ones. If two entries name the same
        // building, the later one displaces the earlier.
        if (initial.AssignedBuilding())
            AssignByIds(id, initial.AssignedBuilding()->Guid());
    }
}

CityHeroStorage::State CityHeroStorage::GetState() const {
    State state;
    for (const auto& hero : _unlockedHeroes)
        state.UnlockedHeroes.push_back(hero->GetState());
    state.Assignments.assign(_assignments.begin(), _assignments.end());
    return state;
}

// The state is laid over what is already here: a listed hero that exists is updated, one that does
// not is added, and the rest stay.
void CityHeroStorage::SetState(const State& state) {
    for (const CityHero::State& hero : state.UnlockedHeroes)
        AddOrSetHero(hero);
    for (const auto& [buildingId, heroId] : state.Assignments)
        AssignByIds(heroId, buildingId);
}

void CityHeroStorage::AssignByIds(const std::string& heroId, const std::string& buildingId) {
    CityHero* hero = FindHero(heroId);
    Building* building = _city.GetBuilding(buildingId);
    if (!hero || !building)
        throw InvalidDataError("Assign error, hero:{}, building:{}", heroId, buildingId);
    AssignHeroToBuilding(*hero, *building);
}

} // namespace ember::city
