#pragma once

#include "city/simulation/CityTimer.h"
#include "city/simulation/behaviour/ActionNode.h"

// The actions that only pass time: walking, wandering and waiting.
namespace ember::city {

struct MoveNodeState final : BehaviourTreeNodeState {
    int TargetNodeIndex = 0;
    DESCRIBE(MoveNodeState, BehaviourTreeNodeState, TargetNodeIndex);
};

struct GetOutOfBuildingNodeState final : BehaviourTreeNodeState {
    int TargetNodeIndex = 0;
    DESCRIBE(GetOutOfBuildingNodeState, BehaviourTreeNodeState, TargetNodeIndex);
};

struct WanderNodeState final : BehaviourTreeNodeState {
    CityTimer Timer;
    CityTimer DelayTimer;
    DESCRIBE(WanderNodeState, BehaviourTreeNodeState, Timer, DelayTimer);
};

struct DelayNodeState final : BehaviourTreeNodeState {
    CityTimer Timer;
    DESCRIBE(DelayNodeState, BehaviourTreeNodeState, Timer);
};

// Walks towards a node, one segment after another, until the walk has done its job.
class WalkNode : public ActionNode {
public:
    NodeResult Update(BehaviourTreeContext& context) override;
    void Abort(BehaviourTreeContext& context) override;
    void Touch(BehaviourTreeContext& context) override;

protected:
    virtual bool HasArrived(const Citizen& citizen) const = 0;
    NodeResult StartMoving(BehaviourTreeContext& context);

    const NavGraphNode* _target = nullptr;
};

// A walk that saves its target in a record of its own kind.
template <class TState>
class WalkNodeOf : public WalkNode {
public:
    std::shared_ptr<BehaviourTreeNodeState> GetState() const final;
    void SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) final;
};

// Walks to the context's target.
class MoveNode final : public WalkNodeOf<MoveNodeState> {
    NodeResult Start(BehaviourTreeContext& context) override;
    bool HasArrived(const Citizen& citizen) const override;
};

// Ways are baked only to objects, so this sets off for one in another building and stops once outside.
class GetOutOfBuildingNode final : public WalkNodeOf<GetOutOfBuildingNodeState> {
    NodeResult Start(BehaviourTreeContext& context) override;
    bool HasArrived(const Citizen& citizen) const override;
};

// Strolls and pauses by lot for a number of ticks.
class WanderNode final : public ActionNode {
public:
    static constexpr int64_t Duration = CityTime::Hour / 2;

    explicit WanderNode(int64_t duration = Duration) : _duration(duration) {}

    NodeResult Update(BehaviourTreeContext& context) override;
    void Abort(BehaviourTreeContext& context) override;
    void Touch(BehaviourTreeContext& context) override;
    // Standing with no pause set: every update draws anew.
    bool IsRestless(const BehaviourTreeContext& context) const override;
    std::shared_ptr<BehaviourTreeNodeState> GetState() const override;
    void SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) override;

private:
    NodeResult Start(BehaviourTreeContext& context) override;
    BusyTime StartMoving(BehaviourTreeContext& context);
    BusyTime StartPause(BehaviourTreeContext& context);

    int64_t _duration;
    CityTimer _timer;
    CityTimer _delayTimer;
};

// Waits a random number of ticks.
class DelayNode final : public ActionNode {
public:
    DelayNode(int64_t durationMin, int64_t durationMax) : _durationMin(durationMin), _durationMax(durationMax) {}

    NodeResult Update(BehaviourTreeContext& context) override;
    void Abort(BehaviourTreeContext&) override { _timer.Clear(); }
    void Touch(BehaviourTreeContext& context) override { _timer.Update(context.Time.Ticks); }
    std::shared_ptr<BehaviourTreeNodeState> GetState() const override;
    void SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) override;

private:
    NodeResult Start(BehaviourTreeContext& context) override;

    int64_t _durationMin;
    int64_t _durationMax;
    CityTimer _timer;
};

} // namespace ember::city
