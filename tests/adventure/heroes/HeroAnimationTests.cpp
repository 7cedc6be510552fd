/*
 * Checks which animator state a hero plays for a piece of work, how footsteps alternate and when
 * the sound of work is heard. An entity's interaction component is executed with a hero figure,
 * takes the animation from its configuration and drives the figure's animator; its task stays
 * pending until the work is over. The tests therefore look at the figure one step after the start
 * and await the task before going on, so that one piece of work does not run into the next.
 */
#include "adventure/heroes/HeroAnimation.h"

#include "adventure/AdventureManager.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/heroes/HeroEntity.h"
#include "adventure/ui/WorldUiFixture.h"
#include "city/config/HeroAnimationConfig.h"
#include "city/view/HeroSkinView.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "sound/SoundManager.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

TEST(HeroAnimationHashes, NameTheMapsStatesAndTakeForAWorkWithoutOne) {
    const std::pair<HeroAnimationType, std::string_view> states[] = {
        {HeroAnimationType::TeleportShow, "teleport_show"},
        {HeroAnimationType::TeleportHide, "teleport_hide"},
        {HeroAnimationType::Idle, "walk"},
        {HeroAnimationType::Move, "walk"},
        {HeroAnimationType::Take, "take"},
    };
    for (const auto& [type, name] : states)
        EXPECT_EQ(HeroAnimationHashes::GetHash(type), name);
    // Work without a configuration comes here as null and is given the same state as the Take
    // type.
    EXPECT_EQ(HeroAnimationHashes::GetHash(nullptr), "take");
}

class HeroFigure : public ember::test::EngineTest {};

// With two step sounds the index runs 1, 0, 1 and so on: each matching event adds one and wraps at
// 2. The name is matched whole but without regard to case, so "Steps" counts and "step" does not.
TEST_F(HeroFigure, StepsInTurnOnEachStepsEventOfTheWalk) {
    const Handle<SceneObject> figure = Assets().Load<Template>("Heroes/Adventure/Woodcutter").Instantiate();
    ASSERT_TRUE(figure->GetComponent<HeroEntity>());
    const Handle<HeroAnimation> animation = figure->GetComponent<HeroAnimation>();
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->Settings().StepsSettings().size(), 2u);
    animation->OnAnimationEvent("steps");
    EXPECT_EQ(animation->LastStepSound(), 1);
    animation->OnAnimationEvent("step");
    EXPECT_EQ(animation->LastStepSound(), 1) << "not a footstep";
    animation->OnAnimationEvent("Steps");
    EXPECT_EQ(animation->LastStepSound(), 0) << "round again";
}

// What the figure is playing, or going over to.
std::string_view Playing(const SceneObject& figure) {
    // The call to front() needs at least one animator under the figure. During a blend the next
    // state is the answer, because one step after the start the old state may still be fading out.
    const Animator& animator = *figure.GetComponentsInChildren<Animator>().front();
    return animator.IsInTransition() ? animator.NextState().name : animator.CurrentState().name;
}

TEST_F(HeroFigure, WorksOnAnEntityAsItsConfigurationSaysOrElseTakes) {
    AddContent("Work/Dig.json", R"({"$type": "AdventureHeroAnimationConfig", "animatorState": "shovel"})");
    AddContent("Entities/Drift.json", R"({"SimpleEntityHeroInteractionComponent": {"animationConfig": "Work/Dig"}})");
    AddContent("Entities/Mound.json", R"({"SimpleEntityHeroInteractionComponent": {}})");
    const Handle<SceneObject> figure = Assets().Load<Template>("Heroes/Adventure/Woodcutter").Instantiate();
    const auto work = [&](std::string_view entity) {
        const Handle<SceneObject> object = Assets().Load<Template>(entity).Instantiate();
        return object->GetComponent<SimpleEntityHeroInteractionComponent>()->ExecuteAsync(
            figure->GetComponent<HeroEntity>().Get(), {});
    };

    const Task<> digging = work("Entities/Drift");
    Step();
    EXPECT_EQ(Playing(*figure), "shovel");
    Await(digging, 10);

    const Task<> taking = work("Entities/Mound");
    Step();
    EXPECT_EQ(Playing(*figure), "take");
    // This is the one error from both pieces of work so far: it comes from the mound, and the
    // configured drift has logged none.
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("has empty _animationConfig")));
    Await(taking, 10);

    const Handle<SceneObject> drift = Assets().Load<Template>("Entities/Drift").Instantiate();
    EXPECT_FALSE(drift->GetComponent<SimpleEntityHeroInteractionComponent>()->ExecuteAsync(drift.Get(), {}).IsPending())
        << "what is no hero does no work";
}

// The work's sound is heard while the camera sees any of the box that the entity's first collider fills, and not while
// all of it is out of view, however near the collider's own point lies.
class HeroWorkSound : public test::WorldUiTest {};

TEST_F(HeroWorkSound, IsHeardWhileTheCameraSeesAnyOfTheBoxOfTheEntitysFirstCollider) {
    // The capsule's height is twice its radius, so its box reaches 6 units to each side of the
    // middle. Four past the edge it spans -2 to 10 and 2 units stay in view; nine past, it spans 3
    // to 15 and nothing does.
    AddContent("Entities/Wide.json", R"({"SimpleEntityHeroInteractionComponent": {"animationConfig": "Heroes/Work/Dig"},
        "EntityBoundsComponent": {"colliders": ["Hit"]},
        "children": [{"name": "Hit", "CapsuleCollider": {"radius": 6, "height": 12}}]})");
    StartAdventure();
    // The sound manager is a shared instance, so it may have been initialised before this test
    // runs.
    if (!sound::SoundManager::Instance().IsInitialized())
        Await(sound::SoundManager::Instance().Initialize());
    AdventureManager manager(fixture.state, fixture.config, &*_rig, nullptr, fixture.observer, "city_test");
    const Handle<SceneObject> figure = Assets().Load<Template>("Heroes/Adventure/Woodcutter").Instantiate();
    const std::optional<sound::SoundSettingsRuntime> dig =
        Assets().Load<city::AdventureHeroAnimationConfig>("Heroes/Work/Dig").ActionSoundSettings();
    ASSERT_TRUE(dig);
    const Vec3 edge = WorldAtViewport({1, 0.5f});
    const struct {
        float beyond;
        bool heard;
        const char* where;
    } cases[] = {
        {-4, true, "its middle in view"},
        {4, true, "its middle four units past the edge, its side in view"},
        {9, false, "all of it past the edge"},
    };
    for (const auto& [beyond, heard, where] : cases) {
        // The case before may have left this sound playing or fading; without waiting for its end,
        // the last case could hear the second one's.
        Await(sound::SoundManager::Instance().StopFadeOut(*dig), 10);
        const Handle<SceneObject> entity = Assets().Load<Template>("Entities/Wide").Instantiate();
        entity->SetPosition(edge + Vec3(beyond, 0, 0));
        const Task<> work = entity->GetComponent<SimpleEntityHeroInteractionComponent>()->ExecuteAsync(
            figure->GetComponent<HeroEntity>().Get(), {});
        Step();
        EXPECT_EQ(sound::SoundManager::Instance().IsPlaying(*dig), heard) << where;
        // The work runs on a component of this entity, so it has to end before the entity is
        // destroyed.
        Await(work, 10);
        entity->Destroy();
    }
}

} // namespace
} // namespace ember::adventure
