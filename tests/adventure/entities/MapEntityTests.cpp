/*
 * Tests what a map entity makes of its configuration, its saved state and the components beside it
 * on its scene object. The fixture registers a small cache configuration and creates an object
 * whose entity is not yet initialised. A test then adds the reaction or particle children it needs
 * and calls Initialize, since a visibility reaction added afterwards is not picked up. Calls go
 * through the entity, while most results are read back from the scene object's scale, rotation and
 * active flag.
 */
#include "adventure/entities/MapEntity.h"

#include "adventure/AdventureContextFixture.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/EntityPivot.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/entities/EntityUtils.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;

class MapEntityTest : public test::EngineTest {
protected:
    MapEntityTest() {
        AddContent("Entities/Cache.json", R"({"$type": "EntityConfig", "tags": ["TAG_cache"], "components": [
            {"$type": "LocalizationKey", "id": "cache"}, {"$type": "InteractionReward"}]})");
        _fixture.context->SetEntityConfigRepository(&_repository);
        _object = SceneObject::Create("Cache");
        _entity = _object->AddComponent<MapEntity>();
    }

    void Initialize(EntityMapState state = {}) {
        _entity->Initialize(*_fixture.context, Await(_repository.LoadConfigAsync("Entities/Cache")), state);
    }

    static std::shared_ptr<ISerializableComponent> Key(std::string id) {
        auto key = std::make_shared<LocalizationKey>();
        key->Id = std::move(id);
        return key;
    }

    ContextFixture _fixture;
    EntityConfigRepository _repository;
    Handle<SceneObject> _object;
    Handle<MapEntity> _entity;
};

TEST_F(MapEntityTest, ItsOwnComponentsWinAndItsTagsJoinInOrder) {
    EntityMapState state;
    auto tags = std::make_shared<TagsComponent>();
    tags->Tags = {"TAG_placed"};
    // Two keys of one type are given on purpose: the later one must beat both the earlier one and
    // the configuration's "cache".
    state.Components = {Key("first"), tags, Key("second")};
    Initialize(state);

    EXPECT_EQ(_entity->GetComponent<LocalizationKey>().Id, "second");
    EXPECT_TRUE(_entity->HasComponent<InteractionReward>());
    EXPECT_EQ(_entity->TryGetComponent<IsDecor>(), nullptr);
    EXPECT_THAT(_entity->Tags(), ElementsAre("TAG_placed", "TAG_cache"));
    EXPECT_THAT(_entity->GetComponent<TagsComponent>().Tags, ElementsAre("TAG_placed", "TAG_cache"));
    // The two keys count as one, which with the tags makes 2. The configuration's reward can be
    // found through the entity but is not counted here.
    EXPECT_EQ(_entity->Components().size(), 2u);
    EXPECT_EQ(_entity->Cost(), EntityUtils::DefaultRewardCost);

    // A second initialisation changes nothing; a release lets the configuration and tags go.
    Initialize();
    // Had the empty state been taken, the key would now read "cache".
    EXPECT_EQ(_entity->GetComponent<LocalizationKey>().Id, "second");
    _entity->Release();
    EXPECT_TRUE(_entity->Tags().empty());
    EXPECT_EQ(_entity->RuntimeConfig(), nullptr);
    // The state is kept as it was given, with both keys, and it outlives the release.
    EXPECT_EQ(_entity->DefaultState().Components.size(), 3u);
}

