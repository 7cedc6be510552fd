/*
 * Checks how the layout is baked into a walking graph, how shortest ways are cut into segments,
 * and how a citizen's position moves along a segment. The tests look nodes up by display name,
 * plan a path, hand it to StartMoving, then move the clock and call Update. A segment stops at the
 * first node whose building differs from the start's, so a way through a door is walked in several
 * planned pieces. The baker tests build small graphs by hand, and the last test damages the layout
 * text to see which error each mistake raises.
 */
#include "city/simulation/SimulationTest.h"

namespace ember::city {
namespace {

using testing::HasSubstr;

class Navigation : public SimulationTest {
protected:
    // Names are looked up in the content's graph data, while walkers use the simulation's nodes.
    // The index found in the first list is used in the second, so both must keep the same order.
    const NavGraphNode& Point(std::string_view name) const {
        const auto& nodes = FixtureCity().NavigationGraph().Nodes();
        const auto found = std::ranges::find(nodes, name, &NavGraphNodeData::DisplayName);
        return Town().Navigation().Nodes()[static_cast<int>(found - nodes.begin())];
    }

    // At this speed a tick is one unit.
    BusyTime Walk(CitizenPosition& position, std::string_view to) const {
        return position.StartMoving(NavGraph::FindPath(position, &Point(to)), CityTime::Minute);
    }

