/*
 * Checks what the saved state of an adventure keeps and forgets: the records of removed entities,
 * removals left pending for the next load, which changes ask for a save, and copies that share
 * nothing with their source. The first two tests work on a map that holds every kind of record for
 * two entities; the others build small states of their own.
 */
#include "adventure/AdventureState.h"

#include "adventure/EntityMapState.h"
#include "json/JsonHelper.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;

// A map on which entity 4 was authored and entity 500000 was made in play, both with every kind of record.
struct Recorded {
    Recorded() {
        EntityMapState added;
        added.InstanceId = 500000;
        added.RootInstanceId = 4;
        added.AssetKey = "bridge";
        map.AddAddedEntities(added);
        for (const int id : {4, 500000}) {
            map.GetBlockersState().GetItem(id)->Complete(2);
            map.GetResourceGeneratorsState().GetItem(id)->Start(1000);
            map.GetEntityProcessState().AddProcess({id, "Cache", "cache", 60});
            // Asking for the state is enough to make the record.
            map.GetEntityInteractionState(id);
        }
    }

    bool HasRecords(int id) {
        // True if any one record is left, so only a false answer speaks for all four kinds.
        return map.GetBlockersState().TryGetItem(id) || map.GetResourceGeneratorsState().TryGetItem(id) ||
               map.GetEntityProcessState().Processes().contains(id) || map.EntityInteractions().contains(id);
    }

    AdventureState map;
};

TEST(AdventureState, ARemovedEntityTakesItsRecordsWithItButItsSavedProcessStays) {
    Recorded recorded;
    recorded.map.AddRemovedEntities(4);
    EXPECT_FALSE(recorded.map.GetBlockersState().TryGetItem(4));
    EXPECT_FALSE(recorded.map.GetResourceGeneratorsState().TryGetItem(4));
    EXPECT_FALSE(recorded.map.EntityInteractions().contains(4));
    EXPECT_TRUE(recorded.map.GetEntityProcessState().Processes().contains(4));

    // An id made in play can be made again, and must not find the slots that its last entity had paid.
    recorded.map.RemoveAddedEntities(500000);
    // The process goes too this time, unlike that of the authored entity 4.
    EXPECT_FALSE(recorded.HasRecords(500000));
    EXPECT_TRUE(recorded.map.AddedEntities().empty());
    EXPECT_THAT(recorded.map.RemovedEntities(), ElementsAre(4));
}

TEST(AdventureState, PendingRemovalsKeepTheirRecordsUntilALoadAppliesThem) {
    Recorded recorded;
    const int pending[] = {500000, 4};
    recorded.map.AddPendingRemovedEntities(pending);
    EXPECT_TRUE(recorded.HasRecords(4));
    EXPECT_TRUE(recorded.HasRecords(500000));

    AdventureState loaded = JsonHelper::Deserialize<AdventureState>(JsonHelper::SerializeToString(recorded.map));
    EXPECT_THAT(loaded.PendingRemovedEntities(), ElementsAre(500000, 4));
    // The two part ways here: 500000 leaves the list of added entities, while 4 joins the removed
    // ones.
    loaded.ApplyPendingRemovedEntities();
    EXPECT_TRUE(loaded.PendingRemovedEntities().empty());
    EXPECT_TRUE(loaded.AddedEntities().empty());
    EXPECT_THAT(loaded.RemovedEntities(), ElementsAre(4));
    EXPECT_TRUE(loaded.GetBlockersState().TryGetItem(4) == nullptr);

    // Removed in play before any quit: nothing stays pending.
    recorded.map.AddRemovedEntities(4);
    // Removing 4 outright also takes it off the pending list.
    EXPECT_THAT(recorded.map.PendingRemovedEntities(), ElementsAre(500000));
}

TEST(AdventureState, OnlyRealChangesAskForASave) {
    BlockerState blocker;
    blocker.Complete(1);
    // The flag is static and shared by the state elements, so it is cleared after the preparation,
    // which would otherwise show in the check.
    AdventureStateElement::Reset();
    blocker.Complete(1);
    EXPECT_FALSE(AdventureStateElement::Dirty());

    BlockersState blockers;
    const auto first = blockers.GetItem(3);
    AdventureStateElement::Reset();
    EXPECT_EQ(blockers.GetItem(3), first);
    // Removing asks for no save by itself, whether or not the item was there.
    EXPECT_TRUE(blockers.Remove(3));
    EXPECT_FALSE(blockers.Remove(3));
    EXPECT_FALSE(AdventureStateElement::Dirty());

    EntityProcessState processes;
    AdventureStateElement::Reset();
    // Making the item asks for its save; adding it does not ask again.
    processes.AddProcess({7, "Tree", "tree", 60});
    EXPECT_TRUE(AdventureStateElement::Dirty());
    // A second process under key 7 is refused, though its last value differs.
    EXPECT_THROW(processes.AddProcess({7, "Tree", "tree", 90}), ArgumentError);
    EXPECT_EQ(std::any_cast<int>(processes.Processes().at(7).ObjectKey()), 7);
}

TEST(AdventureState, AnUpgradeCopyHasCellsOfItsOwn) {
    EntityMapState ruin;
    ruin.RestrictCells = {3, 4};
    EntityMapState bridge = ruin.Clone("bridge");
    // The copy now holds 3, 4 and 5. Were the cells shared, the ruin would show the 5 as well.
    bridge.RestrictCells.push_back(5);
    EXPECT_THAT(ruin.RestrictCells, ElementsAre(3, 4));
    EXPECT_EQ(JsonHelper::SerializeToStringNoFormatting(EntityInteractionState()), "{}");
}

} // namespace
} // namespace ember::adventure
