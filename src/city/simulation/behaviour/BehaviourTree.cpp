/*
 * Runs one citizen's behaviour tree from tick to tick. On construction the parser numbers the
 * nodes and links conditions, processes and rigid sections to what lies above them; running,
 * saving and aborting all rest on those links. Execute first resumes the current node, after
 * re-testing the recorded conditions, and hands a finished result up through ChildFinished; when
 * nothing stays busy, it empties the path and descends afresh from the root. The context is the
 * shared state: conditions append themselves to it, rigid sections swap its mask, and GetState and
 * SetState turn its pointers into identifiers and back.
 */
#include "city/simulation/behaviour/BehaviourTree.h"

#include "base/Checked.h"
#include "city/simulation/City.h"
#include "city/simulation/behaviour/BehaviourTreeNode.h"

#include <limits>

namespace ember::city {
namespace {

// A node that is no parent yields a shared empty list, so the recursive walks below need no test
// for leaves.
const CityList<NodePointer>& ChildrenOf(const BehaviourTreeNode& node) {
    static const CityList<NodePointer> none;
    const auto* parent = dynamic_cast<const ParentNode*>(&node);
    return parent ? parent->Children() : none;
}

// Preorder search by identifier. Numbering starts at 0, so the -1 saved for "no current node"
// finds nothing and gives null.
BehaviourTreeNode* Find(BehaviourTreeNode& node, int identifier) {
    if (node.Identifier() == identifier)
        return &node;
    for (const NodePointer& child : ChildrenOf(node)) {
        if (BehaviourTreeNode* found = Find(*child, identifier))
            return found;
    }
    return nullptr;
}

int IdentifierOf(const IStatefulNode& node) {
    return dynamic_cast<const BehaviourTreeNode&>(node).Identifier();
}

// Saved entries are matched to the running node's SaveList by position, innermost first, and
// identifiers must agree pair by pair. A tree whose shape has changed since the save is therefore
// rejected rather than given another node's fields.
void RestoreNodes(BehaviourTreeContext& context, const BehaviourTreeContext::State& state) {
    if (!context.CurrentNode) {
        if (!state.Nodes.empty())
            throw InvalidDataError("Nodes states aren't null but current node is null");
        return;
    }
    const CityList<IStatefulNode*>& nodes = context.CurrentNode->SaveList();
    if (state.Nodes.empty() && !nodes.IsEmpty())
        throw InvalidDataError("Nodes states are null but current node isn't null");
    if (std::ssize(state.Nodes) != nodes.Count()) {
        throw InvalidDataError("Nodes states count ({}) isn't equal to current node save list count ({})",
                               state.Nodes.size(), nodes.Count());
    }
    for (int i = 0; i < nodes.Count(); ++i) {
        const int identifier = IdentifierOf(*nodes[i]);
        // A null entry counts as -1, which no parsed node carries, so it throws here before the
        // dereference that follows.
        const int saved = state.Nodes[i] ? state.Nodes[i]->Identifier : -1;
        if (identifier != saved)
            throw InvalidDataError("Node id {} isn't equal to state id {}", identifier, saved);
        nodes[i]->SetState(*state.Nodes[i], context);
    }
}

} // namespace

// Numbers the nodes of a finished tree and tells each what it needs to know of the nodes above it.
class BehaviourTreeParser {
public:
    // The rigid pass must come first: ParseNode copies each section's finished mask into the
    // conditions beneath it.
    static void Parse(BehaviourTreeNode& root) {
        BehaviourTreeParser parser;
        parser.ParseRigidLogic(root, nullptr);
        parser.ParseNode(root, BehaviourTreeContext::NoRigidLogic);
    }

private:
    // Starts at the node itself and climbs to the root, so the node is in its own list if it is of
    // the kind, and ancestors follow innermost first.
    template <class Kind>
    static CityList<Kind*> CreateNodesList(BehaviourTreeNode* node) {
        CityList<Kind*> list;
        for (; node; node = node->Parent()) {
            if (auto* match = dynamic_cast<Kind*>(node))
                list.Add(match);
        }
        return list;
    }

