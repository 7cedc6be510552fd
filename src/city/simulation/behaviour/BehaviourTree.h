#pragma once

#include "base/Describe.h"
#include "city/simulation/CityList.h"
#include "city/simulation/CityTime.h"
#include "city/simulation/CityVersions.h"

#include <string>

namespace ember::city {

class BehaviourTree;
class BehaviourTreeNode;
class Citizen;
class City;
class ConditionNode;
class IProcessNode;
class NavGraphNode;

// What a node on the running path saves.
struct BehaviourTreeNodeState {
    virtual ~BehaviourTreeNodeState() = default;

    int Identifier = 0;
    DESCRIBE(BehaviourTreeNodeState, void, OmitZeros, Identifier);
};

// Where one citizen's tree has got to. Every node is handed it.
struct BehaviourTreeContext {
    static constexpr uint64_t NoRigidLogic = ~uint64_t{0};

    struct State {
        std::vector<std::pair<int, bool>> Conditions;
        std::vector<std::shared_ptr<const BehaviourTreeNodeState>> Nodes; // the running node's SaveList
        uint64_t RigidLogicMask = 0;
        int CurrentNode = 0;
        int TargetNodeIndex = 0;
        DESCRIBE(State, void, OmitZeros, Conditions, Nodes, RigidLogicMask, CurrentNode, TargetNodeIndex);
    };

    struct MetCondition {
        ConditionNode* Node = nullptr;
        bool Result = false;
        // An earlier entry says the same, so this one can never be the first to change. A loop meets its conditions
        // again on every round, and testing them all would make a tick slower as a shift goes on.
        bool IsRepeat = false;
    };

    city::City& City;
    city::Citizen& Citizen;
    const CityTime& Time;
    // The conditions on the current path, in the order met, each with the value it gave. Sized for a whole shift.
    CityList<MetCondition> Conditions{CityList<MetCondition>::DefaultCapacity};
    // Where in Conditions those lie that are no repeat, in order: the few that can change.
    CityList<int> FirstConditions{32};
    IProcessNode* CurrentNode = nullptr;
    const NavGraphNode* Target = nullptr;
    // The rigid-logic sections whose conditions may still interrupt.
    uint64_t RigidLogicMask = NoRigidLogic;
    // The running node waits in an object's queue, for as long as others hold it. Not saved.
    bool Waiting = false;

    void AddCondition(ConditionNode& node, bool result);
    void ClearConditions();
    // Keeps the first `count`.
    void ShrinkConditions(int count);

    State GetState() const;
    void SetState(const State& state, const BehaviourTree& tree);
    static bool ValidateEquality(const BehaviourTreeContext& a, const BehaviourTreeContext& b, const std::string& name);
};

// Decides what one citizen does. A tick does not start from the root: it re-tests the conditions met on the way down,
// then resumes the running action. A condition that has changed cuts that action off, and the tree goes on as if the
// condition had just given its new value. Saves name nodes by their preorder number.
class BehaviourTree {
public:
    // The daily life that every citizen leads.
    static std::unique_ptr<BehaviourTreeNode> Build();

    BehaviourTree(City& city, Citizen& citizen);
    BehaviourTree(City& city, Citizen& citizen, std::unique_ptr<BehaviourTreeNode> root);
    ~BehaviourTree();

    const BehaviourTreeContext& Context() const { return _context; }
    BehaviourTreeNode* FindNode(int identifier) const;

    BusyTime Execute();
    // Cuts off whatever runs and leaves the tree idle.
    void Abort();

    // Of what Execute gave: whether it is a wait in a queue, which lasts until others let go rather than for a time.
    bool Waits(BusyTime executed) const;
    // Of what Execute gave: the first tick at which the tree could change by itself, and the next tick when it may at
    // any. The largest tick while it only waits.
    int64_t NextChange(BusyTime executed) const;
    // Whether an Execute now would only go on with the running node: no condition on the path would see otherwise,
    // and nothing that the node waits on has changed.
    bool IsSettled() const;
    // What IsSettled reads of others, as things stand.
    void Watch(CityWatches& watches) const;
    // What such an Execute writes: the readings of the running node's timers.
    void Touch();

    BehaviourTreeContext::State GetState() const { return _context.GetState(); }
    void SetState(const BehaviourTreeContext::State& state) { _context.SetState(state, *this); }

private:
    struct Outcome {
        BehaviourTreeNode* Node;
        bool Success;
    };

    BusyTime Resume();
    bool CheckConditions(Outcome& outcome);
    void AbortProcesses(const IProcessNode* root);

    std::unique_ptr<BehaviourTreeNode> _root;
    BehaviourTreeContext _context;
};

} // namespace ember::city
