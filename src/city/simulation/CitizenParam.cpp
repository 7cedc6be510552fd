/*
 * Computes a need's value from a straight line between two points over a timer, and redraws that
 * line whenever a process starts or stops, the drift rate changes or the need is healed. Update
 * reads the timer, goes back to drifting when the line has ended, then keeps the owner's low
 * status and the disease timer in step with the value. NextChange must foresee every tick at which
 * Update would do more than refresh timers, so a new condition in Update needs its counterpart
 * there.
 */
#include "city/simulation/CitizenParam.h"

#include "city/config/CityRuntimeConfig.h"
#include "city/simulation/City.h"

#include <cstdlib>
#include <limits>

namespace ember::city {
namespace {

constexpr double LowWorkCoefficient = 0.9;
// The starting point for the minimum in NextChange, which returns it for a need at rest with no
// disease timer to watch.
constexpr int64_t Never = std::numeric_limits<int64_t>::max();

} // namespace

CitizenParam::CitizenParam(Citizen& owner, CitizenStatus negativeStatus, int diseaseChance, int changePerHour)
    : CitizenParam(owner, negativeStatus, diseaseChance,
                   State{.AutoChangePerHour = changePerHour,
                         .StartValue = MaxValue,
                         .TargetValue = MaxValue,
                         .WorkCoefficient = 1}) {
    // A fresh state has process id 0, so this call matches and starts the first drift.
    StopChanging(0);
}

CitizenParam::CitizenParam(Citizen& owner, CitizenStatus negativeStatus, int diseaseChance, const State& state)
    : _owner(owner),
      _time(owner.GetCity().Time()),
      _negativeStatus(negativeStatus),
      _diseaseChance(diseaseChance),
      _state(state) {
    state.ChangeTimer.Checked();
    state.DiseaseTimer.Checked();
    SavedRanges::Checked("Need's start value", state.StartValue, MinValue, MaxValue);
    // The target may lie outside the need's own range, because a process may aim beyond full;
    // CurrentValue clamps what is read.
    SavedRanges::Checked("Need's target value", state.TargetValue, -FarthestTarget, FarthestTarget);
    SavedRanges::Counter("Need's process id", state.ProcessId);
}

int CitizenParam::CurrentValue() const {
    const CityTimer& timer = _state.ChangeTimer;
    int64_t value = _state.TargetValue;
    // The elapsed time is the timer's last reading, so the value is as old as the last Update or
    // Touch. From 400 to 2000 over 100 ticks, 50 ticks give 1200 and 70 give 1520, clamped to
    // 1440.
    if (timer.HasTimeLeft())
        value = _state.StartValue + timer.Elapsed * (value - _state.StartValue) / timer.Duration;
    return static_cast<int>(std::clamp<int64_t>(value, MinValue, MaxValue));
}

bool CitizenParam::IsLow() const {
    return _owner.Has(_negativeStatus);
}

int CitizenParam::StartChanging(int64_t targetValue, int64_t duration) {
    _state.AutoChanging = false;
    // Read before the target and the timer are overwritten, since the old line gives the new one
    // its start.
    _state.StartValue = CurrentValue();
    _state.TargetValue = static_cast<int>(std::clamp(targetValue, -FarthestTarget, FarthestTarget));
    _state.ChangeTimer.Start(duration, _time.Ticks);
    _changedSinceUpdate = true;
    return ++_state.ProcessId;
}

void CitizenParam::StopChanging(int processId) {
    // A process that has been replaced, or whose time ran out, holds an old id and must not
    // disturb the present change.
    if (processId != _state.ProcessId)
        return;
    // Brings the timer up to now, so that the drift starts from the present value. Update also
    // clears the changed flag, which is why that is set last.
    Update();
    StartAutoChanging();
    _changedSinceUpdate = true;
}

bool CitizenParam::UpdateAutoChanging(int changePerHour) {
    if (changePerHour == _state.AutoChangePerHour)
        return false;
    // Kept even while a process drives the need; the drift uses it once the process ends.
    _state.AutoChangePerHour = changePerHour;
    if (!_state.AutoChanging)
        return false;
    StopChanging(_state.ProcessId);
    return true;
}

BusyTime CitizenParam::Update() {
    _changedSinceUpdate = false;
    CityTimer& timer = _state.ChangeTimer;
    if (!timer.IsSet() || !timer.Update(_time.Ticks).Busy)
        StartAutoChanging();
    // The comparison is strict because a need of exactly 432 still counts as low: rising from
    // there, it needs the checks below until it reaches 433.
    if (IsRising() && _state.StartValue > LowThreshold)
        return {};

    BusyTime busy = BusyTime::For(timer.Estimation);
    if (_state.IsDiseased || !_owner.Config().AllowDisease)
        return busy;

    const int value = CurrentValue();
    // Goes before the low status, which clears the disease timer once the need is above the
    // threshold.
    busy.Apply(UpdateDisease(value));
    UpdateLowStatus(value);
    if (_state.DiseaseTimer.IsSet() && !_state.DiseaseTimer.HasTimeLeft())
        busy.Apply(DrawDisease());
    return busy;
}

void CitizenParam::ResetDisease() {
    CityTimer& timer = _state.ChangeTimer;
    if (timer.HasTimeLeft() && _state.StartValue != _state.TargetValue) {
        // The same change at the same speed, from a full need.
        const int64_t ticks =
            timer.Duration * (_state.TargetValue - MaxValue) / (_state.StartValue - _state.TargetValue);
        // From 400 to 0 over 1000 ticks becomes 1440 to 0 over 3600, still 0.4 points a tick. The
        // process id stays, so a running process can still stop its change.
        timer.Start(std::min(std::abs(ticks), SavedRanges::MaxTicks), _time.Ticks);
    } else {
        _state.TargetValue = MaxValue;
        // With no timer set, the next Update starts the drift.
        timer.Clear();
    }
    _state.StartValue = MaxValue;
    _state.WorkCoefficient = 1;
    _state.IsDiseased = false;
    _state.DiseaseTimer.Clear();
    _owner.SetStatus(_negativeStatus, false);
    _changedSinceUpdate = true;
}

// Drifting nowhere: an update would start the same drift again.
bool CitizenParam::IsAtRest() const {
    const int rate = _state.AutoChangePerHour;
    const int value = _state.TargetValue;
    const bool stopped = rate == 0 || (rate < 0 && value == MinValue) || (rate > 0 && value == MaxValue);
    return _state.AutoChanging && _state.ChangeTimer == CityTimer{} && _state.StartValue == value && stopped;
}

// Besides the ends of the timers, the value's passing of zero and of either side of the low threshold: the first
// tick at which the value, as CurrentValue rounds it, has reached the level.
int64_t CitizenParam::NextChange() const {
    const int64_t now = _time.Ticks;
    const CityTimer& timer = _state.ChangeTimer;
    if (_changedSinceUpdate || (timer.IsSet() ? !timer.HasTimeLeft() : !IsAtRest()))
        return now + 1;

    int64_t next = Never;
    if (timer.IsSet()) {
        next = timer.StartTicks + timer.Duration;
        const int64_t start = _state.StartValue;
        const int64_t target = _state.TargetValue;
        for (const int64_t level : {int64_t{MinValue}, int64_t{LowThreshold}, int64_t{LowThreshold + 1}}) {
            // The product is positive only for levels in the direction of travel. A level beyond
            // the target gets a tick after the timer's end, which the minimum leaves out.
            if ((level - start) * (target - start) <= 0)
                continue; // not ahead of the value
            const int64_t reached = timer.StartTicks + DivideAndBump(timer.Duration * (level - start), target - start);
            if (reached > now)
                next = std::min(next, reached);
        }
    }
    // The same conditions under which Update gets as far as the disease timer.
    const bool watched =
        !(IsRising() && _state.StartValue > LowThreshold) && !_state.IsDiseased && _owner.Config().AllowDisease;
    if (const CityTimer& disease = _state.DiseaseTimer; watched && disease.IsSet())
        next = std::min(next, disease.HasTimeLeft() ? disease.StartTicks + disease.Duration : now + 1);
    return next;
}

// A drift stops at the low threshold in either direction, so that the crossing gets an update of its own.
void CitizenParam::StartAutoChanging() {
    // Only the handover from a process takes a new id, which makes the process's own id stale; a
    // drift that restarts keeps its id.
    if (!_state.AutoChanging)
        ++_state.ProcessId;
    _state.AutoChanging = true;

    const int value = CurrentValue();
    const int rate = _state.AutoChangePerHour;
    int target = value;
    // At a rate of -60, a full need first runs 1008 points to 432 in 16.8 hours, then to 0 in
    // another 7.2.
    if (rate < 0)
        target = value > LowThreshold ? LowThreshold : MinValue;
    if (rate > 0)
        target = value < LowThreshold ? LowThreshold : MaxValue;

    _state.StartValue = value;
    _state.TargetValue = target;
    // A rate of zero always ends here, so the division below never meets it.
    if (target == value)
        _state.ChangeTimer.Clear();
    else
        _state.ChangeTimer.Start(std::abs((value - target) * CityTime::Hour / rate), _time.Ticks);
}

// Starts the disease timer at zero, and tells when the need next gets worse.
BusyTime CitizenParam::UpdateDisease(int value) {
    // Once started, the timer runs on even if the need leaves zero, until UpdateLowStatus or
    // healing clears it.
    if (_state.DiseaseTimer.IsSet())
        return _state.DiseaseTimer.Update(_time.Ticks);
    if (IsRising())
        return {};
    if (value == MinValue)
        return _state.DiseaseTimer.Start(TicksToDisease, _time.Ticks);

    const int nextLevel = value > LowThreshold ? LowThreshold : MinValue;
    if (nextLevel == _state.TargetValue)
        return BusyTime::For(_state.ChangeTimer.Estimation);
    // A line may pass the level on its way, as one from 1440 to 0 passes 432, so the timer's end
    // would be too late.
    return BusyTime::For(_state.ChangeTimer.Estimate(_state.StartValue, _state.TargetValue, nextLevel));
}

void CitizenParam::UpdateLowStatus(int value) {
    const bool low = value <= LowThreshold;
    if (low == IsLow())
        return;
    _owner.SetStatus(_negativeStatus, low);
    _state.WorkCoefficient = low ? LowWorkCoefficient : 1;
    if (!low)
        _state.DiseaseTimer.Clear();
}

BusyTime CitizenParam::DrawDisease() {
    constexpr int Certain = 100;
    // A certain chance draws no random number. A draw that spares the citizen starts another
    // hour's wait.
    _state.IsDiseased = _diseaseChance >= Certain || _owner.GetCity().Random().NextInt(Certain) <= _diseaseChance;
    return _state.IsDiseased ? BusyTime{} : _state.DiseaseTimer.Start(TicksToDisease, _time.Ticks);
}

} // namespace ember::city
