/*
 * Checks how an EntityMapState picks components when cloned for an upgrade, and when its root id
 * reaches the saved JSON: not from a state written on its own, but once AdventureState holds it
 * among its added entities.
 */
#include "adventure/EntityMapState.h"

#include "adventure/AdventureState.h"
#include "json/JsonHelper.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

TEST(EntityMapState, AnUpgradeTakesTheComponentsMeantForIt) {
    EntityMapState ruin;
    ruin.Components = {std::make_shared<ISerializableComponent>()};
    ruin.Upgrades = {{"bridge", {std::make_shared<ISerializableComponent>()}}};

    // The lists hold shared pointers, so equality means the same component objects, not
    // lookalikes.
    EXPECT_EQ(ruin.Clone("bridge").Components, ruin.Upgrades[0].Components);
    EXPECT_TRUE(ruin.Clone("tower").Components.empty());
}

TEST(EntityMapState, ItsRootIsSavedOnlyAmongTheAddedEntities) {
    EntityMapState bridge;
    bridge.InstanceId = 9;
    bridge.RootInstanceId = 4;
    EXPECT_THAT(JsonHelper::SerializeToString(bridge), testing::Not(testing::HasSubstr("RootInstanceId")));

    AdventureState map;
    bridge.AssetKey = "bridge";
    map.AddAddedEntities(bridge);
    EXPECT_EQ(map.AddedEntities().at(9).RootInstanceId, 4);
    // Saved games name it so.
    EXPECT_EQ(JsonHelper::SerializeToStringNoFormatting(map.AddedEntities().at(9)),
              R"({"InstanceId":9,"RootInstanceId":4,"AssetKey":"bridge"})");
    // Id 9 is taken, so a second add throws.
    EXPECT_THROW(map.AddAddedEntities(bridge), ArgumentError);
}

} // namespace
} // namespace ember::adventure
