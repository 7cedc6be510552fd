#pragma once

#include "city/simulation/behaviour/BehaviourTreeNode.h"

// The composites and decorators that only steer: they know nothing of the city.
namespace ember::city {

class CompositionNode : public ParentNode {
public:
    template <class... Children>
    explicit CompositionNode(Children... children) {
        (AddChild(std::move(children)), ...);
    }
};

// Tries its children in order until one succeeds.
class SelectorNode final : public CompositionNode {
public:
    using CompositionNode::CompositionNode;
    NodeResult Execute(BehaviourTreeContext& context) override { return ChildFinished(context, -1, false); }
    NodeResult ChildFinished(BehaviourTreeContext& context, int index, bool success) override;
};

// Runs its children in order until one fails. With no children it fails.
class SequenceNode final : public CompositionNode {
public:
    using CompositionNode::CompositionNode;
    NodeResult Execute(BehaviourTreeContext& context) override {
        return ChildFinished(context, -1, !Children().IsEmpty());
    }
    NodeResult ChildFinished(BehaviourTreeContext& context, int index, bool success) override;
};

// Changes how its child's end is reported. A missing child counts as one that failed.
class ResultNode : public DecoratorNode {
public:
    NodeResult Execute(BehaviourTreeContext& context) override;
};

class InverseNode final : public ResultNode {
public:
    NodeResult ChildFinished(BehaviourTreeContext&, int, bool success) override {
        return NodeResult::Finished(!success);
    }
};

class SuccessNode final : public ResultNode {
public:
    NodeResult ChildFinished(BehaviourTreeContext&, int, bool) override { return NodeResult::Finished(true); }
};

class FailureNode final : public ResultNode {
public:
    NodeResult ChildFinished(BehaviourTreeContext&, int, bool) override { return NodeResult::Finished(false); }
};

struct RepeatNodeState final : BehaviourTreeNodeState {
    int Iteration = 0;
    DESCRIBE(RepeatNodeState, BehaviourTreeNodeState, Iteration);
};

// Runs its child again until it fails or the count is reached.
class RepeatNode final : public DecoratorNode, public IStatefulNode {
public:
    // A negative count repeats for ever.
    explicit RepeatNode(int iterations = -1) : _repeatCount(iterations) {}

    NodeResult Execute(BehaviourTreeContext& context) override;
    NodeResult ChildFinished(BehaviourTreeContext& context, int index, bool success) override;
    std::shared_ptr<BehaviourTreeNodeState> GetState() const override;
    void SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) override;

private:
    bool IsInfiniteLoop() const { return _repeatCount < 0; }
    NodeResult RunRemaining(BehaviourTreeContext& context);

    int _repeatCount;
    int _iteration = 0;
};

} // namespace ember::city
