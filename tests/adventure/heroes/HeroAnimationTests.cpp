#include "adventure/heroes/HeroAnimation.h"

#include "adventure/heroes/HeroEntity.h"
#include "city/view/HeroSkinView.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace ember::adventure
