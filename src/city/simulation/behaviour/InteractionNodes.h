#pragma once

#include "city/simulation/CitizenStatus.h"
#include "city/simulation/InteractableObject.h"
#include "city/simulation/behaviour/ActionNode.h"

// The nodes that queue for an interactable object and use it.
namespace ember::city {

struct LockTargetNodeState final : BehaviourTreeNodeState {
    int TargetNodeIndex = 0;
    bool LockAdded = false;
    int LockId = 0;
    int LockVersion = 0;
    DESCRIBE(LockTargetNodeState, BehaviourTreeNodeState, TargetNodeIndex, LockAdded, LockId, LockVersion);
};

struct InteractionNodeState : BehaviourTreeNodeState {
    int64_t Duration = 0;
    double StaminaMultiplier = 0;
    double SatietyMultiplier = 0;
    double WarmnessMultiplier = 0;
    int TargetNodeIndex = 0;
    int LockId = 0;
    int LockVersion = 0;
    bool LockAdded = false;
    bool Started = false;
    DESCRIBE(InteractionNodeState, BehaviourTreeNodeState, Duration, StaminaMultiplier, SatietyMultiplier,
             WarmnessMultiplier, TargetNodeIndex, LockId, LockVersion, LockAdded, Started);
};

struct SleepNodeState final : InteractionNodeState {
    bool Heal = false;
    DESCRIBE(SleepNodeState, InteractionNodeState, Heal);
};

// A node's place in the lock queue of its target's object.
class TargetLock {
public:
    InteractableObject& GetObject() const { return *_object; }

    // Joins the queue. False when the context's target has no object.
    bool Acquire(const BehaviourTreeContext& context);
    bool IsHeld(const BehaviourTreeContext& context) const { return _object->Holder() == &context.Citizen; }
    // Still behind somebody else.
    bool IsQueued(const BehaviourTreeContext& context) const { return !_object->IsFree() && !IsHeld(context); }
    // Leaves the queue, and has whoever waits behind looked at on the next tick, even in fast mode.
    void Release(const BehaviourTreeContext& context);
    void ReleaseQuietly() { _object->Unlock(_info); }

    template <class State>
    void Save(State& state) const;
    template <class State>
    void Restore(const State& state, const NavGraphNode& target);

private:
    InteractableObject* _object = nullptr;
    LockInfo _info;
};

// Waits its turn for the target's object and holds it while the child runs.
class LockTargetNode final : public DecoratorNode, public IProcessNode, public IStatefulNode {
public:
    NodeResult Execute(BehaviourTreeContext& context) override;
    NodeResult Update(BehaviourTreeContext& context) override;
    NodeResult ChildFinished(BehaviourTreeContext& context, int index, bool success) override;
    void Abort(BehaviourTreeContext& context) override { _lock.Release(context); }
    void Touch(BehaviourTreeContext&) override {}
    bool IsSettled(const BehaviourTreeContext& context) const override;
    void Watch(const BehaviourTreeContext&, CityWatches& watches) const override { watches.Watch(_lock.GetObject()); }
    std::shared_ptr<BehaviourTreeNodeState> GetState() const override;
    void SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) override;

private:
    TargetLock _lock;
};

// Waits its turn at the object that the citizen stands at, then runs the object's process.
class InteractionNode : public ActionNode {
public:
    // A process that may be paused keeps its progress when cut off, for whoever comes next; any other loses it.
    // The citizen has the status for as long as the process runs.
    explicit InteractionNode(bool allowProcessPausing = false, CitizenStatus status = CitizenStatus::None)
        : _allowProcessPausing(allowProcessPausing), _status(status) {}

    NodeResult Update(BehaviourTreeContext& context) override;
    void Abort(BehaviourTreeContext& context) override;
    void Touch(BehaviourTreeContext& context) override;
    bool IsSettled(const BehaviourTreeContext& context) const override;
    void Watch(const BehaviourTreeContext&, CityWatches& watches) const override { watches.Watch(_lock.GetObject()); }
    std::shared_ptr<BehaviourTreeNodeState> GetState() const override;
    void SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) override;

protected:
    void Save(InteractionNodeState& state) const;

private:
    // Finds the configured duration and plain multipliers in the process context, and may change them.
    virtual void SetupProcessContext(const BehaviourTreeContext&, CityProcessContext&) {}
    virtual void OnProcessStarted(BehaviourTreeContext&) {}
    virtual void OnProcessFinished(BehaviourTreeContext&, bool /*aborted*/) {}

    NodeResult Start(BehaviourTreeContext& context) override;
    NodeResult StartProcess(BehaviourTreeContext& context);
    void Finish(BehaviourTreeContext& context, bool aborted);

    TargetLock _lock;
    CityProcessContext _processContext;
    bool _started = false;
    bool _allowProcessPausing;
    CitizenStatus _status;
};

class EatNode final : public InteractionNode {
public:
    EatNode() : InteractionNode(false, CitizenStatus::Eating) {}

private:
    void OnProcessFinished(BehaviourTreeContext& context, bool aborted) override;
};

class RestNode final : public InteractionNode {
public:
    RestNode() : InteractionNode(false, CitizenStatus::Interacting) {}

private:
    void SetupProcessContext(const BehaviourTreeContext& context, CityProcessContext& process) override;
};

class WorkNode final : public InteractionNode {
public:
    WorkNode() : InteractionNode(true, CitizenStatus::Working) {}

private:
    void SetupProcessContext(const BehaviourTreeContext& context, CityProcessContext& process) override;
};

// Sleeping in a hospital heals.
class SleepNode final : public InteractionNode {
public:
    SleepNode() : InteractionNode(false, CitizenStatus::Sleeping) {}

    std::shared_ptr<BehaviourTreeNodeState> GetState() const override;
    void SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) override;

private:
    void SetupProcessContext(const BehaviourTreeContext& context, CityProcessContext& process) override;
    void OnProcessStarted(BehaviourTreeContext& context) override;
    void OnProcessFinished(BehaviourTreeContext& context, bool aborted) override;

    bool _heal = false;
};

} // namespace ember::city
