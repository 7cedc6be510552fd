/*
 * Tests the adventure map's two layers of fog, the navigation areas that decide which fog opens,
 * and the textures and masks of the fog view. Start loads a small land, normally walls off its
 * third column and starts the map, which opens the low fog of the city's area. Later unlocks are
 * announced by UpdateMap, high fog before low, and the saved state records them so that a new map
 * can begin from them. The fog view loses a fully opened zone at once, but its mask catches up
 * over several drawn frames through UpdateGlobalMask.
 */
#include "adventure/map/AdventureMap.h"

#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureState.h"
#include "adventure/map/AdventureFogView.h"
#include "engine/FrameTime.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/render/CommandBuffer.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <limits>

namespace ember::adventure {
namespace {

// Zones 1 | 2 | 3 from left to right; the column x = 2, in zone 2, is taken, so the city's area is x 0 to 1.
constexpr std::string_view Land = R"(size 6 3
origin -4 0 -3
safe 0 0 4 0
high 1 = 1 2
high 2 = 3
ground . 0
ground ^ 1
land
......
....^.
......
zones
112233
112233
112233
)";

// Both kinds of event go into one list, marked H and L, so that a test can check the order between
// them as well as the zones.
struct Heard final : ISubscriber<UnlockHighFogZones, UnlockLowFogZones> {
    Heard() { GlobalEventManager::Subscribe(*this); }
    ~Heard() override { GlobalEventManager::Unsubscribe(*this); }
    void OnEvent(const UnlockHighFogZones& event) override { Events.push_back({'H', event.ZonesId}); }
    void OnEvent(const UnlockLowFogZones& event) override { Events.push_back({'L', event.ZonesId}); }
    std::vector<std::pair<char, std::vector<uint8_t>>> Events;
};

using Events = std::vector<std::pair<char, std::vector<uint8_t>>>;

class Map : public ember::test::EngineTest {
protected:
    // The map is instantiated only in Start, so a test can replace "Land.map" before calling it.
    Map() {
        AddContent("Land.map", Land);
        AddContent("Fog.json", R"({"$type": "FogOfWarSettings", "transitionDuration": 2, "blur": false})");
        AddContent("FogView.json", R"({"AdventureFogView": {"settings": "Fog"}})");
        AddContent("Map.json", R"({"AdventureMap": {"grid": "Land", "fogViewTemplate": "FogView"}})");
    }

    // The wall goes up after Initialize and before StartMap, so the first areas are worked out
    // with column 2 closed. Without it the land to the right would join the city's area and its
    // fog would open too.
    AdventureMap& Start(bool wall = true) {
        _map = Assets().Load<Template>("Map").Instantiate<AdventureMap>();
        _map->Initialize(*_fixture.context);
        if (wall)
            for (int y = 0; y < 3; ++y)
                _map->Grid().GetCell(2, y)->SetIsMovementRestricted(true);
        _map->StartMap();
        return *_map;
    }

