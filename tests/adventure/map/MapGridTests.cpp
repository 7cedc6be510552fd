/*
 * Checks the grid of cells and the text format that fills it, mostly against one small map of 4 by
 * 3 cells. ParseTextMap turns the text into a TextMap, Assign hands that to a MapGrid, and
 * Initialize then gives the cells their index and base cost. Faults in the text itself throw from
 * the parser with a line number, while faults in a well-formed map are listed by FindMapMistakes.
 */
#include "adventure/map/grid/MapGrid.h"
#include "adventure/map/grid/TextMap.h"

#include "base/Error.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

// Grid rows are written far edge first.
constexpr std::string_view Small = R"(# a test map
size 4 3
origin 10 0 20
city 12.5 0 21.5 radius 3 far 2
safe 1 1
high 1 = 1 2
ground . 0
ground ^ 0.5
void ~
entity A 1380 Fixture/Wreck tags TAG_start_metal lifts 1
entity P each 1000 Fixture/Pine
land
~^.P
.AA.
P..~
zones
.112
....
.2..
)";

TEST(MapGrid, ANewGridHasTheDefaults) {
    const MapGrid grid;
    EXPECT_EQ(grid.SizeX(), 10);
    EXPECT_EQ(grid.SizeY(), 10);
    EXPECT_EQ(grid.CityRadius(), 10);
    EXPECT_EQ(grid.CityFarRadius(), 50);
}

TEST(MapGrid, ConvertsBetweenCellsAndTheWorld) {
    MapGrid grid;
    grid.Assign(ParseTextMap(Small));
    grid.Initialize();
    // Relative to the origin (10, 0, 20) this point is at -0.01 on both axes; truncation would put
    // it in cell (0, 0).
    EXPECT_EQ(grid.ToAxialPosition({9.99f, 0, 19.99f}), (AxialPosition{-1, -1})) << "a floor, not a truncation";
    EXPECT_EQ(grid.ToAxialPosition({11.5f, 3, 22.2f}), (AxialPosition{1, 2}));
    // With true the result is the cell's centre, 10 + 1 + 0.5 and 20 + 2 + 0.5; with false it is
    // the corner. The height is the cell's own offset of 0.5.
    EXPECT_EQ(grid.ToWorldPosition(1, 2, true), Vec3(11.5f, 0.5f, 22.5f));
    EXPECT_EQ(grid.ToWorldPosition(1, 2, false), Vec3(11, 0.5f, 22));
    EXPECT_EQ(grid.ToWorldPosition(7, 2, true), Vec3(17.5f, 0, 22.5f)) << "outside the grid the height is 0";
    EXPECT_EQ(grid.ToGridPosition({11.7f, 9, 22.1f}, true), Vec3(11.5f, 0.5f, 22.5f));
    // Its index would be 4 + 0 * 4 = 4, which is cell (0, 1), so x has to be checked before the
    // index is formed.
    EXPECT_EQ(grid.GetCell(4, 0), nullptr) << "x = SizeX is outside, though its index is another cell's";
    EXPECT_EQ(grid.GetCell(-1, 1), nullptr);
    EXPECT_EQ(grid.GetCell(6), grid.GetCell(2, 1));
    EXPECT_EQ(grid.GetCellAt({13.2f, 0, 22.9f}), grid.GetCell(3, 2));
    // The city stands at the centre of cell (2, 1); the far radius is 2, its rim included.
    EXPECT_TRUE(grid.InCity(*grid.GetCell(0, 1)));
    // Measured from cell centres: (0, 1) is exactly 2 from the city, (0, 0) is the root of 5,
    // about 2.24.
    EXPECT_FALSE(grid.InCity(*grid.GetCell(0, 0)));
}

TEST(MapGrid, InitializeGivesEachCellItsPlaceAndBaseCost) {
    MapGrid grid;
    grid.Assign(ParseTextMap(Small));
    grid.Initialize();
    const GridCell& ground = *grid.GetCell(2, 2);
    EXPECT_EQ(ground.Cost(), 0);
    // The index is x + y * width, here 2 + 2 * 4.
    EXPECT_EQ(ground.Index(), 10);
    EXPECT_EQ(GridUtils::ToAxialPosition(ground), (AxialPosition{2, 2}));
    EXPECT_EQ(grid.GetCell(0, 2)->Cost(), -1) << "no ground";
}

