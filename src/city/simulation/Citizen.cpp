/*
 * Simulates one citizen: three needs, disease and death, status bits, and the behaviour tree that
 * decides what it does. Update is the full step, which advances timers and needs, runs the tree,
 * adjusts the drains to the outcome and plans when the next full step is due. Touch is the light
 * step for the time between, moving the same timers and needs without executing the tree. The
 * citizen is also listed with the objects and resources its tree depends on, so that a change
 * there can wake it before the planned tick.
 */
#include "city/simulation/Citizen.h"

#include "base/Error.h"
#include "base/Numeric.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/simulation/CitizenNames.h"
#include "city/simulation/City.h"
#include "city/simulation/SavedRanges.h"

#include <bit>

namespace ember::city {
namespace {

constexpr double BaseDrainPerHour = 30;
constexpr int CertainDisease = 100;
constexpr int ColdDiseaseChance = 30;

// A negative index means no home. Any other must lead to a bed on the present map, or loading
// fails here instead of later, when the bed is used.
const NavGraphNode* RestoreHome(const City& city, int index) {
    if (index < 0)
        return nullptr;
    const NavGraphNode* node = city.Navigation().GetNode(index);
    if (!node)
        throw InvalidDataError("Home node with index {} not found", index);
    if (!node->GetObject() || node->GetObject()->Type() != InteractableObjectType::Bed)
        throw InvalidDataError("Home node with index {} has no object of type Bed", index);
    return node;
}

const NavGraphNode* RestoreWork(const City& city, int index) {
    if (index < 0)
        return nullptr;
    const NavGraphNode* node = city.Navigation().GetNode(index);
    if (!node)
        throw InvalidDataError("Work with index {} not found", index);
    if (!node->GetObject() || node->GetObject()->Type() != InteractableObjectType::WorkPlace)
        throw InvalidDataError("Work node with index {} has no object of type WorkPlace", index);
    return node;
}

} // namespace

// The needs call the drain methods on a half-built citizen, so the status, city, parameters and
// work place those read must be declared ahead of them. The meal index starts one behind, so the
// current meal does not count as eaten.
Citizen::Citizen(City& city, const CitizenIdentity& identity, const NavGraphNode& currentNode)
    : _status(static_cast<uint32_t>(CitizenStatus::Alive)),
      _city(city),
      _time(city.Time()),
      _config(city.Config().CitizenParams),
      _identity(identity),
      _lastMealIndex(city.CurrentMealIndex() - 1),
      _position(city, *this, currentNode),
      _stamina(*this, CitizenStatus::Overwork, CertainDisease, GetStaminaChangingPerHour()),
      _satiety(*this, CitizenStatus::Hunger, CertainDisease, GetSatietyChangingPerHour()),
      _warmness(*this, CitizenStatus::Cold, ColdDiseaseChance, GetWarmnessChangingPerHour()),
      _behaviourTree(city, *this) {}

Citizen::Citizen(City& city, const State& state)
    : _status(state.Status),
      _city(city),
      _time(city.Time()),
      _config(city.Config().CitizenParams),
      _identity{SavedRanges::Counter("Citizen's id", state.Identifier), state.Gender,
                static_cast<int>(SavedRanges::Checked("Citizen's name", state.Name, 0, CitizenNames::Count - 1)),
                SavedRanges::Counter("Citizen's skin", state.Skin)},
      _home(RestoreHome(city, state.HomeNodeIndex)),
      _work(RestoreWork(city, state.WorkNodeIndex)),
      _deathTimer(state.DeathTimer.Checked()),
      _workEfficiency(state.WorkEfficiency),
      _lastMealIndex(state.LastMealIndex),
      _position(city, *this, state.Position),
      _stamina(*this, CitizenStatus::Overwork, CertainDisease, state.Stamina),
      _satiety(*this, CitizenStatus::Hunger, CertainDisease, state.Satiety),
      _warmness(*this, CitizenStatus::Cold, ColdDiseaseChance, state.Warmness),
      _behaviourTree(city, *this) {
    _behaviourTree.SetState(state.BehaviourTree);
}

void Citizen::SetStatus(CitizenStatus flag, bool set) {
    const auto bits = static_cast<uint32_t>(flag);
    const uint32_t before = _status;
    _status = set ? _status | bits : _status & ~bits;
    // The exclusive or finds bits that really flipped; setting Working twice notes one change, not
    // two.
    if (((before ^ _status) & static_cast<uint32_t>(CitizenStatus::Working)) != 0)
        _city.NoteOccupancyChange(); // the kitchen counts its cooks at work
}

// Illness overrides everything else. Otherwise the citizen runs when hungry and bound for a
// buffet, or when its current node belongs to no building. A null target is allowed and only rules
// out the first reason.
double Citizen::GetMoveSpeed(const InteractableObject* target) const {
    if (Has(CitizenStatus::Disease))
        return _config.BaseWalkSpeed;
    const bool runningForFood = _satiety.IsLow() && target && target->Type() == InteractableObjectType::Buffet;
    return runningForFood || !_position.CurrentNode()->GetBuilding() ? _config.RunSpeed : _config.WalkSpeed;
}

// The factors multiply, and the result is negative because it is a change. With a work coefficient
// of 2, no building or overtime effect and 25 degrees of frost, 30 * 2 * 1.25 gives -75 an hour.
int Citizen::GetStaminaChangingPerHour() const {
    double drain = BaseDrainPerHour;
    if (Has(CitizenStatus::Working)) {
        drain *= _config.StaminaParams.WorkCoefficient();
        if (_work && _work->GetBuilding())
            drain *= _work->GetBuilding()->Config().StaminaDecreaseCoefficient;
        // Working while the city's routine is sleep is what counts as overtime here.
        if (_city.CurrentRoutine() == CitizenRoutine::Sleep)
            drain *= _config.StaminaParams.OvertimeCoefficient();
    }
    return SaturatingCast(-drain * ColdFactor());
}

int Citizen::GetSatietyChangingPerHour() const {
    double drain = BaseDrainPerHour * _city.Weather().SatietyDecreaseCoefficient();
    if (Has(CitizenStatus::Working))
        drain *= _config.SatietyParams.WorkCoefficient();
    return SaturatingCast(-drain * ColdFactor());
}

int Citizen::GetWarmnessChangingPerHour() const {
    return _city.Weather().WarmnessChangingPerHour();
}

// News of what the citizen reads has come: it is due if its tree would now answer otherwise, and else watches what
// it reads as things stand.
bool Citizen::IsDueByNews(const CityVersions& versions) {
    _woken = false;
    _versionsSeen = versions;
    if (!_behaviourTree.IsSettled())
        return true;
    // Listed anew even though nothing is due, as the news may have altered what the tree depends
    // on.
    CityWatches watches;
    _behaviourTree.Watch(watches);
    Watch(watches);
    return false;
}

BusyTime Citizen::Touch() {
    const int64_t now = _time.Ticks;
    _touchedAt = now;
    // The result is not looked at: death is left to Update, which PlanNextUpdate makes due no
    // later than the tick at which this timer ends.
    if (_deathTimer.IsSet())
        _deathTimer.Update(now);
    _stamina.Touch(now, _config.AllowDisease);
    _satiety.Touch(now, _config.AllowDisease);
    _warmness.Touch(now, _config.AllowDisease);
    _behaviourTree.Touch();
    return Reported(now);
}

BusyTime Citizen::Update() {
    // Before anything changes: what the citizen itself changes is news to it at its next look.
    _versionsSeen = _city.Versions();
    _woken = false;
    _touchedAt = _time.Ticks;
    BusyTime busy;
    if (_deathTimer.IsSet()) {
        busy = _deathTimer.Update(_time.Ticks);
        // The time is up. The tree is aborted so that it stops what it was doing, and the needs
        // and the next update no longer matter.
        if (!busy.Busy) {
            SetStatus(CitizenStatus::Alive, false);
            _behaviourTree.Abort();
            return {};
        }
    }

    const uint32_t statusBefore = _status;
    BusyTime stamina = _stamina.Update();
    BusyTime satiety = _satiety.Update();
    BusyTime warmness = _warmness.Update();
    const BusyTime tree = _behaviourTree.Execute();
    // Kept apart from the tree's time, because PlanNextUpdate adds that only when the tree is not
    // merely waiting.
    BusyTime own = busy;
    busy.Apply(tree);

    // The tree may have started or ended work, which changes the drains. A need whose rate changed
    // is updated again, so that its remaining time follows the new rate.
    if (_stamina.UpdateAutoChanging(GetStaminaChangingPerHour()))
        stamina = _stamina.Update();
    if (_satiety.UpdateAutoChanging(GetSatietyChangingPerHour()))
        satiety = _satiety.Update();
    if (_warmness.UpdateAutoChanging(GetWarmnessChangingPerHour()))
        warmness = _warmness.Update();
    for (const BusyTime part : {stamina, satiety, warmness, UpdateDisease()}) {
        busy.Apply(part);
        own.Apply(part);
    }
    // A product, so one poor need lowers the whole: 0.5, 1 and 0.8 give 0.4.
    _workEfficiency = _stamina.WorkCoefficient() * _satiety.WorkCoefficient() * _warmness.WorkCoefficient();

    // Compares the start with the end, so a flag set and cleared again within this update does not
    // count.
    const bool updateRequired = ((statusBefore ^ _status) & static_cast<uint32_t>(RequiresUpdateStatuses)) != 0;
    PlanNextUpdate(own, tree, updateRequired);
    CityWatches watches;
    _behaviourTree.Watch(watches);
    Watch(watches);
    return updateRequired ? BusyTime::OneTick : busy;
}

// The earliest tick at which an update could do more than Touch. Early is only wasted work; late would change the
// city. An ill citizen looks for a hospital bed by lot at every update, so it is due at every one.
void Citizen::PlanNextUpdate(BusyTime own, BusyTime tree, bool updateRequired) {
    const int64_t now = _time.Ticks;
    const bool waits = _behaviourTree.Waits(tree);
    if (!waits)
        own.Apply(tree);
    // An absolute tick: at tick 1000 with 50 left it is 1050. Zero means there is nothing to
    // report.
    _reportedUntil = own.Busy ? now + own.Ticks : 0;

    int64_t due = _behaviourTree.NextChange(tree);
    for (const CitizenParam* need : {&_stamina, &_satiety, &_warmness})
        due = std::min(due, need->NextChange());
    // The timer's end is an upper bound on the wait, since only Update carries out the death.
    if (_deathTimer.HasTimeLeft())
        due = std::min(due, _deathTimer.StartTicks + _deathTimer.Duration);
    // Comes last because it overrides every later tick found above.
    if (updateRequired || Has(CitizenStatus::Disease))
        due = now + 1;
    _dueTicks = due;
}

// Stops the countdown for the treatment but leaves the citizen ill; EndHealing settles the rest.
void Citizen::StartHealing() {
    _deathTimer.Clear();
}

void Citizen::EndHealing(bool success) {
    if (!success) {
        // A failed treatment starts the countdown afresh at its full length, not at what was left
        // before. A timer still running is left alone.
        if (!_deathTimer.IsSet() && Has(CitizenStatus::Disease))
            _deathTimer.Start(DeathTimerTicks, _time.Ticks);
        return;
    }
    _deathTimer.Clear();
    SetStatus(CitizenStatus::Disease, false);
    // Without this UpdateDisease could find a need still diseased and make the citizen ill again
    // at once.
    for (CitizenParam* need : {&_stamina, &_satiety, &_warmness})
        need->ResetDisease();
    _city.CountHeal();
}

Citizen::State Citizen::GetState() const {
    return {
        .DeathTimer = _deathTimer,
        .Stamina = _stamina.GetState(),
        .Satiety = _satiety.GetState(),
        .Warmness = _warmness.GetState(),
        .Position = _position.GetState(),
        .BehaviourTree = _behaviourTree.GetState(),
        .Status = _status,
        .WorkEfficiency = _workEfficiency,
        .LastMealIndex = _lastMealIndex,
        .Identifier = _identity.Identifier,
        .Skin = _identity.Skin,
        .HomeNodeIndex = NavGraphNode::IndexOf(_home),
        .WorkNodeIndex = NavGraphNode::IndexOf(_work),
        .Name = _identity.Name,
        .Gender = _identity.Gender,
    };
}

void Citizen::Watch(const CityWatches& watches) {
    if (watches == _watches)
        return;
    // Old listings go before new ones come. An object in both sets would otherwise be added and
    // then struck off.
    ListIn(_watches, false);
    _watches = watches;
    ListIn(_watches, true);
}

void Citizen::ListIn(const CityWatches& watches, bool listed) {
    const auto list = [&](CityWatchers& watchers) { listed ? watchers.Add(*this) : watchers.Remove(*this); };
    for (int i = 0; i < watches.ObjectCount; ++i)
        list(watches.Objects[i]->Watchers());
    // Each round takes the lowest set bit and clears it: bits 1010 give position 1, then 3. The
    // position MaxResources is no resource of its own and asks for the watchers under -1.
    for (uint64_t bits = watches.Resources; bits != 0; bits &= bits - 1) {
        const int position = std::countr_zero(bits);
        list(_city.Resources().Watchers(position == CityWatches::MaxResources ? -1 : position));
    }
}

// The flag is set in any case, but a citizen with a negative place has no position to give the
// city.
void Citizen::Wake() {
    _woken = true;
    if (_place >= 0)
        _city.LookAt(_place);
}

void CityWatchers::WakeAll() const {
    // Wake itself changes no listing, which matters while the list is being walked.
    for (Citizen* citizen : _citizens)
        citizen->Wake();
}

// Changes the caller's pointer through the reference and keeps the object's lock in step with it.
// The old place is released before the new one is claimed, so assigning the same object again
// leaves it locked. A null object only releases. The zero due tick brings the next full update
// forward.
void Citizen::Assign(const NavGraphNode*& place, const InteractableObject* object) {
    _dueTicks = 0;
    if (place) {
        place->GetObject()->LockedBy().Reset();
        place->GetObject()->NoteChange();
    }
    place = object ? object->Node() : nullptr;
    if (place) {
        place->GetObject()->LockedBy().Reset(this);
        place->GetObject()->NoteChange();
    }
}

// Every degree of frost makes the drains one per cent faster.
double Citizen::ColdFactor() const {
    const double temperature = _city.Weather().Temperature();
    return temperature < 0 ? 1 - temperature / 100 : 1;
}

BusyTime Citizen::UpdateDisease() {
    if (!_config.AllowDisease || Has(CitizenStatus::Disease))
        return {};
    // Lost warmth makes a citizen ill only while it is freezing outside; exhaustion and hunger do
    // so in any weather.
    const bool frozen = _warmness.IsDiseased() && _city.Weather().Temperature() < 0;
    if (!_stamina.IsDiseased() && !_satiety.IsDiseased() && !frozen)
        return {};

    // Reached once per illness, since the check at the top returns while Disease is set. The
    // countdown to death begins here and runs until healing clears it.
    _city.RequireUpdate();
    SetStatus(CitizenStatus::Disease, true);
    return _deathTimer.Start(DeathTimerTicks, _time.Ticks);
}

} // namespace ember::city
