/*
 * Lets a citizen queue for an object, hold it, use it and give it up. TargetLock keeps the object
 * and the ticket for it; LockTargetNode holds it around a child, while InteractionNode holds it
 * around the object's own process. Both join the queue on entry and, until their turn comes,
 * answer each update with another long wait. A process that got under way ends through Finish,
 * whether it ran out or was aborted, so that the hook, the status and the lock are dealt with
 * together. Saved states carry the ticket, so a restored node keeps its old place.
 */
#include "city/simulation/behaviour/InteractionNodes.h"

#include "base/Numeric.h"
#include "city/config/CityProcessRuntimeConfig.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/simulation/City.h"

namespace ember::city {
namespace {

// Whoever lets go of the object wakes the city, so there is nothing to look at sooner.
NodeResult WaitInQueue(BehaviourTreeContext& context) {
    context.Waiting = true;
    return NodeResult::Running(BusyTime::OneDay);
}

// Without shelter the rest coefficient is scaled by the homeless one: with 2 and 0.5, a sheltered
// citizen gets 2 and any other gets 1.
double RestMultiplier(const Citizen& citizen, bool sheltered) {
    const auto& stamina = citizen.Config().StaminaParams;
    return stamina.RestCoefficient() * (sheltered ? 1 : stamina.HomelessCoefficient());
}

} // namespace

// True means only that the citizen has joined the queue. Callers must still ask IsHeld before they
// use the object.
bool TargetLock::Acquire(const BehaviourTreeContext& context) {
    _object = context.Target ? context.Target->GetObject() : nullptr;
    _info = _object ? _object->Lock(context.Citizen) : LockInfo{};
    return _object != nullptr;
}

// Needs an earlier Acquire that returned true, or a Restore, since the object is used without a
// null test.
void TargetLock::Release(const BehaviourTreeContext& context) {
    if (_object->Unlock(_info))
        context.City.RequireUpdate();
}

template <class State>
void TargetLock::Save(State& state) const {
    state.TargetNodeIndex = NavGraphNode::IndexOf(_object->Node());
    state.LockAdded = _info.Added;
    state.LockId = _info.Ticket.Id;
    state.LockVersion = _info.Ticket.Version;
}

template <class State>
void TargetLock::Restore(const State& state, const NavGraphNode& target) {
    // The saved ticket is taken up again without a call to Lock, which would ask for a second
    // place in the queue.
    _object = target.GetObject();
    if (!_object)
        throw InvalidDataError("Node with index {} has no object", target.Index());
    _info = {state.LockAdded, {state.LockId, state.LockVersion}};
}

NodeResult LockTargetNode::Execute(BehaviourTreeContext& context) {
    if (!Child() || !_lock.Acquire(context))
        return NodeResult::Finished(false);
    // This node makes itself current only when it has to queue. If the lock is held at once, the
    // child runs within the same call.
    if (!_lock.IsHeld(context)) {
        context.CurrentNode = this;
        return WaitInQueue(context);
    }
    const NodeResult result = Child()->Execute(context);
    // The lock was taken in this same call, so it is dropped without asking the city for an
    // update. A child still running keeps it until ChildFinished.
    if (!result.IsRunning())
        _lock.ReleaseQuietly();
    return result;
}

NodeResult LockTargetNode::Update(BehaviourTreeContext& context) {
    // If nobody holds the object, this citizen does not either. The child must not run without the
    // lock, so the node fails.
    if (_lock.GetObject().IsFree())
        return NodeResult::Finished(false);
    if (!_lock.IsHeld(context))
        return WaitInQueue(context);
    const NodeResult result = Child()->Execute(context);
    return result.IsRunning() ? result : ChildFinished(context, 0, result.Success);
}

bool LockTargetNode::IsSettled(const BehaviourTreeContext& context) const {
    return _lock.IsQueued(context);
}

NodeResult LockTargetNode::ChildFinished(BehaviourTreeContext& context, int, bool success) {
    _lock.Release(context);
    return NodeResult::Finished(success);
}

std::shared_ptr<BehaviourTreeNodeState> LockTargetNode::GetState() const {
    auto state = std::make_shared<LockTargetNodeState>();
    _lock.Save(*state);
    return state;
}

void LockTargetNode::SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) {
    const auto& saved = Expect<LockTargetNodeState>(state);
    _lock.Restore(saved, RestoreTarget(saved.TargetNodeIndex, context));
}

NodeResult InteractionNode::Start(BehaviourTreeContext& context) {
    // The node is used for run after run, and Update and Abort choose their branch by this flag,
    // so it must be down before the citizen queues.
    _started = false;
    // The place is checked before the lock is asked for, so a citizen who stands elsewhere fails
    // without having joined the queue.
    if (context.Citizen.Position().CurrentNode() != context.Target || !_lock.Acquire(context))
        return NodeResult::Finished(false);
    return _lock.IsHeld(context) ? StartProcess(context) : WaitInQueue(context);
}

NodeResult InteractionNode::Update(BehaviourTreeContext& context) {
    if (_started) {
        const NodeResult result = _lock.GetObject().Process().Update(_processContext, context.Time.Ticks);
        if (!result.IsRunning())
            Finish(context, false);
        return result;
    }
    if (_lock.GetObject().IsFree())
        return NodeResult::Finished(false);
    return _lock.IsHeld(context) ? StartProcess(context) : WaitInQueue(context);
}

void InteractionNode::Touch(BehaviourTreeContext& context) {
    if (_started)
        _lock.GetObject().Process().Touch(context.Time.Ticks);
}

