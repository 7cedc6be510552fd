/*
 * Steers a behaviour tree by running children in order, changing how their ends are reported, or
 * running one again. Execute and ChildFinished share one path: the composites enter it with index
 * -1 for a fresh run, and otherwise go on from the child after the given index. A child that takes
 * time ends the call with a running result, and ChildFinished later picks up from there.
 */
#include "city/simulation/behaviour/ControlNodes.h"

#include "city/simulation/SavedRanges.h"

namespace ember::city {

NodeResult SelectorNode::ChildFinished(BehaviourTreeContext& context, int index, bool success) {
    NodeResult result = NodeResult::Finished(success);
    // Only Success ends this loop early, so a running result has to carry Success as true, or the
    // next child would start beside it.
    while (!result.Success && ++index < Children().Count())
        result = Children()[index]->Execute(context);
    return result;
}

NodeResult SequenceNode::ChildFinished(BehaviourTreeContext& context, int index, bool success) {
    NodeResult result = NodeResult::Finished(success);
    while (result.Success && !result.IsRunning() && ++index < Children().Count())
        result = Children()[index]->Execute(context);
    return result;
}

NodeResult ResultNode::Execute(BehaviourTreeContext& context) {
    const NodeResult result = Child() ? Child()->Execute(context) : NodeResult::Finished(false);
    return result.IsRunning() ? result : ChildFinished(context, 0, result.Success);
}

NodeResult RepeatNode::Execute(BehaviourTreeContext& context) {
    if (_repeatCount == 0 || !Child())
        return NodeResult::Finished(false);
    // Only a fresh run starts the count over; ChildFinished goes on from the kept one.
    _iteration = 0;
    return RunRemaining(context);
}

NodeResult RepeatNode::ChildFinished(BehaviourTreeContext& context, int, bool success) {
    if (!success)
        return NodeResult::Finished(false);
    // A child that ended later never reached the loop's own increment. With a count of 3, a first
    // late success makes this 1, and two runs remain.
    ++_iteration;
    return RunRemaining(context);
}

NodeResult RepeatNode::RunRemaining(BehaviourTreeContext& context) {
    for (; IsInfiniteLoop() || _iteration < _repeatCount; ++_iteration) {
        const NodeResult result = Child()->Execute(context);
        if (!result.Success || result.IsRunning())
            return result;
        // A child that takes no time would spin here. No node is left current, so the next tick starts from the root.
        if (IsInfiniteLoop())
            return NodeResult::Running(BusyTime::OneTick);
    }
    return NodeResult::Finished(true);
}

std::shared_ptr<BehaviourTreeNodeState> RepeatNode::GetState() const {
    auto state = std::make_shared<RepeatNodeState>();
    state->Iteration = _iteration;
    return state;
}

void RepeatNode::SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext&) {
    _iteration = SavedRanges::Counter("Iteration", Expect<RepeatNodeState>(state).Iteration);
}

} // namespace ember::city
