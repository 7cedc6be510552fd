/*
 * Runs a building's level-ups, upgrades, overtime and saved state against the city's clock.
 * LevelUp starts a timer; Update, or a forced completion, ends it in CompleteLevelUp, which raises
 * the level in the runtime configuration. That configuration also holds the Active flags of
 * objects and props, which are set from the initial lists once the building stands. Changes are
 * reported to the city, whose versions, bed count and production figures depend on them.
 */
#include "city/simulation/Building.h"

#include "base/Error.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/simulation/City.h"

#include <algorithm>

namespace ember::city {

Building::Building(BuildingRuntimeConfig& config, City& city)
    : _config(config), _city(city), _type(config.Structure->Type()), _id(config.Balance->Guid()) {
    for (auto& object : config.Objects)
        _objects.Add(std::make_unique<InteractableObject>(object, this, city, false));
}

bool Building::IsBuilt() const {
    return _config.Level > 0;
}

const NavGraphNode* Building::Get(const ObjectSearch& search) const {
    return FindSuitable(_objects, search, _city.Random());
}

BusyTime Building::Update() {
    if (!_levelUpTimer.IsSet())
        return {};
    const BusyTime remaining = _levelUpTimer.Update(_city.Time().Ticks);
    if (!remaining.Busy)
        CompleteLevelUp();
    return remaining;
}

bool Building::IsLevelUpPriceSatisfied() const {
    return _city.Resources().HasAll(_config.LevelUpPrice);
}

// At the maximum level no timer starts, though the city is still saved.
void Building::LevelUp() {
    // A timer of no ticks would never run, and the level that was paid for would never come.
    if (!_config.MaxLevel())
        _levelUpTimer.Start(std::max<int64_t>(_config.GetLevelUpDuration(), 1), _city.Time().Ticks);
    _city.Save();
}

int Building::WorkersAtWork() const {
    // Relies on this version moving whenever a place changes hands or a holder starts or stops
    // working. Citizen::SetStatus reports the latter; a change that went unreported would leave an
    // old count here.
    const uint64_t occupancy = _city.Versions().Occupancy;
    if (occupancy == _workersCountedAt)
        return _workersAtWork;
    _workersCountedAt = occupancy;
    _workersAtWork = static_cast<int>(std::ranges::count_if(_objects, [](const auto& object) {
        return object->Type() == InteractableObjectType::WorkPlace && !object->IsFree() &&
               object->Holder()->Has(CitizenStatus::Working);
    }));
    return _workersAtWork;
}

void Building::SetOvertime(bool overtime) {
    _overtime = overtime;
    _city.NoteWorldChange();
}

void Building::ForceCompleteLevelUp() {
    if (_levelUpTimer.IsSet())
        CompleteLevelUp();
}

bool Building::IsUpgradePriceSatisfied(const BuildingUpgradeRuntimeConfig& upgrade) const {
    return _city.Resources().Has(upgrade.LevelUpPrice);
}

bool Building::IsUpgradeRequirementsSatisfied(const BuildingUpgradeRuntimeConfig& upgrade) const {
    return upgrade.CanLevelUp();
}

// The configuration changes first, so the figures recomputed from it and the save at the end
// already include the upgrade.
void Building::Upgrade(BuildingUpgradeRuntimeConfig& upgrade) {
    _config.Upgrade(upgrade);
    _city.NoteWorldChange();
    OnObjectsChanged();
    _city.Save();
}

// An unbuilt building ends with everything inactive, because ActivateInitialObjects does nothing
// at level 0.
void Building::SetInitialState() {
    _config.SetInitialState();
    DeactivateObjects();
    ActivateInitialObjects();
}

Building::State Building::GetState() const {
    State state;
    for (const auto& object : _objects)
        state.Objects.push_back(object->GetState());
    for (const auto& upgrade : _config.Upgrades)
        state.Upgrades.emplace_back(upgrade.Balance->Guid(), upgrade.Level);
    state.Identifier = _id;
    state.LevelUpTimer = _levelUpTimer;
    state.Level = _config.Level;
    state.Overtime = _overtime;
    return state;
}

// Objects the save does not mention keep the state they have, while a saved object the building
// lacks is an error.
void Building::SetState(const State& state) {
    _levelUpTimer = state.LevelUpTimer.Checked();
    _overtime = state.Overtime;
    _config.RecoverState(state.Level, state.Upgrades);
    for (const InteractableObject::State& saved : state.Objects) {
        auto* object = _objects.Find([&](const auto& candidate) { return candidate.Identifier() == saved.Identifier; });
        if (!object)
            throw InvalidDataError("Interactable object with identifier {} not found", saved.Identifier);
        object->SetState(saved);
    }
    ActivateInitialObjects();
}

// Only the step from 0 to 1 resets the objects. Going from 1 to 2 returns early, since a reset
// then would switch off whatever had become active beyond the initial ones.
void Building::CompleteLevelUp() {
    _levelUpTimer.Clear();
    _config.LevelUp();
    _city.NoteWorldChange();
    if (_config.Level != 1)
        return;
    DeactivateObjects();
    ActivateInitialObjects();
    OnObjectsChanged();
}

void Building::DeactivateObjects() {
    for (auto& object : _config.Objects)
        object.Active = false;
    for (auto& props : _config.Props)
        props.Active = false;
}

// Only adds to the flags: what is already active stays so, which lets SetState call this after
// recovering the level and upgrades. Callers wanting a clean start deactivate first.
void Building::ActivateInitialObjects() {
    if (!IsBuilt())
        return;
    for (auto& object : _config.Objects)
        object.Active |= std::ranges::count(_config.Balance->InitialObjects(), object.Balance) > 0;
    for (auto& props : _config.Props)
        props.Active |= std::ranges::count(_config.Balance->InitialProps(), props.Balance) > 0;
}

void Building::OnObjectsChanged() {
    if (_type == BuildingType::Dwelling)
        _city.RequestActiveBedsCountUpdate();
    _city.UpdateProductionStats();
}

} // namespace ember::city