    ContextFixture _fixture;
    AdventureState& _state = _fixture.state;
    Handle<AdventureMap> _map;
    Heard _heard;
};

TEST_F(Map, OpensTheCityAreasFogAtTheFirstStep) {
    AdventureMap& map = Start();
    EXPECT_EQ(_heard.Events, (Events{{'L', {1}}})) << "the build runs one fog step";
    EXPECT_THAT(_state.UnlockedFogZones(), testing::ElementsAre(1));
    // A zone counts as unlocked only when the high fog over it is lifted too; zone 1 lies under
    // high fog 1.
    EXPECT_FALSE(map.IsLowFogUnlocked(1)) << "its high fog is still there";
    EXPECT_TRUE(map.Grid().GetCell(0, 0)->HighFog());
    EXPECT_FALSE(map.EditorGrid()->GetCell(0, 0)->HighFog()) << "play never touches the authored grid";
    map.UpdateMap();
    EXPECT_EQ(_heard.Events.size(), 1u);
}

TEST_F(Map, LiftsHighFogBeforeItUnlocksLowFog) {
    AdventureMap& map = Start();
    _heard.Events.clear();
    // Zone 2 is listed twice but announced once, and the land has no high fog 9, so that call
    // leaves no trace. The low fog is asked for first, yet the high event comes out first.
    const uint8_t low[] = {2, 2, 3};
    map.UnlockLowFog(low, 0);
    map.UnlockHighFog(1, 0);
    map.UnlockHighFog(9, 0);
    // Cell (3, 0) is in zone 2, under high fog 1, and (4, 0) is in zone 3, under high fog 2. The
    // grid changes at the call itself, before UpdateMap announces it.
    EXPECT_FALSE(map.Grid().GetCell(3, 0)->HighFog());
    EXPECT_TRUE(map.Grid().GetCell(4, 0)->HighFog());
    EXPECT_THAT(_state.UnlockedHighFog(), testing::ElementsAre(1)) << "saved at once";
    map.UpdateMap();
    EXPECT_EQ(_heard.Events, (Events{{'H', {1}}, {'L', {2, 3}}}));
    EXPECT_TRUE(map.IsLowFogUnlocked(2));
    EXPECT_FALSE(map.IsLowFogUnlocked(3));
    EXPECT_TRUE(map.IsHighFogUnlocked(1));
    map.UnlockHighFog(1, 0);
    map.UpdateMap();
    EXPECT_EQ(_heard.Events.size(), 2u) << "lifted once";
}

TEST_F(Map, ReportsWhatWasSavedAgainAfterARestart) {
    _state.AddUnlockedHighFog(2);
    const uint8_t saved[] = {3};
    _state.AddUnlockedFogZones(saved);
    AdventureMap& map = Start();
    // The saved zone 3 comes first and the city's zone 1 is added to it. The saved high fog is
    // taken off the grid without an event of its own.
    EXPECT_EQ(_heard.Events, (Events{{'L', {3, 1}}}));
    EXPECT_THAT(_state.UnlockedFogZones(), testing::ElementsAre(3, 1));
    EXPECT_TRUE(map.IsLowFogUnlocked(3));
    EXPECT_FALSE(map.Grid().GetCell(5, 0)->HighFog());
}

TEST_F(Map, FreeingTheWallOpensTheFogBehindItOnlyForAReachableEntity) {
    for (const bool reachable : {true, false}) {
        _heard.Events.clear();
        AdventureMap& map = Start();
        _heard.Events.clear();
        map.RemoveCellFlags(*map.Grid().GetCell(2, 1), GridCellFlags::MovementRestricted, reachable);
        EXPECT_EQ(map.Navigation().TryGetNavigationArea(5, 0), map.Navigation().TryGetNavigationArea(0, 0))
            << "the graph learns of it either way";
        map.UpdateMap();
        EXPECT_EQ(_heard.Events, (reachable ? Events{{'L', {3, 2}}} : Events{})) << reachable;
        _map->Owner().Destroy();
    }
}

// A region cut in two while the game runs opens only the fog of the part that the freed way reaches; the part cut off
// opens its own once it is reached in turn.
TEST_F(Map, ARegionCutInTwoOpensOnlyTheFogOfThePartThatIsReached) {
    AdventureMap& map = Start();
    // Closing column 4 splits the land right of the wall into column 3, in zone 2, and column 5,
    // in zone 3.
    for (int y = 0; y < 3; ++y)
        map.AddCellFlags(*map.Grid().GetCell(4, y), GridCellFlags::MovementRestricted, true);
    map.UpdateMap();
    _heard.Events.clear();

    map.RemoveCellFlags(*map.Grid().GetCell(2, 1), GridCellFlags::MovementRestricted, true);
    map.UpdateMap();
    EXPECT_EQ(_heard.Events, (Events{{'L', {2}}})) << "zone 3, beyond the new cut, is not reached yet";

    _heard.Events.clear();
    map.RemoveCellFlags(*map.Grid().GetCell(4, 1), GridCellFlags::MovementRestricted, true);
    map.UpdateMap();
    EXPECT_EQ(_heard.Events, (Events{{'L', {3}}}));
}

TEST_F(Map, RefusesToStartWithoutAFreeSafeCell) {
    // This moves the safe cell into column 2, which Start then walls off.
    AddContent("Land.map", std::string(Land).replace(Land.find("safe 0 0"), 8, "safe 2 0"));
    EXPECT_THROW(Start(), InvalidDataError);
}

TEST_F(Map, FindsTheCentreOfAZoneAndGivesNewIds) {
    AdventureMap& map = Start();
    // Zone 3 covers x 4 to 5 and y 0 to 2; its middle, (4.5, 1), is rounded down to (4, 1).
    EXPECT_EQ(map.GetLowFogZoneCenter(3), (AxialPosition{4, 1}));
    EXPECT_EQ(map.GetLowFogZoneCenter(9), (AxialPosition{3, 1})) << "no cells: the middle of the map";
    // The maximum of 120 lies below the range for new ids, so counting begins at the bottom of
    // that range, 500000, and not at 121.
    map.SetMaxInstanceId(120);
    EXPECT_EQ(map.GetNewEntityInstanceId(), 500000);
    EXPECT_EQ(map.GetNewEntityInstanceId(), 500001);
    // A saved id at the top of the range: the lowest free one rather than one past the top.
    map.SetMaxInstanceId(std::numeric_limits<int>::max());
    EXPECT_EQ(map.GetNewEntityInstanceId(), 500000);
}

TEST_F(Map, TheFogViewGivesEachFoggedZoneATexelACell) {
    AdventureMap& map = Start();
    AdventureFogView& fog = *map.FogView();
    ASSERT_EQ(fog.FogZones().size(), 3u);
    // Zone 3 covers x 4 to 5 and every row, and so reaches three cells past the map's right, top and bottom edges.
    const AdventureFogView::FogZone& zone = fog.FogZones().at(3);
    EXPECT_EQ(zone.BoundsMin, Vec2Int(4, -3));
    EXPECT_EQ(zone.BoundsMax, Vec2Int(9, 6));
    EXPECT_EQ(zone.State, AdventureFogView::FogState::High);
    ASSERT_EQ(zone.Texture->Width(), 5);
    ASSERT_EQ(zone.Texture->Height(), 9);
    // Four bytes make a texel and green is the second. Texture row 4 is map row 1, because the
    // zone's bounds begin at y = -3.
    const auto green = [&](int x, int y) { return zone.Texture->Pixels()[size_t(x + y * 5) * 4 + 1]; };
    EXPECT_EQ(green(0, 4), 255) << "the raised cell (4, 1) is at the top of the heights";
    EXPECT_EQ(green(1, 4), 0);
    // A margin of 3 on every side gives 6 + 6 = 12 by 3 + 6 = 9, and moves the corner from (-4,
    // -3) to (-7, -6).
    EXPECT_EQ(fog.MaskSize(), Vec2Int(12, 9)) << "the zones fill the margin past the map's edges";
    EXPECT_EQ(fog.GlobalFogMaskBounds(), Vec4(-7, -6, 12, 9));
    EXPECT_EQ(fog.GlobalFogHeightBounds(), Vec2(0, 1));
    // Zone 2 begins at x = 2, which is texel 2 + 3 = 5; it touches the bottom edge, so its rows
    // begin at 0.
    EXPECT_EQ(Vec3(fog.FogZones().at(2).Matrix[3]), Vec3(5, 0, 0)) << "drawn from texel (5, 0)";
}

TEST_F(Map, AZoneInsideTheMapIsPaddedByThreeClearCells) {
    std::string inner(Land);
    inner.replace(inner.rfind("112233\n112233\n112233"), 20, "......\n..22..\n......");
    AddContent("Land.map", inner);
    AdventureFogView& fog = *Start(false).FogView();
    ASSERT_EQ(fog.FogZones().size(), 1u);
    const AdventureFogView::FogZone& zone = fog.FogZones().at(2);
    EXPECT_EQ(zone.BoundsMin, Vec2Int(2, 1));
    EXPECT_EQ(zone.Texture->Width(), 2);
    // The one zone covers two cells by one, so the mask is 2 + 6 = 8 by 1 + 6 = 7 and the zone is
    // drawn from texel (3, 3).
    EXPECT_EQ(fog.MaskSize(), Vec2Int(8, 7));
    EXPECT_EQ(Vec3(zone.Matrix[3]), Vec3(3, 3, 0));
}

TEST_F(Map, TheFogOfFlatOrClearLandIsSound) {
    AddContent("Land.map", std::string(Land).replace(Land.find("....^."), 6, "......"));
    AdventureMap& flat = Start();
    EXPECT_EQ(flat.FogView()->GlobalFogHeightBounds(), Vec2(0, 0));
    EXPECT_EQ(flat.FogView()->FogZones().at(3).Texture->Pixels()[1], 0) << "no division by a range of 0";
    flat.Owner().Destroy();

    std::string clear(Land);
    clear.replace(clear.find("zones\n"), std::string::npos, "");
    AddContent("Land.map", clear);
    AdventureMap& map = Start();
    EXPECT_TRUE(map.FogView()->FogZones().empty());
    // With no zones the mask still has one texel instead of a size of 0.
    EXPECT_EQ(map.FogView()->MaskSize(), Vec2Int(1, 1));
}

TEST_F(Map, AnUnlockedZoneFadesOverTheTransitionAfterItsDelay) {
    AdventureMap& map = Start();
    AdventureFogView& fog = *map.FogView();
    const rendering::FogMaskTools tools;
    CommandBuffer cmd;
    EXPECT_TRUE(fog.UpdateGlobalMask(cmd, tools)) << "the first drawing";
    EXPECT_FALSE(fog.UpdateGlobalMask(cmd, tools)) << "nothing changed";

    const uint8_t low[] = {3};
    map.UnlockLowFog(low, 0);
    // High fog 2 covers zone 3, so its delay of 1.5 seconds holds back the fade even though the
    // low fog is unlocked with no delay.
    map.UnlockHighFog(2, 1.5f);
    map.UpdateMap();
    EXPECT_FALSE(fog.FogZones().contains(3)) << "both open in one frame: from high fog to none at once";
    EXPECT_EQ(fog.FogZones().size(), 2u);
    // A frame is drawn after each step, as the fog-of-war pass does.
    const double start = Time().Now();
    // UpdateGlobalMask returns false once nothing is left to draw, which ends the loop; the limit
    // of 10 seconds stops a fade that never ends.
    while (fog.UpdateGlobalMask(cmd, tools) && Time().Now() - start < 10)
        Step();
    EXPECT_NEAR(Time().Now() - start, 1.5 + 2, 0.1) << "the delay, then the transition";
}

TEST_F(Map, TheFogsCoverageKeepsAnUnlockedZoneUntilItHasFaded) {
    AdventureMap& map = Start();
    AdventureFogView& fog = *map.FogView();
    const rendering::FogMaskTools tools;
    CommandBuffer cmd;
    fog.UpdateGlobalMask(cmd, tools);
    ASSERT_NE(fog.Coverage(), nullptr);
    ASSERT_EQ(fog.Coverage()->Size, fog.MaskSize());
    // The mask starts three cells left of and below the map.
    const auto band = [&](int x, int y) { return fog.Coverage()->Texels[size_t(x + 3 + (y + 3) * 12)]; };
    // Cell (5, 1) is texel 8 + 4 * 12 = 56, and (8, -3) is texel 11, the last of the first row.
    EXPECT_EQ(band(5, 1), rendering::FogCoverage::Deep);
    EXPECT_EQ(band(8, -3), rendering::FogCoverage::Deep) << "the margin past the map's corner";

    const uint8_t low[] = {3};
    map.UnlockLowFog(low, 0);
    map.UnlockHighFog(2, 0);
    map.UpdateMap();
    const uint64_t revision = fog.Coverage()->Revision;
    fog.UpdateGlobalMask(cmd, tools);
    EXPECT_EQ(band(5, 1), rendering::FogCoverage::High) << "while the old mask fades out, not at its full density";
    EXPECT_EQ(band(0, 1), rendering::FogCoverage::Deep) << "deep in both masks";
    const double start = Time().Now();
    while (fog.UpdateGlobalMask(cmd, tools) && Time().Now() - start < 10)
        Step();
    EXPECT_EQ(band(5, 1), rendering::FogCoverage::Clear);
    EXPECT_EQ(band(0, 1), rendering::FogCoverage::Deep);
    EXPECT_GT(fog.Coverage()->Revision, revision);
}

} // namespace
} // namespace ember::adventure
