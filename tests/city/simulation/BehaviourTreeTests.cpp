/*
 * Builds small behaviour trees by hand, and also runs the fixture's citizens through meals, work
 * and the loss of a home, to pin down how nodes pass on success, failure and waiting time. The
 * hand-made trees are driven by moving the town's clock and executing the tree directly, so the
 * city itself does not update in between. The other tests step the city and read a citizen's
 * current node as a number. Those numbers follow from the shape pinned in the first test, so a
 * node added or moved there shifts the numbers expected further down.
 */
#include "city/simulation/SimulationTest.h"

#include "city/simulation/behaviour/ControlNodes.h"
#include "city/simulation/behaviour/InstantNodes.h"
#include "city/simulation/behaviour/InteractionNodes.h"
#include "city/simulation/behaviour/MovementNodes.h"

namespace ember::city {
namespace {

using enum CitizenStatus;

// Takes its arguments by value and moves them on, so that child nodes, which are move-only, can be
// handed over. The result is already a base pointer, ready to become the child of another node.
template <class Node, class... Arguments>
NodePointer New(Arguments... arguments) {
    return std::make_unique<Node>(std::move(arguments)...);
}

// Both arguments get the same value, so the tests can expect an exact number of ticks back.
NodePointer Wait(int64_t ticks) {
    return New<DelayNode>(ticks, ticks);
}

bool IsCold(const BehaviourTreeContext& context) {
    return context.Citizen.Has(Cold);
}

class Behaviour : public SimulationTest {
protected:
    BehaviourTree Tree(NodePointer root) const { return {Town(), Person(0), std::move(root)}; }

    // Trees built on the same town share its clock: After(0, other) executes another tree at the
    // tick that the last call reached.
    int64_t After(int64_t ticks, BehaviourTree& tree) const {
        Town().Time().Ticks += ticks;
        return tree.Execute().Ticks;
    }