    // Returns the bits of all sections in the subtree. Bits are handed out after the children, so
    // with one section inside another the inner gets bit 0 and mask 1, the outer bit 1 and mask 2
    // | 1 = 3.
    uint64_t ParseRigidLogic(BehaviourTreeNode& node, const RigidLogicNode* parentLogic) {
        auto* rigid = dynamic_cast<RigidLogicNode*>(&node);
        uint64_t mask = 0;
        for (const NodePointer& child : ChildrenOf(node))
            mask |= ParseRigidLogic(*child, rigid ? rigid : parentLogic);
        if (!rigid)
            return mask;

        // The mask has 64 bits, and shifting by 64 would be undefined.
        if (_rigidNodes == 64)
            throw InvalidOperationError("Too many rigid-logic nodes! Support only 64 rigid-logic nodes per tree.");
        rigid->_parentLogic = parentLogic;
        return rigid->_logicMask = mask | uint64_t{1} << _rigidNodes++;
    }

    void ParseNode(BehaviourTreeNode& node, uint64_t mask) {
        node._identifier = _nodes++;
        if (auto* condition = dynamic_cast<ConditionNode*>(&node)) {
            // The mask of the nearest section above, or all ones outside any. With two sibling
            // sections of masks 1 and 2 and the second running, a condition in the first gives 1 &
            // ~2 = 1 and is frozen, one in the second gives 2 & ~2 = 0 and stays live, and one
            // outside both is frozen too.
            condition->_logicMask = mask;
            const CityList<IProcessNode*> processes = CreateNodesList<IProcessNode>(&node);
            condition->_parentProcess = processes.IsEmpty() ? nullptr : processes[0];
        } else if (auto* rigid = dynamic_cast<RigidLogicNode*>(&node)) {
            // Passed down by value, so only the section's own subtree sees it and its siblings
            // keep the outer mask.
            mask = rigid->_logicMask;
        } else if (auto* process = dynamic_cast<IProcessNode*>(&node)) {
            process->_node = &node;
            process->_abortList = CreateNodesList<IContinuousNode>(&node);
            process->_saveList = CreateNodesList<IStatefulNode>(&node);
        }
        for (const NodePointer& child : ChildrenOf(node))
            ParseNode(*child, mask);
    }

