/*
 * Moves citizens along navigation paths and keeps them busy for timed spells. A walk starts a move
 * towards _target and, when that move ends, tests for arrival and otherwise looks for a path
 * again; the derived nodes supply the target and the test. Wandering has no target: moves and
 * pauses follow each other by chance under one overall timer. The moves themselves live in the
 * citizen's Position, while the nodes keep only targets and timers, and these are what their
 * states save.
 */
#include "city/simulation/behaviour/MovementNodes.h"

#include "city/config/CityRuntimeConfig.h"
#include "city/simulation/City.h"

namespace ember::city {
namespace {

// In ticks, from the first up to but excluding the second.
constexpr std::pair<uint32_t, uint32_t> WanderPause{20, 35};
constexpr std::pair<uint32_t, uint32_t> WanderRetry{1, 6};

// Takes the first object with a node in list order, not the nearest one. Null when no other
// building has any.
const NavGraphNode* FindObjectOutside(const Building& building, const City& city) {
    for (const auto& other : city.Buildings()) {
        if (other.get() == &building)
            continue;
        for (const auto& object : other->Objects()) {
            if (object->Node())
                return object->Node();
        }
    }
    return nullptr;
}

} // namespace

NodeResult WalkNode::Update(BehaviourTreeContext& context) {
    const BusyTime remaining = context.Citizen.Position().Update();
    // The end of a move is not yet the end of the walk: StartMoving tests for arrival, and if that
    // fails it plans afresh from where the citizen is now.
    return remaining.Busy ? NodeResult::Running(remaining) : StartMoving(context);
}

void WalkNode::Touch(BehaviourTreeContext& context) {
    context.Citizen.Position().Touch();
}

void WalkNode::Abort(BehaviourTreeContext& context) {
    context.Citizen.Position().StopMoving();
}

NodeResult WalkNode::StartMoving(BehaviourTreeContext& context) {
    Citizen& citizen = context.Citizen;
    // Tested before the search, so a citizen who is already there succeeds without needing a path.
    if (HasArrived(citizen))
        return NodeResult::Finished(true);
    const NavigationPath path = NavGraph::FindPath(citizen.Position(), _target);
    if (!path)
        return NodeResult::Finished(false);
    return NodeResult::Running(citizen.Position().StartMoving(path, citizen.GetMoveSpeed(_target->GetObject())));
}

template <class TState>
std::shared_ptr<BehaviourTreeNodeState> WalkNodeOf<TState>::GetState() const {
    auto state = std::make_shared<TState>();
    state->TargetNodeIndex = NavGraphNode::IndexOf(_target);
    return state;
}

template <class TState>
void WalkNodeOf<TState>::SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) {
    _target = &RestoreTarget(Expect<TState>(state).TargetNodeIndex, context);
}

// The member bodies of the template are in this source file, so it has to instantiate them for
// other sources to link. A further state type needs a line of its own here.
template class WalkNodeOf<MoveNodeState>;
template class WalkNodeOf<GetOutOfBuildingNodeState>;

NodeResult MoveNode::Start(BehaviourTreeContext& context) {
    // Copied at the start, so a later change of the context's target does not turn a walk already
    // under way.
    _target = context.Target;
    return _target ? StartMoving(context) : NodeResult::Finished(false);
}

bool MoveNode::HasArrived(const Citizen& citizen) const {
    return citizen.Position().IsAt(_target);
}

NodeResult GetOutOfBuildingNode::Start(BehaviourTreeContext& context) {
    const Building* building = context.Citizen.Position().CurrentNode()->GetBuilding();
    if (!building || !context.Citizen.Has(CitizenStatus::Indoor))
        return NodeResult::Finished(true);
    _target = FindObjectOutside(*building, context.City);
    // With nowhere to head for, the node succeeds instead of failing, so a sequence around it
    // carries on.
    return _target ? StartMoving(context) : NodeResult::Finished(true);
}

bool GetOutOfBuildingNode::HasArrived(const Citizen& citizen) const {
    // Being outside is what counts, not reaching _target, which only gives the walk a direction. A
    // citizen who still has a next node has not arrived.
    return !citizen.Position().CurrentNode()->GetBuilding() && !citizen.Position().NextNode();
}