// Its initialisation binds it to its adventure and wraps each authored pivot, in order; a release lets the adventure
// go and keeps the pivots.
TEST_F(MapEntityTest, ItsPivotsAreWrappedAndItKnowsItsAdventureUntilReleased) {
    AddContent("Views/Marked.json", R"({"MapEntity": {"pivots": [
        {"pivotType": "Top", "rootTransform": ".", "offset": [0, 2, 0]},
        {"pivotType": "Middle", "rootTransform": ".", "offset": [0, 1, 0]}]}})");
    const Handle<MapEntity> marked = Assets().Load<Template>("Views/Marked").Instantiate<MapEntity>();
    marked->SetWorldPosition({3, 0, 1});
    // Picks out only the pivots that are EntityPivot wrappers, so an empty result before
    // Initialize means that none is wrapped yet, not that none was authored.
    const auto wrapped = [&] {
        std::vector<city::PivotType> types;
        for (const auto& pivot : marked->Pivots())
            if (dynamic_cast<const EntityPivot*>(pivot.get()))
                types.push_back(pivot->GetPivotType());
        return types;
    };
    EXPECT_EQ(marked->Context(), nullptr);
    EXPECT_THAT(wrapped(), testing::IsEmpty());

    marked->Initialize(*_fixture.context, Await(_repository.LoadConfigAsync("Entities/Cache")), {});
    EXPECT_EQ(marked->Context(), &*_fixture.context);
    EXPECT_THAT(wrapped(), ElementsAre(city::PivotType::Top, city::PivotType::Middle));
    // The entity stands at (3, 0, 1) and the authored offset is (0, 2, 0), which gives (3, 2, 1).
    EXPECT_EQ(EntityUtils::GetPivot(*marked, city::PivotType::Top)->WorldPosition(), Vec3(3, 2, 1));

    marked->Release();
    EXPECT_EQ(marked->Context(), nullptr);
    EXPECT_THAT(wrapped(), ElementsAre(city::PivotType::Top, city::PivotType::Middle));
    marked->Owner().Destroy();
}

TEST_F(MapEntityTest, ItsTransformIsTurnedAboutYOnlyAndIsFarAwayOnceGone) {
    Initialize();
    // A pitch of 30 degrees is set first, so that the check below shows SetRotationY replacing the
    // whole rotation rather than adding to it.
    _object->SetRotation(FromEuler({30, 0, 0}));
    _entity->SetRotationY(90);
    EXPECT_NEAR(_entity->RotationY(), 90, 1e-3);
    EXPECT_NEAR(ToEuler(_object->Rotation()).x, 0, 1e-3);
    _entity->SetScale(2);
    EXPECT_EQ(_object->LocalScale(), Vec3(2));

    EXPECT_FALSE(_entity->IsDestroyed());
    _entity->Destroy();
    EXPECT_TRUE(_entity->IsDestroyed());
    Step();
    EXPECT_FALSE(_entity);
}