    // The clock jumps by all the ticks at once and Update runs a single time, so the position must
    // follow from elapsed time and not from the number of updates.
    void Advance(CitizenPosition& position, int ticks) const {
        Town().Time().Ticks += ticks;
        position.Update();
    }
};

TEST_F(Navigation, BuildingsAreTurnedAndMovedAsTheLayoutSays) {
    EXPECT_LT(glm::distance(Point("Infirmary").Position(), Vec3(-13, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(Thing("Cot1").Node()->Position(), Vec3(-16, 0, -1)), 1e-5f);
    EXPECT_EQ(Point("Infirmary").GetBuilding(), nullptr);
    EXPECT_EQ(Point("Infirmary/door").GetBuilding(), &House("infirmary"));
    // A node's building is where it stands, an object's is the one it belongs to: Trail1 is
    // outdoors yet part of the lodge.
    EXPECT_EQ(Thing("Trail1").Node()->GetBuilding(), nullptr);
    EXPECT_EQ(Thing("Trail1").GetBuilding(), &House("lodge"));
    // A node baked in ahead of either of these would shift its index, and a saved index would then
    // name another node.
    EXPECT_EQ(Point("Trail1").Index(), 4) << "saves hold these";
    EXPECT_EQ(Point("Dwelling/Bed1").Index(), 13);
}

TEST_F(Navigation, EveryNodeLeadsToEveryObjectInSegmentsThatEndAtDoors) {
    const NavGraph& graph = Town().Navigation();
    EXPECT_EQ(FixtureCity().NavigationGraph().SpecialNodes().size(), 23u);
    for (const NavGraphNode& start : graph.Nodes()) {
        const NavigationPath stroll = start.GetWanderPath(Town(), Person(0));
        ASSERT_TRUE(stroll);
        EXPECT_EQ(stroll.EndNode->GetObject(), nullptr);

        for (int special : FixtureCity().NavigationGraph().SpecialNodes()) {
            const NavGraphNode* target = graph.GetNode(special);
            const NavigationPath path = start.GetPath(target);
            float walked = 0;
            const NavGraphNode* node = &start;
            // Follows the next-node links one by one as an independent check of the baked
            // distances. The step that crosses into another building is still counted, because the
            // segment ends on the far side of it. When start and target are the same node the loop
            // does not run and the distance stays 0.
            for (; node != target && node->GetBuilding() == start.GetBuilding(); node = node->GetPath(target).NextNode)
                walked += glm::distance(node->Position(), node->GetPath(target).NextNode->Position());
            ASSERT_EQ(path.EndNode, node);
            ASSERT_NEAR(path.SegmentPathDistance, walked, 1e-3);
            ASSERT_NEAR(path.FullPathDistance, walked + node->GetPath(target).FullPathDistance, 1e-3);
        }
    }
}

TEST(NavGraphBaker, TakesTheShortestWayAndNotTheFewestLinks) {
    // The way 0-1-4 has two links but is about 20.6 long, while 0-2-3-4 has three links and is 3 +
    // 3 + 4 = 10 long. Entry 0 belongs to the well, the one special node, so it must name node 2
    // and a distance of 10.
    const NavGraphData graph({{.Position = {0, 0, 0}},
                              {.Position = {5, 0, 9}},
                              {.Position = {3, 0, 0}},
                              {.Position = {6, 0, 0}},
                              {.Position = {10, 0, 0}, .SpecialIdentifier = "well"}},
                             {{0, 1}, {1, 4}, {0, 2}, {2, 3}, {3, 4}});
    EXPECT_EQ(graph.Nodes()[0].AdjacentNodes[0].NodeIndex, 2);
    EXPECT_EQ(graph.Nodes()[0].AdjacentNodes[0].FullPathDistance, 10);
}

// An idler outdoors needs somewhere else outdoors to stroll to.
TEST(NavGraphBaker, RefusesAGraphWithFewerThanTwoOutdoorPoints) {
    const auto bake = [] {
        // The hall has a building, which leaves the yard as the single outdoor point.
        NavGraphData({{.DisplayName = "yard"}, {.DisplayName = "hall", .Position = {0, 0, 2}, .BuildingId = "hut"}},
                     {{0, 1}});
    };
    EXPECT_THAT(bake, testing::ThrowsMessage<InvalidDataError>(HasSubstr("at least two outdoor waypoints")));
}

TEST_F(Navigation, AWalkerIsFoundAlongItsSegmentAndCanTurnBackMidEdge) {
    CitizenPosition position(Town(), Person(0), Point("west"));
    // With a speed of 0 the walk is not started, so the walker is still at west for the next call.
    EXPECT_FALSE(position.StartMoving(NavGraph::FindPath(position, &Point("Trail2")), 0).Busy);
    EXPECT_EQ(Walk(position, "Trail2"), BusyTime::For(35));
    Advance(position, 12);
    EXPECT_LT(glm::distance(position.Position(), Vec3(2, 0, 0)), 1e-4f);

    position.StopMoving();
    EXPECT_EQ(position.CurrentNode(), &Point("square"));
    EXPECT_NEAR(position.DistanceFromCurrentNode(), 2, 1e-4);
    EXPECT_EQ(NavGraph::FindPath(position, &Point("Sawmill/Saw1")).NextNode, &Point("east"));

    // The walker stands between square and east, 2 from one and 8 from the other. Turning back is
    // planned as if it had set out from east and already covered 8 of the 10 units.
    const NavigationPath back = NavGraph::FindPath(position, &Point("Dwelling/Bed1"));
    EXPECT_EQ(back.StartNode, &Point("east"));
    EXPECT_EQ(back.EndNode, &Point("Dwelling/door"));
    EXPECT_NEAR(back.DistanceTraveledOnStart, 8, 1e-4);
    // The 8 units already covered cost no time: 2 back to the square and 14 on to the door make 16
    // ticks. The citizen counts as indoors on arrival at the door, not when the walk starts.
    EXPECT_EQ(Walk(position, "Dwelling/Bed1"), BusyTime::For(16));
    EXPECT_FALSE(Person(0).Has(CitizenStatus::Indoor));
    Advance(position, 16);
    EXPECT_TRUE(position.IsAt(&Point("Dwelling/door")));
    EXPECT_TRUE(Person(0).Has(CitizenStatus::Indoor));
}

// A walk that takes no tick starts no timer, and would leave the walker on its first edge for good.
TEST_F(Navigation, AWalkOfNoLengthArrivesAtOnce) {
    CitizenPosition position(Town(), Person(0), Point("square"));
    // No distances are given here, so the segment has no length although its end is another node.
    const NavigationPath none{&Point("square"), &Point("Dwelling/Bed1"), &Point("Dwelling/door"), &Point("east")};
    EXPECT_FALSE(position.StartMoving(none, CityTime::Minute).Busy);
    EXPECT_TRUE(position.IsAt(&Point("Dwelling/door")));
    EXPECT_FALSE(position.IsMoving());
    EXPECT_TRUE(Person(0).Has(CitizenStatus::Indoor));
}

TEST_F(Navigation, LayoutMistakesAreNamed) {
    // The city from SetUp goes first, since the layout it was built from is replaced below.
    _simulation.reset();
    const std::string layout = Assets().ReadBytes("Fixture/Layout");
    const struct {
        std::string_view Find, Replace, Error;
    } mistakes[] = {
        {R"(["west", "Infirmary"])", R"(["west", "Clinic"])", R"(streets: no waypoint is called "Clinic")"},
        {R"(["west", "Infirmary"])", "[]", R"(No way leads from "Infirmary")"},
        {R"("lane": [18, 0, -6])", R"("lane": [10, 0, 0])",
         R"("east" and "lane" are linked but lie at the same point)"},
        {R"("lane": [18)", R"("Train": [1, 0, 1], "lane": [18)", R"("Train" names two points)"},
        {"Sawmill#Saw3", "Sawmill#Saw1", "Sawmill: Fixture/Layout#Sawmill has no spot for Fixture/Sawmill#Saw3"},
        {R"("config": "Fixture/Lodge")", R"("config": "Fixture/Train")", "Fixture/Train is placed 2 times"},
    };
    // Each mistake is made in a fresh copy of the original text, so they do not add up. If a Find
    // text is no longer in the layout, replace throws std::out_of_range, so the table must follow
    // changes to the fixture.
    for (const auto& mistake : mistakes) {
        AddContent("Fixture/Layout.json",
                   std::string(layout).replace(layout.find(mistake.Find), mistake.Find.size(), mistake.Replace));
        EXPECT_THAT([] { FixtureCity().NavigationGraph(); },
                    testing::ThrowsMessage<InvalidDataError>(
                        testing::AllOf(testing::StartsWith("Fixture/Layout: "), HasSubstr(mistake.Error))));
    }
}

} // namespace
} // namespace ember::city