TEST(MapGrid, SetSizeKeepsTheCellsThatStillFit) {
    MapGrid grid;
    grid.Assign(ParseTextMap(Small));
    grid.GetCell(1, 2)->SetFogZoneId(9);
    // Cells are kept by position, not by index: (1, 2) moves from index 9 in a width of 4 to index
    // 5 in a width of 2.
    grid.SetSize(2, 4);
    EXPECT_EQ(grid.GetCell(1, 2)->FogZoneId(), 9);
    EXPECT_EQ(grid.GetCell(1, 3), nullptr) << "a new row has empty slots";
    // Initialize fills the empty slots with cells that have no ground, so from here on GetCell
    // gives no null inside the grid.
    grid.Initialize();
    EXPECT_FALSE(grid.GetCell(1, 3)->IsGround());
    EXPECT_EQ(grid.GetCell(1, 3)->Index(), 7);
}

TEST(GridCell, EachSetterChangesItsOwnBits) {
    GridCell cell;
    cell.SetFogZoneId(200);
    cell.SetIsGround(true);
    cell.SetHighFog(true);
    cell.SetIsMovementRestricted(true);
    cell.SetHighFog(false);
    // The fog zone fills the top byte, 200 being 0xC8. The low bits left are 1 for taken and 2 for
    // ground; high fog was set and cleared again without touching its neighbours.
    EXPECT_EQ(uint32_t(cell.Flags), 0xC8000003u);
    EXPECT_FALSE(GridCellUtils::IsReachable(cell));
    cell.SetIsMovementRestricted(false);
    EXPECT_TRUE(GridCellUtils::IsReachable(cell));
    cell.SetFogZoneId(1);
    // A new zone replaces the old one: merging the bits of 1 into 200 would leave 0xC9 in the top
    // byte.
    EXPECT_EQ(uint32_t(cell.Flags), 0x01000002u);
}

TEST(AxialPosition, IsAPlainColumnAndRow) {
    EXPECT_EQ((AxialPosition{2, 5} - AxialPosition{1, 1}), (AxialPosition{1, 4}));
    EXPECT_EQ((AxialPosition{1, 2} * 3), (AxialPosition{3, 6}));
    // Distance is counted in steps along the axes, 2 + 3, not as a straight line.
    EXPECT_EQ((AxialPosition{0, 0}.GetDistance({-2, 3})), 5);
    // The order is part of the result: lower x, lower y, higher x, higher y.
    EXPECT_EQ((AxialPosition{4, 4}.GetAxialPositionsAroundCross()),
              (std::array<AxialPosition, 4>{{{3, 4}, {4, 3}, {5, 4}, {4, 5}}}));
    EXPECT_EQ((AxialPosition{3, -1}.ToString()), "(3, -1)");
}

TEST(TextMap, ReadsTheHeaderLandZonesAndLegend) {
    const TextMap map = ParseTextMap(Small);
    EXPECT_EQ(map.Origin, Vec3(10, 0, 20));
    EXPECT_EQ(map.CityRadius, 3);
    EXPECT_EQ(map.SafeAreaPositions, (std::vector<AxialPosition>{{1, 1}}));
    EXPECT_EQ(map.HighFog.at(1).FogZoneIds, (std::vector<uint8_t>{1, 2}));
    // The land's top row is y 2, so cell (0, 2) is the first glyph of the drawing.
    const auto cell = [&](int x, int y) { return map.Cells[size_t(x + y * 4)]; };
    EXPECT_FALSE(cell(0, 2).IsGround());
    EXPECT_EQ(cell(1, 2).Offset, 0.5f);
    EXPECT_EQ(cell(2, 2).FogZoneId(), 1);
    EXPECT_EQ(cell(3, 2).FogZoneId(), 2);
    EXPECT_EQ(cell(1, 0).FogZoneId(), 2);

    ASSERT_EQ(map.Entities.size(), 3u);
    const TextMapEntity& wreck = map.Entities[0];
    EXPECT_EQ(wreck.InstanceId, 1380);
    EXPECT_EQ(wreck.Template, "Fixture/Wreck");
    EXPECT_EQ(wreck.Tags, std::vector<std::string>{"TAG_start_metal"});
    EXPECT_EQ(wreck.Position, (AxialPosition{1, 1}));
    // Without "each" the two A glyphs make one entity, anchored at (1, 1) and covering 1 + 4 = 5
    // and 2 + 4 = 6.
    EXPECT_EQ(wreck.RestrictCells, (std::vector<int>{5, 6}));
    EXPECT_EQ(wreck.Offset, Vec3(0.5f, 0, 0)) << "it stands in the middle of its two cells";
    EXPECT_EQ(wreck.LiftsHighFog, 1);
    EXPECT_TRUE(cell(1, 1).IsGround());
    // One pine on each of its cells, its id the base plus the cell's index.
    EXPECT_EQ(map.Entities[1].InstanceId, 1000);
    // The second pine stands on (3, 2), index 3 + 2 * 4 = 11, hence 1000 + 11.
    EXPECT_EQ(map.Entities[2].InstanceId, 1011);
    EXPECT_EQ(map.Entities[2].RestrictCells, std::vector<int>{11});
    EXPECT_EQ(map.Entities[2].Offset, Vec3(0)) << "one cell: its centre";
    MapGrid grid;
    grid.Assign(map);
    EXPECT_EQ(grid.Placements().size(), 3u);
    EXPECT_TRUE(FindMapMistakes(grid).empty());
}