    static int Current(const Citizen& citizen) { return citizen.GetState().BehaviourTree.CurrentNode; }
};

// Each node's kind and its parent's number, in preorder. Saved cities name nodes by these numbers.
TEST_F(Behaviour, TheCitizenTreeKeepsItsShape) {
    const BehaviourTree& tree = Person(0).GetBehaviourTree();
    std::string shape;
    // FindNode gives null past the last number, which ends the loop.
    for (int id = 0; const BehaviourTreeNode* node = tree.FindNode(id); ++id) {
        const std::string kind = DiagnosticName(typeid(*node));
        // Cuts the four letters of "Node" from the type's name and adds the parent's number, or -1
        // for the root.
        shape +=
            fmt::format("{}{} ", kind.substr(0, kind.size() - 4), node->Parent() ? node->Parent()->Identifier() : -1);
    }
    // The second entry, Sequence0, is node 1 under node 0; the last two are nodes 114 and 115,
    // both under node 113. A node inserted in the middle renumbers those after it.
    EXPECT_EQ(shape, "Selector-1 Sequence0 Condition1 SetTarget1 RigidLogic1 LockTarget4 Sequence5 Move6 Sleep6 "
                     "Sequence0 Condition9 SetWorkAsTarget9 Move9 Selector9 Sequence13 Condition14 Repeat14 Selector16 "
                     "Sequence17 Condition18 SetWorkAsTarget18 Move18 Work18 Wander17 Repeat13 Sequence24 Condition25 "
                     "Work25 Success25 Repeat28 Sequence29 Condition30 Wander30 SetTarget25 LockTarget25 Move34 Work25 "
                     "RigidLogic25 Sequence37 SetTarget38 Move38 Work38 SetWorkAsTarget25 Move25 Sequence13 "
                     "Condition44 Repeat44 Selector46 Sequence47 Condition48 SetWorkAsTarget48 Move48 RigidLogic48 "
                     "Work52 Wander47 Sequence0 Condition55 Selector55 Sequence57 SetHomeAsTarget58 Move58 Sleep58 "
                     "Sequence57 SetTarget62 LockTarget62 Sequence64 Move65 Sleep65 GetOutOfBuilding57 Wander57 "
                     "Sequence0 Condition70 Success70 Sequence72 SetTarget73 Move73 Success73 RigidLogic76 Sequence77 "
                     "Interaction78 Success78 Repeat80 Inverse81 Selector82 Sequence83 SetTarget84 LockTarget84 "
                     "Sequence86 Move87 Eat87 Failure83 Wander90 CompleteMeal70 Selector0 Sequence93 Condition94 "
                     "SetWorkAsTarget94 Move94 Repeat94 Wander98 Sequence93 SetHomeAsTarget100 Move100 Repeat100 "
                     "Selector103 Sequence104 SetRestingObjectAsTarget105 LockTarget105 Sequence107 Move108 Rest108 "
                     "Wander105 Wander104 Sequence93 GetOutOfBuilding113 Wander113 ");
}

TEST_F(Behaviour, EmptyCompositesFailAndEmptyDecoratorsGiveTheirResult) {
    // The sequence reaches its Wait only if the node under test succeeds, so Busy tells success
    // from failure.
    const auto succeeds = [&](NodePointer node) {
        return Tree(New<SequenceNode>(std::move(node), Wait(1))).Execute().Busy;
    };
    EXPECT_FALSE(succeeds(New<SelectorNode>()));
    EXPECT_FALSE(succeeds(New<SequenceNode>()));
    EXPECT_FALSE(succeeds(New<FailureNode>()));
    EXPECT_FALSE(succeeds(New<RepeatNode>()));
    EXPECT_TRUE(succeeds(New<SuccessNode>()));
    EXPECT_TRUE(succeeds(New<InverseNode>()));
    EXPECT_TRUE(succeeds(New<DebugNode>("here", DebugNode::Type::Break)));
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre(testing::MatchesRegex("Citizen [a-z]+ \\(id: 0\\): here")));
}

TEST_F(Behaviour, RepeatsCountTheirRoundsAndNeverSpin) {
    auto twice = std::make_unique<RepeatNode>(2);
    twice->SetChild(Wait(5));
    BehaviourTree counted = Tree(New<SequenceNode>(std::move(twice), Wait(9)));
    // The first wait takes 5 ticks, the second round another 5, then the sequence moves on to the
    // wait of 9.
    EXPECT_EQ(After(0, counted), 5);
    EXPECT_EQ(After(5, counted), 5);
    EXPECT_EQ(After(5, counted), 9);
    EXPECT_EQ(After(9, counted), 5) << "a finished root starts again in the same tick";

    BehaviourTree endless = Tree(Decorate<RepeatNode>(New<ConditionNode>()));
    // A child that takes no time would keep an endless repeat looping inside one Execute. It gives
    // up the tick instead, and no node is left as the current one.
    EXPECT_EQ(endless.Execute(), BusyTime::OneTick);
    EXPECT_EQ(endless.Context().CurrentNode, nullptr);
}

TEST_F(Behaviour, AChangedConditionInterruptsUnlessLazyOrFrozen) {
    // While the citizen is cold the tree runs the action and then waits 20; otherwise the selector
    // falls through to the wait of 77. The three variants differ in the condition being lazy or
    // the action being wrapped in a rigid section.
    const auto build = [&](bool lazy, NodePointer action) {
        return Tree(New<SelectorNode>(New<SequenceNode>(New<ConditionNode>(IsCold, lazy), std::move(action), Wait(20)),
                                      Wait(77)));
    };
    BehaviourTree plain = build(false, Wait(10));
    BehaviourTree lazy = build(true, Wait(10));
    BehaviourTree rigid = build(false, Decorate<RigidLogicNode>(Wait(10)));
    Person(0).SetStatus(Cold, true);
    for (BehaviourTree* tree : {&plain, &lazy, &rigid})
        EXPECT_EQ(After(0, *tree), 10);

    Person(0).SetStatus(Cold, false);
    // This call moves the clock for all three trees, so the next two pass 0 and find 9 of their 10
    // ticks left.
    EXPECT_EQ(After(1, plain), 77);
    EXPECT_EQ(After(0, lazy), 9);
    EXPECT_EQ(After(0, rigid), 9);
    EXPECT_EQ(After(9, lazy), 20);
    EXPECT_EQ(After(0, rigid), 77) << "tested as soon as the section closes";
}

TEST_F(Behaviour, ATreeHoldsSixtyFourRigidSections) {
    const auto nest = [](int depth) {
        NodePointer node = Wait(1);
        // Wraps one wait in as many rigid sections as asked, each the only child of the next. The
        // 65th is refused while the tree is being built, before anything executes.
        while (depth-- > 0)
            node = Decorate<RigidLogicNode>(std::move(node));
        return node;
    };
    EXPECT_NO_THROW(Tree(nest(64)));
    EXPECT_THROW(Tree(nest(65)), InvalidOperationError);
}

TEST_F(Behaviour, ALockIsWaitedForAndFreedByAnAbort) {
    const auto claim = [&](Citizen& citizen) {
        // AllowLocked lets the second citizen choose a buffet that is already taken and queue for
        // it, where the search would otherwise have to pass it over.
        const ObjectSearch buffet{.Type = InteractableObjectType::Buffet, .AllowLocked = true};
        return BehaviourTree(
            Town(), citizen,
            New<SequenceNode>(New<SetTargetNode>(BuildingType::Kitchen, buffet), Decorate<LockTargetNode>(Wait(10))));
    };
    BehaviourTree first = claim(Person(0));
    BehaviourTree second = claim(Person(1));
    EXPECT_EQ(After(0, first), 10);
    // The one who waits asks for no update for a day. The abort frees the buffet, and the next
    // Execute takes it and starts the wait of 10.
    EXPECT_EQ(second.Execute(), BusyTime::OneDay);
    first.Abort();
    EXPECT_EQ(After(3, second), 10);
    EXPECT_EQ(Thing("Buffet").LockedBy().Count(), 1);
}

TEST_F(Behaviour, OneWhoAteBeforeAndNowQueuesLeavesTheHoldersProcessAlone) {
    Staff();
    ASSERT_TRUE(RunUntil([&] { return Town().TotalMealCount() == 4; }));
    Town().SpawnCitizen(true, true);
    ASSERT_TRUE(RunUntil([&] { return Town().CurrentMealIndex() == 2; }));
    // The fifth citizen is made the holder and marked as having had the second meal, so it keeps
    // the buffet without eating and the other four have to queue behind it.
    Thing("Buffet").LockedBy().Reset(&Person(4));
    Person(4).SetLastMealIndex(2);
    const int served = Thing("Buffet").Process().FinishedCount();
    Run(400);
    EXPECT_EQ(Thing("Buffet").LockedBy().Count(), 5);
    // None of the four who wait may advance or finish the process that belongs to the holder.
    EXPECT_EQ(Thing("Buffet").Process().FinishedCount(), served);
    EXPECT_EQ(Current(Person(0)), 79);
    // Those who wait save nothing of the meal they ate before, which a city started again would not have.
    for (int person = 0; person < 4; ++person)
        for (const auto& node : Person(person).GetState().BehaviourTree.Nodes)
            if (const auto* waiting = dynamic_cast<const InteractionNodeState*>(node.get());
                waiting && !waiting->Started)
                EXPECT_EQ(waiting->Duration, 0) << "person " << person;
}

TEST_F(Behaviour, AMealWithNoFoodIsTriedOnce) {
    SetStock("meal", 0);
    // The meal index is marked as taken although no meal was counted, which keeps the citizen from
    // trying again during the same meal.
    ASSERT_TRUE(RunUntil([&] { return Town().CurrentMealIndex() == 1 && Person(0).LastMealIndex() == 1; }));
    EXPECT_EQ(Town().TotalMealCount(), 0);
    EXPECT_EQ(Person(0).Position().CurrentNode(), Thing("Buffet").Node());
}

TEST_F(Behaviour, AHunterWaitsForAKitchen) {
    City::State state = Town().GetState();
    // A saved level of 0 restores the kitchen as unbuilt.
    state.Buildings[4].Level = 0;
    Restore(state);
    Person(0).SetWork(&Thing("Rack1"));
    Run(600);
    // Node 32 is the Wander inside a Repeat: one hunt is done, and the next step waits for the
    // kitchen.
    EXPECT_EQ(Current(Person(0)), 32);
    EXPECT_EQ(Thing("Rack1").Process().FinishedCount(), 1);

    House("kitchen").LevelUp();
    ASSERT_TRUE(RunUntil([&] { return Thing("Larder").Process().FinishedCount() == 1; }, 600));
    EXPECT_EQ(Stock("meat"), 16);
}

TEST_F(Behaviour, LowNeedsSlowWorkAndADismissedWorkerLeavesTheJobHalfDone) {
    Person(0).Satiety().StartChanging(400, 1);
    Person(0).SetWork(&Thing("Saw1"));
    ASSERT_TRUE(RunUntil([&] { return Person(0).Has(Working); }));
    const CityProcess& sawing = Thing("Saw1").Process();
    // A satiety of 400 is below the low mark of 432, so work goes at 0.9 of its speed: 300 / 0.9
    // gives 333 ticks.
    EXPECT_EQ(sawing.Timer().Duration, 333);

    Run(99);
    Person(0).SetWork(nullptr);
    Person(1).SetWork(&Thing("Saw1"));
    ASSERT_TRUE(RunUntil([&] { return Person(1).Has(Working); }));
    EXPECT_FALSE(Person(0).Has(Working));
    // The second worker takes the job up where it was left: 333 less the 100 ticks already worked.
    EXPECT_EQ(sawing.Timer().Estimation, 233);
}

TEST_F(Behaviour, ACitizenWhoLosesItsBedGoesOutside) {
    Person(0).SetHome(nullptr);
    Run(1);
    Person(0).SetHome(nullptr); // the first update housed it again
    // Node 114 is GetOutOfBuilding, and 115 is the Wander that follows it. The restore in between
    // checks that a citizen halfway out is still at the same step.
    EXPECT_EQ(Current(Person(0)), 114);
    Restore(Town().GetState());
    EXPECT_EQ(Current(Person(0)), 114);
    Run(1);
    Person(0).SetHome(nullptr);
    EXPECT_TRUE(RunUntil([&] { return !Person(0).Has(Indoor); }, 30));
    EXPECT_EQ(Current(Person(0)), 115);
}

} // namespace
} // namespace ember::city