// A run that another has ended since, at the same object, ends this one too.
bool InteractionNode::IsSettled(const BehaviourTreeContext& context) const {
    return _started ? _lock.GetObject().Process().Timer().IsSet() : _lock.IsQueued(context);
}

void InteractionNode::Abort(BehaviourTreeContext& context) {
    // While the citizen only queues there is no process to stop, no status to clear and no hook to
    // call, so leaving the queue is enough.
    if (!_started)
        return _lock.Release(context);
    CityProcess& process = _lock.GetObject().Process();
    if (_allowProcessPausing)
        process.Pause(_processContext, context.Time.Ticks);
    else
        process.Stop(_processContext);
    Finish(context, true);
}

NodeResult InteractionNode::StartProcess(BehaviourTreeContext& context) {
    CityProcess& process = _lock.GetObject().Process();
    // The context is built anew for each run, and the hook changes it before the process sees it.
    // Figures from an earlier run cannot leak in.
    _processContext = {.Citizen = &context.Citizen, .Duration = process.Config().DurationTicks};
    SetupProcessContext(context, _processContext);

    const int64_t now = context.Time.Ticks;
    // Time left on the timer means that an earlier run was paused, perhaps by another citizen, and
    // this one carries it on.
    const NodeResult result =
        process.Timer().HasTimeLeft() ? process.Resume(_processContext, now) : process.Start(_processContext, now);
    // A process that does not get under way gives the lock back here. Neither hook is called and
    // the status is never set.
    if (!result.IsRunning()) {
        _lock.Release(context);
        return result;
    }
    _started = true;
    context.Citizen.SetStatus(_status, true);
    OnProcessStarted(context);
    return result;
}

void InteractionNode::Finish(BehaviourTreeContext& context, bool aborted) {
    _started = false;
    // The hook runs while the citizen still holds the object and has the status; the lock goes
    // last, as it may let the next in line move up.
    OnProcessFinished(context, aborted);
    context.Citizen.SetStatus(_status, false);
    _lock.Release(context);
}

void InteractionNode::Save(InteractionNodeState& state) const {
    // The figures of a run hold only while it is under way: a node that waits for its turn keeps none of the last
    // run's, which a game started again would not have.
    if (_started) {
        state.Duration = _processContext.Duration;
        state.StaminaMultiplier = _processContext.StaminaMultiplier;
        state.SatietyMultiplier = _processContext.SatietyMultiplier;
        state.WarmnessMultiplier = _processContext.WarmnessMultiplier;
    }
    state.Started = _started;
    _lock.Save(state);
}

std::shared_ptr<BehaviourTreeNodeState> InteractionNode::GetState() const {
    auto state = std::make_shared<InteractionNodeState>();
    Save(*state);
    return state;
}

void InteractionNode::SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) {
    const auto& saved = Expect<InteractionNodeState>(state);
    // A state saved while queueing has zeros here. They do no harm, because StartProcess fills the
    // context again before a process uses it.
    _processContext = {&context.Citizen, SavedRanges::Ticks("Process duration", saved.Duration),
                       saved.StaminaMultiplier, saved.SatietyMultiplier, saved.WarmnessMultiplier};
    _started = saved.Started;
    _lock.Restore(saved, RestoreTarget(saved.TargetNodeIndex, context));
}

void EatNode::OnProcessFinished(BehaviourTreeContext& context, bool) {
    // The aborted flag is not looked at, so a meal that was cut off is counted too.
    context.City.CountMeal();
}

void RestNode::SetupProcessContext(const BehaviourTreeContext& context, CityProcessContext& process) {
    process.StaminaMultiplier = RestMultiplier(context.Citizen, context.Citizen.Home() != nullptr);
}

void WorkNode::SetupProcessContext(const BehaviourTreeContext& context, CityProcessContext& process) {
    // Lower efficiency means a longer shift: at 0.5, a duration of 1000 ticks becomes 2000. Zero
    // or less keeps the configured duration and avoids the division.
    if (const double efficiency = context.Citizen.WorkEfficiency(); efficiency > 0)
        process.Duration = SaturatingCast(static_cast<double>(process.Duration) / efficiency);
}

void SleepNode::SetupProcessContext(const BehaviourTreeContext& context, CityProcessContext& process) {
    const Building* building = context.Citizen.Position().CurrentNode()->GetBuilding();
    // Decided before the process starts, because both later hooks read it to know whether healing
    // has to be begun or ended.
    _heal = building && building->Type() == BuildingType::Hospital;
    // A hospital counts as shelter, so a homeless patient rests at the full rate there.
    process.StaminaMultiplier = RestMultiplier(context.Citizen, _heal || context.Citizen.Home());
    if (_heal)
        return;
    // Minutes taken as ticks: a night is slept in ever shorter stretches.
    const bool night = context.City.CurrentRoutine() == CitizenRoutine::Sleep;
    process.Duration = night ? context.City.TimeToRoutineChange() : CityTime::Hour;
}

void SleepNode::OnProcessStarted(BehaviourTreeContext& context) {
    if (_heal)
        context.Citizen.StartHealing();
}

void SleepNode::OnProcessFinished(BehaviourTreeContext& context, bool aborted) {
    // Passes true only when the sleep ran its full length.
    if (_heal)
        context.Citizen.EndHealing(!aborted);
}

std::shared_ptr<BehaviourTreeNodeState> SleepNode::GetState() const {
    auto state = std::make_shared<SleepNodeState>();
    Save(*state);
    state->Heal = _heal;
    return state;
}

void SleepNode::SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) {
    // The same state object then serves the base class, as SleepNodeState derives from
    // InteractionNodeState.
    _heal = Expect<SleepNodeState>(state).Heal;
    InteractionNode::SetState(state, context);
}

} // namespace ember::city