NodeResult WanderNode::Start(BehaviourTreeContext& context) {
    _timer.Start(_duration, context.Time.Ticks);
    context.Target = nullptr;
    const BusyTime movement = StartMoving(context);
    // The first wait never exceeds the whole spell: with a duration of 100, a move of 250 ticks
    // gives 100, and one of 40 gives 40.
    return NodeResult::Running(movement.Ticks < _duration ? movement : BusyTime{_duration, true});
}

NodeResult WanderNode::Update(BehaviourTreeContext& context) {
    BusyTime busy = _timer.Update(context.Time.Ticks);
    // The overall timer comes first, so its end cuts short a move or pause still under way.
    if (!busy.Busy) {
        context.Citizen.Position().StopMoving();
        return NodeResult::Finished(true);
    }
    // A set delay timer means a pause, and an unset one a move. Once either is over, a draw of 1
    // out of two values starts a pause, and the other a move.
    BusyTime pending =
        _delayTimer.IsSet() ? _delayTimer.Update(context.Time.Ticks) : context.Citizen.Position().Update();
    if (!pending.Busy)
        pending = context.City.Random().NextUInt(2) == 1 ? StartPause(context) : StartMoving(context);
    busy.Apply(pending);
    return NodeResult::Running(busy);
}

void WanderNode::Touch(BehaviourTreeContext& context) {
    _timer.Update(context.Time.Ticks);
    if (_delayTimer.IsSet())
        _delayTimer.Update(context.Time.Ticks);
    else
        context.Citizen.Position().Touch();
}

bool WanderNode::IsRestless(const BehaviourTreeContext& context) const {
    // True after a failed path search, when the citizen neither pauses nor moves and only waits to
    // try again.
    return !_delayTimer.IsSet() && !context.Citizen.Position().IsMoving();
}

void WanderNode::Abort(BehaviourTreeContext& context) {
    context.Citizen.Position().StopMoving();
}

BusyTime WanderNode::StartMoving(BehaviourTreeContext& context) {
    Citizen& citizen = context.Citizen;
    // Must be cleared before moving, or Update and Touch would go on asking the pause timer and
    // not the position.
    _delayTimer.Clear();
    if (const NavigationPath path = NavGraph::FindWanderPath(citizen.Position(), context.City, citizen))
        return citizen.Position().StartMoving(path, citizen.Config().BaseWalkSpeed);
    // With no path, the wait is 1 to 5 ticks. No timer is set for it, so the next Update asks the
    // position and not a pause.
    return BusyTime::For(context.City.Random().NextUInt(WanderRetry.first, WanderRetry.second));
}

BusyTime WanderNode::StartPause(BehaviourTreeContext& context) {
    return _delayTimer.Start(context.City.Random().NextUInt(WanderPause.first, WanderPause.second), context.Time.Ticks);
}

std::shared_ptr<BehaviourTreeNodeState> WanderNode::GetState() const {
    auto state = std::make_shared<WanderNodeState>();
    state->Timer = _timer;
    state->DelayTimer = _delayTimer;
    return state;
}

void WanderNode::SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext&) {
    const auto& saved = Expect<WanderNodeState>(state);
    // Both timers are needed: whether the second is set tells the restored node if it was pausing.
    _timer = saved.Timer.Checked();
    _delayTimer = saved.DelayTimer.Checked();
}

NodeResult DelayNode::Start(BehaviourTreeContext& context) {
    // A maximum below the minimum counts as no spread. With 10 and 5 the difference is -5, which
    // would turn into a huge number if cast to unsigned without the lower limit.
    const auto spread = static_cast<uint32_t>(std::max<int64_t>(_durationMax - _durationMin, 0));
    return NodeResult::Running(_timer.Start(_durationMin + context.City.Random().NextUInt(spread), context.Time.Ticks));
}

NodeResult DelayNode::Update(BehaviourTreeContext& context) {
    return NodeResult::Running(_timer.Update(context.Time.Ticks));
}

std::shared_ptr<BehaviourTreeNodeState> DelayNode::GetState() const {
    auto state = std::make_shared<DelayNodeState>();
    // The length was drawn once in Start, so keeping the timer is enough, and a restored delay
    // does not draw again.
    state->Timer = _timer;
    return state;
}

void DelayNode::SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext&) {
    _timer = Expect<DelayNodeState>(state).Timer.Checked();
}

} // namespace ember::city
