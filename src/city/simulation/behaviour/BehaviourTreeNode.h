#pragma once

#include "base/Error.h"
#include "city/simulation/behaviour/BehaviourTree.h"
#include "city/simulation/behaviour/NodeResult.h"

namespace ember::city {

class ParentNode;

// One node of one citizen's tree, owned by its parent.
class BehaviourTreeNode {
public:
    virtual ~BehaviourTreeNode() = default;

    // The node's preorder number.
    int Identifier() const { return _identifier; }
    ParentNode* Parent() const { return _parent; }
    int IndexInParent() const { return _indexInParent; }

    virtual NodeResult Execute(BehaviourTreeContext& context) = 0;

private:
    friend class BehaviourTreeParser;
    friend class ParentNode;

    ParentNode* _parent = nullptr;
    int _indexInParent = 0;
    int _identifier = 0;
};

using NodePointer = std::unique_ptr<BehaviourTreeNode>;

// A parent keeps no place of its own among its children: the one that finishes says which it is.
class ParentNode : public BehaviourTreeNode {
public:
    const CityList<NodePointer>& Children() const { return _children; }
    virtual NodeResult ChildFinished(BehaviourTreeContext& context, int index, bool success) = 0;

protected:
    // A null child is left out.
    void AddChild(NodePointer child);

private:
    CityList<NodePointer> _children;
};

// A node that must be told when it, or what runs beneath it, is cut off.
class IContinuousNode {
public:
    virtual void Abort(BehaviourTreeContext& context) = 0;

protected:
    ~IContinuousNode() = default;
};

// A node whose fields are saved while it is on the running path.
class IStatefulNode {
public:
    virtual std::shared_ptr<BehaviourTreeNodeState> GetState() const = 0;
    virtual void SetState(const BehaviourTreeNodeState& state, BehaviourTreeContext& context) = 0;

protected:
    ~IStatefulNode() = default;

    template <class State>
    static const State& Expect(const BehaviourTreeNodeState& state) {
        if (const auto* expected = dynamic_cast<const State*>(&state))
            return *expected;
        throw InvalidDataError("{} is expected but {} is found", TypeName<State>, DiagnosticName(typeid(state)));
    }
    static const NavGraphNode& RestoreTarget(int index, const BehaviourTreeContext& context);
};

// A node that can stay running across ticks.
class IProcessNode : public IContinuousNode {
public:
    virtual NodeResult Update(BehaviourTreeContext& context) = 0;
    // What Update writes when nothing is due: the readings of the node's timers.
    virtual void Touch(BehaviourTreeContext& context) = 0;
    // Whether what the node reads of others is as it was when it last ran, and what that is.
    virtual bool IsSettled(const BehaviourTreeContext&) const { return true; }
    virtual void Watch(const BehaviourTreeContext&, CityWatches&) const {}
    // Whether any update may change it, whatever its timers say.
    virtual bool IsRestless(const BehaviourTreeContext&) const { return false; }

    BehaviourTreeNode& Node() const { return *_node; }
    // This node and its ancestors of each kind, innermost first.
    const CityList<IContinuousNode*>& AbortList() const { return _abortList; }
    const CityList<IStatefulNode*>& SaveList() const { return _saveList; }

protected:
    ~IProcessNode() = default;

private:
    friend class BehaviourTreeParser;

    BehaviourTreeNode* _node = nullptr;
    CityList<IContinuousNode*> _abortList;
    CityList<IStatefulNode*> _saveList;
};

// A test that goes on being made for as long as its branch runs, unless it is lazy.
class ConditionNode final : public BehaviourTreeNode {
public:
    using Predicate = bool (*)(const BehaviourTreeContext&);
    // Says what of others the predicate reads as things stand. Without one, it may read anything.
    using Watcher = void (*)(const BehaviourTreeContext&, CityWatches&);

    // With no predicate it always holds. One that reads only its citizen, the routine, the weather and which buildings
    // stand is told so: holders of objects, runs of processes and amounts in store cannot change its answer.
    explicit ConditionNode(Predicate condition = nullptr, bool lazy = false, bool readsOthers = true,
                           Watcher watcher = nullptr)
        : _condition(condition), _watcher(watcher), _lazy(lazy), _readsOthers(readsOthers) {}

    bool Holds(const BehaviourTreeContext& context) const { return !_condition || _condition(context); }
    bool ReadsOthers() const { return _readsOthers && _condition; }
    void Watch(const BehaviourTreeContext& context, CityWatches& watches) const {
        if (_watcher)
            _watcher(context, watches);
        else
            watches.Everything = true;
    }
    bool IsFrozen(const BehaviourTreeContext& context) const { return (_logicMask & ~context.RigidLogicMask) != 0; }
    const IProcessNode* ParentProcess() const { return _parentProcess; }

    NodeResult Execute(BehaviourTreeContext& context) override;

private:
    friend class BehaviourTreeParser;

    Predicate _condition;
    Watcher _watcher;
    uint64_t _logicMask = 0;
    const IProcessNode* _parentProcess = nullptr;
    bool _lazy;
    bool _readsOthers;
};

class DecoratorNode : public ParentNode {
public:
    // Called once.
    void SetChild(NodePointer child) { AddChild(std::move(child)); }

protected:
    BehaviourTreeNode* Child() const { return Children().IsEmpty() ? nullptr : Children()[0].get(); }
};

// While its child runs, the conditions outside it are frozen.
class RigidLogicNode final : public DecoratorNode, public IContinuousNode {
public:
    NodeResult Execute(BehaviourTreeContext& context) override;
    NodeResult ChildFinished(BehaviourTreeContext& context, int index, bool success) override;
    void Abort(BehaviourTreeContext& context) override;

private:
    friend class BehaviourTreeParser;

    const RigidLogicNode* _parentLogic = nullptr;
    uint64_t _logicMask = 0; // this section's bit and those of the sections within it
};

// Wraps a node in new decorators, the first kind innermost.
template <class... Decorators>
NodePointer Decorate(NodePointer node) {
    const auto wrap = [&](auto decorator) {
        decorator->SetChild(std::move(node));
        node = std::move(decorator);
    };
    (wrap(std::make_unique<Decorators>()), ...);
    return node;
}

} // namespace ember::city
