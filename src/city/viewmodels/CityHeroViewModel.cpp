/*
 * Presents one hero to the interface and carries out levelling, grading and assignment to a
 * building. Experience is paid from the city's resources, shards through a command on the player's
 * progress. Both upgrades follow the same path: check, pay, change the hero's configuration,
 * refresh the bonuses of the building where the hero works, save.
 */
#include "city/viewmodels/CityHeroViewModel.h"

#include "battle/CharacterData.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/economy/CityState.h"
#include "city/economy/HeroCommands.h"
#include "city/simulation/City.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::city {

CityHeroViewModel::CityHeroViewModel(CityViewModel& city, std::shared_ptr<CityHero> hero)
    : BaseViewModel(std::move(hero)),
      _city(&city),
      _config(Model().Config()),
      _busy(RegisterProperty([this] { return _config.Busy; })),
      _level(RegisterProperty([this] { return _config.Level; })),
      _grade(RegisterProperty([this] { return _config.Grade; })),
      _maxLevel(RegisterProperty([this] { return _config.GradeMaxLevel; })),
      _canLevelUp(RegisterProperty([this] { return CanPayForLevel(); })),
      _canGradeUp(RegisterProperty([this] { return CanPayForGrade(); })),
      _hidden(RegisterProperty([this] { return _config.Hidden; })) {}

const std::string& CityHeroViewModel::Id() const {
    return Model().Id();
}

bool CityHeroViewModel::CanPayForLevel() const {
    return _config.CanLevelUp() && _city->Model().Resources().Has({ExpResource(), ExpToLevelUp()});
}

// Shards are counted in the player's progress, not among the city's resources. A missing city
// record or shard entry counts as not enough; with a price of 20, 20 shards suffice and 19 do not.
bool CityHeroViewModel::CanPayForGrade() const {
    const CityState* record = session::GameSession::GetPlayerProgress().CitiesState.GetCityState(_city->Id());
    const HeroShardState* shards = record ? record->GetHeroesState().TryGetShard(Id()) : nullptr;
    return _config.CanGradeUp() && shards && shards->Current() >= ShardsToGradeUp();
}

// The view model passed in only supplies the id; the assignment is made on the simulated building
// found by it.
void CityHeroViewModel::AssignToBuilding(const BuildingViewModel& building) {
    City& city = _city->Model();
    Building* simulated = city.GetBuilding(building.Id());
    if (!simulated || !simulated->Config().HeroBonuses.CanAssignHero)
        return;
    city.Heroes().AssignHeroToBuilding(Model(), *simulated);
    city.Save();
}

// Saves only if the hero was really released from a building.
void CityHeroViewModel::UnAssignFromBuilding() {
    if (_city->Model().Heroes().UnAssignHeroFromBuilding(Model()))
        _city->Save();
}

std::shared_ptr<BuildingViewModel> CityHeroViewModel::GetAssignedBuilding() const {
    return _busy.Value() ? _city->GetBuilding(_city->Model().Heroes().GetAssignedBuilding(Id())) : nullptr;
}

// Paid from the store itself: the count, like the level, shows the change at the next sampling, so the two move
// together on the hero's screen.
void CityHeroViewModel::LevelUp() {
    if (!CanPayForLevel())
        return;
    // Taken before the level changes, while `ExpToLevelUp` still gives the price of the level
    // being bought.
    _city->Model().Resources().Remove({ExpResource(), ExpToLevelUp()});
    _config.LevelUp();
    RefreshBonusesAndSave();
}

void CityHeroViewModel::GradeUp() {
    // The grade condition comes first, so no shards are spent on a hero who cannot advance. The
    // command itself refuses when it cannot be paid.
    if (!_config.CanGradeUp() || !GradeUpHeroCommand(_city->Id(), Id(), ShardsToGradeUp()).TryExecute())
        return;
    _config.GradeUp();
    RefreshBonusesAndSave();
}

// Call it after changing the configuration, so the building recomputes its bonuses from the new
// level or grade. For a hero without a building it only saves.
void CityHeroViewModel::RefreshBonusesAndSave() {
    if (Building* building = _city->Model().Heroes().GetAssignedBuilding(Id()))
        building->Config().UpdateHeroBonuses();
    _city->Save();
}

// Uses the sampled level, so the battle data agree with the level on show.
battle::HeroData CityHeroViewModel::GetBattleHeroData() const {
    const int level = _level.Value();
    return {battle::CharacterData::From(Balance().BattleConfig(), level), Balance().BattleView(), Icon(),
            Balance().Class(), level};
}

float CityHeroViewModel::GetBattleParamValue(HeroBattleParams param, int level) const {
    return Balance().BattleConfig().GetParamValue(param, level);
}

} // namespace ember::city
