#include "adventure/heroes/HeroAnimation.h"

#include "adventure/entities/EntityReactions.h"
#include "adventure/heroes/HeroEntity.h"
#include "city/view/HeroSkinView.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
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
    EXPECT_EQ(HeroAnimationHashes::GetHash(nullptr), "take");
}

class HeroFigure : public test::EngineTest {};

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
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("has empty _animationConfig")));
    Await(taking, 10);

    const Handle<SceneObject> drift = Assets().Load<Template>("Entities/Drift").Instantiate();
    EXPECT_FALSE(drift->GetComponent<SimpleEntityHeroInteractionComponent>()->ExecuteAsync(drift.Get(), {}).IsPending())
        << "what is no hero does no work";
}

} // namespace
} // namespace ember::adventure