    int _nodes = 0;
    int _rigidNodes = 0;
};

// The stored index is what Resume later hands to ChildFinished. A null child takes no index, so
// the positions stay dense.
void ParentNode::AddChild(NodePointer child) {
    if (!child)
        return;
    child->_parent = this;
    child->_indexInParent = _children.Count();
    _children.Add(std::move(child));
}

// Unlike the context's own target, which may be restored as null, a target asked for here must
// exist.
const NavGraphNode& IStatefulNode::RestoreTarget(int index, const BehaviourTreeContext& context) {
    if (const NavGraphNode* node = context.City.Navigation().GetNode(index))
        return *node;
    throw InvalidDataError("Node with index {} is not found", index);
}

// A false result is recorded as well: if it later turns true, the tree returns to this branch from
// whatever runs further on. A lazy condition is tested only here and can never interrupt.
NodeResult ConditionNode::Execute(BehaviourTreeContext& context) {
    const bool result = Holds(context);
    if (!_lazy)
        context.AddCondition(*this, result);
    return NodeResult::Finished(result);
}

NodeResult RigidLogicNode::Execute(BehaviourTreeContext& context) {
    const NodeResult result = Required(Child()).Execute(context);
    if (result.IsRunning())
        context.RigidLogicMask = _logicMask;
    return result;
}

NodeResult RigidLogicNode::ChildFinished(BehaviourTreeContext& context, int, bool success) {
    Abort(context);
    return NodeResult::Finished(success);
}

// Gives the mask back to the enclosing section. Aborts go from the inside out, so when several
// sections are cut off, the outermost of them writes last.
void RigidLogicNode::Abort(BehaviourTreeContext& context) {
    context.RigidLogicMask = _parentLogic ? _parentLogic->_logicMask : BehaviourTreeContext::NoRigidLogic;
}

// A repeat says what an earlier entry says, and that one is no repeat itself: the first entries suffice to look in.
void BehaviourTreeContext::AddCondition(ConditionNode& node, bool result) {
    const bool repeat = std::ranges::any_of(FirstConditions, [&](int index) {
        const MetCondition& met = Conditions[index];
        return met.Node == &node && met.Result == result;
    });
    if (!repeat)
        FirstConditions.Add(Conditions.Count());
    Conditions.Add({&node, result, repeat});
}

void BehaviourTreeContext::ClearConditions() {
    Conditions.Clear();
    FirstConditions.Clear();
}

// FirstConditions is ascending, so trimming its end is enough: with entries 0, 2 and 4 and a count
// of 3, only 4 goes.
void BehaviourTreeContext::ShrinkConditions(int count) {
    Conditions.Shrink(count);
    while (!FirstConditions.IsEmpty() && FirstConditions[FirstConditions.Count() - 1] >= count)
        FirstConditions.RemoveAt(FirstConditions.Count() - 1);
}

// Repeats are saved too; SetState feeds the entries through AddCondition in the same order, which
// works out again which of them are repeats.
BehaviourTreeContext::State BehaviourTreeContext::GetState() const {
    State state;
    state.RigidLogicMask = RigidLogicMask;
    state.CurrentNode = CurrentNode ? CurrentNode->Node().Identifier() : -1;
    state.TargetNodeIndex = NavGraphNode::IndexOf(Target);
    for (const MetCondition& met : Conditions)
        state.Conditions.emplace_back(met.Node->Identifier(), met.Result);
    if (!CurrentNode)
        return state;

    for (const IStatefulNode* node : CurrentNode->SaveList()) {
        std::shared_ptr<BehaviourTreeNodeState> nodeState = node->GetState();
        nodeState->Identifier = IdentifierOf(*node);
        state.Nodes.push_back(std::move(nodeState));
    }
    return state;
}

void BehaviourTreeContext::SetState(const State& state, const BehaviourTree& tree) {
    BehaviourTreeNode* current = tree.FindNode(state.CurrentNode);
    CurrentNode = dynamic_cast<IProcessNode*>(current);
    if (current && !CurrentNode)
        throw InvalidDataError("Node with id {} is not a process", state.CurrentNode);
    Target = City.Navigation().GetNode(state.TargetNodeIndex);
    RigidLogicMask = state.RigidLogicMask;

    ClearConditions();
    for (const auto& [identifier, result] : state.Conditions) {
        auto* condition = dynamic_cast<ConditionNode*>(tree.FindNode(identifier));
        if (!condition)
            throw InvalidDataError("Node with id {} is not a condition", identifier);
        AddCondition(*condition, result);
    }
    // Last, so that each node's SetState is handed a context whose current node, target, mask and
    // conditions are already in place.
    RestoreNodes(*this, state);
}

BehaviourTree::BehaviourTree(City& city, Citizen& citizen) : BehaviourTree(city, citizen, Build()) {}

BehaviourTree::BehaviourTree(City& city, Citizen& citizen, NodePointer root)
    : _root(std::move(root)), _context{.City = city, .Citizen = citizen, .Time = city.Time()} {
    BehaviourTreeParser::Parse(Required(_root));
}

// Defined here because the header only declares BehaviourTreeNode, and deleting through the
// unique_ptr needs the complete type.
BehaviourTree::~BehaviourTree() = default;

BehaviourTreeNode* BehaviourTree::FindNode(int identifier) const {
    return Find(*_root, identifier);
}

BusyTime BehaviourTree::Execute() {
    _context.Waiting = false;
    if (_context.CurrentNode) {
        if (const BusyTime busy = Resume(); busy.Busy)
            return busy;
    }
    // Reached when idle or when the resumed path has ended at the root. The descent records its
    // own conditions, so those of the old path must go first.
    _context.ClearConditions();
    _context.Target = nullptr;
    _context.RigidLogicMask = BehaviourTreeContext::NoRigidLogic;
    return _root->Execute(_context).Time;
}

bool BehaviourTree::Waits(BusyTime executed) const {
    return _context.Waiting && executed == BusyTime::OneDay;
}

// At tick 100 with 5 busy ticks this gives 105; a restless, idle or finished tree gives 101.
int64_t BehaviourTree::NextChange(BusyTime executed) const {
    const int64_t now = _context.Time.Ticks;
    if (!_context.CurrentNode || !executed.Busy || _context.CurrentNode->IsRestless(_context))
        return now + 1;
    return Waits(executed) ? std::numeric_limits<int64_t>::max() : now + executed.Ticks;
}

// Only conditions that read others are tested again, so a change in the citizen itself or in the
// routine does not show in the answer.
bool BehaviourTree::IsSettled() const {
    const IProcessNode* running = _context.CurrentNode;
    if (!running)
        return false;
    for (const int index : _context.FirstConditions) {
        const BehaviourTreeContext::MetCondition& met = _context.Conditions[index];
        if (met.Node->ReadsOthers() && !met.Node->IsFrozen(_context) && met.Node->Holds(_context) != met.Result)
            return false;
    }
    return running->IsSettled(_context);
}

// Uses the same filter as IsSettled, and the two must stay in step: a condition tested there but
// not watched here could change unnoticed.
void BehaviourTree::Watch(CityWatches& watches) const {
    for (const int index : _context.FirstConditions) {
        const ConditionNode& condition = *_context.Conditions[index].Node;
        if (condition.ReadsOthers() && !condition.IsFrozen(_context))
            condition.Watch(_context, watches);
    }
    if (_context.CurrentNode)
        _context.CurrentNode->Watch(_context, watches);
}

void BehaviourTree::Touch() {
    if (_context.CurrentNode)
        _context.CurrentNode->Touch(_context);
}

void BehaviourTree::Abort() {
    // Null matches no node, so the whole path is aborted. CurrentNode is cleared afterwards
    // because its AbortList is what gets walked.
    AbortProcesses(nullptr);
    _context.CurrentNode = nullptr;
}

// Goes on with the running node, and hands what has finished upwards until something runs. Not busy once the root ends.
BusyTime BehaviourTree::Resume() {
    IProcessNode& running = *_context.CurrentNode;
    Outcome outcome{&running.Node(), false};
    // Taken before CheckConditions, whose aborts may already move the mask; the loop below then
    // still sees the difference.
    uint64_t mask = _context.RigidLogicMask;
    if (!CheckConditions(outcome)) {
        const NodeResult result = running.Update(_context);
        if (result.IsRunning())
            return result.Time;
        outcome.Success = result.Success;
    }

    // Cleared before the climb, so that it stays null unless a parent starts another process on
    // the way.
    _context.CurrentNode = nullptr;
    while (ParentNode* parent = outcome.Node->Parent()) {
        const NodeResult result = parent->ChildFinished(_context, outcome.Node->IndexInParent(), outcome.Success);
        if (result.IsRunning())
            return result.Time;
        outcome = {parent, result.Success};
        if (_context.RigidLogicMask != mask) { // a section has closed, and what it froze may have changed meanwhile
            // No node is current by now, so this aborts nothing. If a thawed condition has
            // changed, it replaces the outcome and the climb goes on from that condition's parent.
            CheckConditions(outcome);
            mask = _context.RigidLogicMask;
        }
    }
    return {};
}

// On the first condition that has changed: cuts off what ran after it, and makes its new value the outcome.
bool BehaviourTree::CheckConditions(Outcome& outcome) {
    // Conditions are tested in the order met, so the earliest change wins. A frozen one keeps its
    // old value, and a change it missed is found once its section closes.
    for (const int index : _context.FirstConditions) {
        BehaviourTreeContext::MetCondition& met = _context.Conditions[index];
        if (met.Node->IsFrozen(_context) || met.Node->Holds(_context) == met.Result)
            continue;
        met.Result = !met.Result;
        outcome = {met.Node, met.Result};
        // Stops below the process that encloses the condition, since that one lives on and is told
        // of the new outcome.
        AbortProcesses(met.Node->ParentProcess());
        // Keeps the changed condition itself. This alters the list being looped over, so the
        // return must follow at once.
        _context.ShrinkConditions(index + 1);
        return true;
    }
    return false;
}

// Aborts the running path from the inside out, up to but not including the root.
void BehaviourTree::AbortProcesses(const IProcessNode* root) {
    if (!_context.CurrentNode)
        return;
    for (IContinuousNode* node : _context.CurrentNode->AbortList()) {
        if (node == root)
            return;
        node->Abort(_context);
    }
}

} // namespace ember::city