TEST_F(MapEntityTest, VisibilityIsAnimatedOnlyWhenAskedAndThroughItsReaction) {
    _object->AddComponent<DefaultEntitySetVisibilityReactionComponent>();
    Initialize();
    // Without a second argument the change is immediate; passing false asks for the animation.
    _entity->SetVisibility(EntityVisibility::Invisible);
    EXPECT_FALSE(_object->IsActiveSelf());

    _entity->SetVisibility(EntityVisibility::Visible, false);
    EXPECT_TRUE(_object->IsActiveSelf());
    // Growing starts from a tenth of the height, with the object already active so that the growth
    // can be seen.
    EXPECT_FLOAT_EQ(_object->LocalScale().y, 0.1f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(_object->LocalScale().y, 1);

    _entity->SetVisibility(EntityVisibility::Invisible, false);
    // At 0.35 seconds the squash is under way but not over, so the object must still be active; it
    // is switched off only when the animation ends.
    StepSeconds(0.35f);
    EXPECT_TRUE(_object->IsActiveSelf());
    EXPECT_LT(_object->LocalScale().y, 0.9f);
    // Shown again halfway: the squash stops and it grows from flat.
    _entity->SetVisibility(EntityVisibility::Partial, false);
    EXPECT_FLOAT_EQ(_object->LocalScale().y, 0.1f);
    StepSeconds(0.5f);
    EXPECT_TRUE(_object->IsActiveSelf());
    EXPECT_FLOAT_EQ(_object->LocalScale().y, 1);

    _entity->SetVisibility(EntityVisibility::Invisible, false);
    StepSeconds(0.5f);
    EXPECT_FALSE(_object->IsActiveSelf());
    // The same value again does nothing.
    _entity->SetVisibility(EntityVisibility::Invisible);
    EXPECT_FALSE(_object->IsActiveSelf());
}

TEST_F(MapEntityTest, ItsEffectsFollowItsVisibilityButLeaveAHalfHiddenOneOnlyWhenAnimated) {
    // Each emitter is a child of the entity's object and is made before Initialize. The ignored
    // one carries a component that takes it out of the visibility logic.
    const auto emitter = [this](std::string_view name, bool ignored) {
        const Handle<SceneObject> object = SceneObject::Create(std::string(name), _object);
        object->AddComponent<ParticleEmitter>();
        if (ignored)
            object->AddComponent<EntityVisibilityParticleSystem>()->SetIgnoreInVisibilityLogic(true);
        return object;
    };
    const Handle<SceneObject> smoke = emitter("Smoke", false);
    const Handle<SceneObject> beacon = emitter("Beacon", true);
    _object->AddComponent<DefaultEntitySetVisibilityReactionComponent>();
    Initialize();

    _entity->SetVisibility(EntityVisibility::Invisible);
    EXPECT_FALSE(smoke->IsActiveSelf());
    EXPECT_TRUE(beacon->IsActiveSelf()) << "it is left alone";
    // Partial has two results: set at once it turns the smoke back on, set with the animation it
    // turns the smoke off, although the entity itself stays active.
    _entity->SetVisibility(EntityVisibility::Partial);
    EXPECT_TRUE(smoke->IsActiveSelf()) << "half hidden at once, it keeps its effects";
    _entity->SetVisibility(EntityVisibility::Visible, false);
    EXPECT_TRUE(smoke->IsActiveSelf());
    _entity->SetVisibility(EntityVisibility::Partial, false);
    EXPECT_FALSE(smoke->IsActiveSelf()) << "half hidden by its animation, it loses them";
    StepSeconds(0.5f);
    EXPECT_TRUE(_object->IsActiveSelf());
    EXPECT_FALSE(smoke->IsActiveSelf());
}

TEST_F(MapEntityTest, AViewThatComesLaterIsNotSeen) {
    Initialize();
    _entity->SetVisibility(EntityVisibility::Invisible);
    _object->AddComponent<DefaultEntitySetVisibilityReactionComponent>();
    _entity->SetVisibility(EntityVisibility::Visible, false);
    // With a reaction in play the height would start at 0.1, as in the animated test above; it
    // stays at 1 because the reaction was added after Initialize.
    EXPECT_FLOAT_EQ(_object->LocalScale().y, 1);
}

TEST_F(MapEntityTest, ATapPulseSwellsByItsScaleAndIgnoresTapsMeanwhile) {
    Initialize();
    _entity->SetScale(2);
    auto pulse = _object->AddComponent<DefaultTapReactionComponent>();
    const auto first = pulse->ExecuteAsync(_entity.Get(), {});
    // The first pulse is still running, so this call returns a task that is already finished and
    // starts nothing.
    const auto second = pulse->ExecuteAsync(_entity.Get(), {});
    EXPECT_FALSE(second.IsPending());
    Vec3 peak{0};
    for (int frame = 0; frame < 40 && first.IsPending(); ++frame) {
        Step();
        peak = glm::max(peak, _object->LocalScale());
    }
    EXPECT_FALSE(first.IsPending());
    // The swell multiplies the entity's own scale of 2: 2 * 1.1 = 2.2 across and 2 * 1.04 = 2.08
    // in height.
    EXPECT_NEAR(peak.x, 2.2f, 0.02f);
    EXPECT_NEAR(peak.y, 2.08f, 0.02f);
    EXPECT_EQ(_object->LocalScale(), Vec3(2));
}

} // namespace
} // namespace ember::adventure