TEST(TextMap, NamesTheLineOfAMistake) {
    const auto error = [](std::string from, std::string to) {
        std::string text(Small);
        text.replace(text.find(from), from.size(), to);
        try {
            ParseTextMap(text);
        } catch (const InvalidDataError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(error("~^.P\n", "~^.\n"), "line 13: a row of the land has 3 glyphs, not 4");
    EXPECT_EQ(error("~^.P\n", "~^.Q\n"), "line 13: glyph 'Q' is not in the legend");
    EXPECT_EQ(error(".112", ".1-2"), "line 17: '-' is no fog zone");
    EXPECT_EQ(error("high 1 = 1 2", "high 1 1 2"), "line 6: write a high-fog zone as \"high 1 = 1 2\"");
    EXPECT_EQ(error("ground ^ 0.5", "ground . 0.5"), "line 8: glyph '.' is given twice");
    EXPECT_EQ(error(".2..\n", ""), "line 19: a row of the zones has 0 glyphs, not 4");
    // Checked before the sum: one on each cell takes the id plus the cell's index.
    EXPECT_EQ(error("each 1000", "each 2147483637"), "line 11: the id of entity 'P', 2147483637, goes past 2147483647 "
                                                     "on its cell 11");
}

// Each trap that the checker refuses, shown by the one change to a sound map that makes it.
TEST(TextMap, FindsTheFogAndIdTraps) {
    // Mistakes lists the whole expected answer in order, since one change can cause two: lifting
    // zone 3 names a fog that is not there and also leaves zone 1 without anything to lift it.
    struct Trap {
        std::string From, To;
        std::vector<std::string> Mistakes;
    };
    const Trap traps[] = {
        {"high 1 = 1 2", "high 1 = 1", {"low-fog zone 2 lies under no high-fog zone, so it never clears"}},
        {" lifts 1", "", {"nothing lifts the high fog over the first zone, 1"}},
        {"entity A 1380", "entity A 500000", {"line 10: instance id 500000 is outside 1 to 499999"}},
        {"entity A 1380", "entity A 0", {"line 10: instance id 0 is outside 1 to 499999"}},
        {"each 1000", "each 499990", {"line 11: instance id 500001 is outside 1 to 499999"}},
        {"entity A 1380", "entity A 1011", {"line 11: instance id 1011 is used twice"}},
        {"lifts 1",
         "lifts 3",
         {"line 10: there is no high-fog zone 3 to lift", "nothing lifts the high fog over the first zone, 1"}},
        {"safe 1 1", "safe 0 2", {"safe cell (0, 2) is no ground of the map"}},
    };
    // These maps all parse; the trap only shows in the check afterwards. With "each 499990" the
    // pine on cell 0 is still in range and only the one on cell 11 reaches 500001, so a single
    // mistake is reported.
    for (const Trap& trap : traps) {
        std::string text(Small);
        text.replace(text.find(trap.From), trap.From.size(), trap.To);
        MapGrid grid;
        grid.Assign(ParseTextMap(text));
        EXPECT_EQ(FindMapMistakes(grid), trap.Mistakes) << trap.To;
    }
}

} // namespace
} // namespace ember::adventure
