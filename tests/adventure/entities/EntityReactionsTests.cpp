/*
 * Builds a map entity from a JSON template and runs the reactions authored on it. Each reaction is
 * a property found through the entity, and its ExecuteAsync returns a task, so the tests step time
 * or cancel and then read the task's status and the height of the scene object. The last test
 * reads map placements, which are data and need no scene.
 */
#include "adventure/entities/EntityReactions.h"

#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/MapEntity.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class EntityReactionsTest : public test::EngineTest {
protected:
    EntityReactionsTest() {
        // The scene object is described by component names as keys. Wall is a child with a
        // component of its own, which has to find the entity above it.
        AddContent("Entities/Ruin.json", R"({
            "MapEntity": {"guid": "ruin"},
            "DefaultEntityDestroyReactionComponent": {"delay": 0.5},
            "AnimatorEntityDestroyReactionComponent": {},
            "SimpleEntityCreateReactionComponent": {},
            "EntityFocusComponent": {"zoomOnCameraFocus": 12},
            "children": [{"name": "Wall", "EntityInteractionComponent": {}}]
        })");
        _entity = Assets().Load<Template>("Entities/Ruin").Instantiate<MapEntity>();
    }

    // The vertical scale of the entity's object: 1 while it stands, 0.1 once squashed.
    float Height() const { return _entity->AsWorldEntity().Owner().LocalScale().y; }

    Handle<MapEntity> _entity;
};

TEST_F(EntityReactionsTest, ATemplateAuthorsItsEntityAndReactions) {
    EXPECT_EQ(_entity->Guid(), "ruin");
    EXPECT_EQ(_entity->TryGetProperty<EntityFocusComponent>()->ZoomOnCameraFocus(), 12);
    // The template sets no offset, so this is the component's default.
    EXPECT_EQ(_entity->TryGetProperty<EntityFocusComponent>()->CameraOffsetOnFocus(), Vec3(-5, 0, 5));
    const auto wall = _entity->AsWorldEntity().Owner().Find("Wall")->GetComponent<EntityInteractionComponent>();
    // The cast gives the address of the entity's IWorldEntity part, which is what the component
    // holds.
    EXPECT_EQ(wall->Entity().Get(), static_cast<city::IWorldEntity*>(_entity.Get()));
}

TEST_F(EntityReactionsTest, TheDefaultDestructionWaitsThenSquashesAndACancelledOneEndsCancelled) {
    const auto reaction = _entity->TryGetProperty<DefaultEntityDestroyReactionComponent>();
    const auto destroyed = reaction->ExecuteAsync(_entity.Get(), {});
    // 0.4 seconds is short of the authored delay of 0.5, so the object must still have its full
    // height.
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Height(), 1);
    Await(destroyed);
    EXPECT_FLOAT_EQ(Height(), 0.1f);

    CancellationSource cancel;
    const auto stopped = reaction->ExecuteAsync(_entity.Get(), cancel.Token());
    // Cancelled while still in the delay. The task ends during this call, as no frame is stepped
    // before its status is read.
    cancel.Cancel();
    EXPECT_EQ(stopped.Status(), TaskStatus::Cancelled);
    // Anything that is not a map entity ends it at once.
    EXPECT_FALSE(reaction->ExecuteAsync(nullptr, {}).IsPending());
}

TEST_F(EntityReactionsTest, ACreatureWithoutAnAnimatorIsSquashedAtOnce) {
    const auto reaction = _entity->TryGetProperty<AnimatorEntityDestroyReactionComponent>();
    const auto destroyed = reaction->ExecuteAsync(_entity.Get(), {});
    Await(destroyed, 1);
    EXPECT_FLOAT_EQ(Height(), 0.1f);

    const auto created =
        _entity->TryGetProperty<SimpleEntityCreateReactionComponent>()->ExecuteAsync(_entity.Get(), {});
    // The simple creation has nothing to wait for: its task is finished on return, and a warning
    // naming the entity is its visible trace.
    EXPECT_FALSE(created.IsPending());
    EXPECT_THAT(_log.Warnings(), Contains(HasSubstr("Create: Ruin")));
}

TEST_F(EntityReactionsTest, PlacementsAreReadWithTheirOwnComponents) {
    AddContent("Maps/Test.json", R"({"$type": "MapEntitiesData", "data": [
        {"instanceId": 1380, "assetKey": "Entities/Ruin", "axialPosition": {"x": 3, "y": -2}, "restrictCells": [5, 6],
         "components": [{"$type": "TagsComponent", "tags": ["TAG_energy_3"]}, {"$type": "IsObstacle"}],
         "upgrades": [{"assetKey": "Entities/Bridge", "components": [{"$type": "IsDecor"}]}]}]})");
    const auto& data = Assets().Load<MapEntitiesData>("Maps/Test").Data();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].InstanceId, 1380);
    EXPECT_EQ(data[0].AxialPosition, (AxialPosition{3, -2}));
    EXPECT_THAT(data[0].RestrictCells, ElementsAre(5, 6));
    EXPECT_EQ(data[0].Components.size(), 2u);
    // The placement has two components of its own and its upgrade has one. Cloning for
    // "Entities/Bridge" gives one, so the upgrade's list replaces the placement's and is not added
    // to it.
    EXPECT_EQ(data[0].Clone("Entities/Bridge").Components.size(), 1u);
}

} // namespace
} // namespace ember::adventure
