#include "adventure/systems/heroes/HeroSystems.h"

#include "adventure/ResourcesManager.h"
#include "adventure/heroes/AdventureHeroRuntimeConfig.h"
#include "adventure/heroes/HeroAnimation.h"
#include "adventure/heroes/HeroEntity.h"
#include "adventure/systems/AdventureWorldFixture.h"
#include "engine/FrameTime.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;

struct HeroSightings final : ISubscriber<AdventureHeroVisible> {
    HeroSightings() { GlobalEventManager::Subscribe(*this); }
    ~HeroSightings() override { GlobalEventManager::Unsubscribe(*this); }
    void OnEvent(const AdventureHeroVisible& event) override { seen.push_back(event.Visible); }
    std::vector<bool> seen;
};

class HeroSystems : public test::AdventureWorld {
protected:
    HeroSystems() {
        // The heroes work out of the city's sight.
        _adventure.context->WritableCityVisibility().SetValue(false);
        Start(AdventureSystemsOrder(), 1);
        Frame();
    }

    Entity& Hero() const { return HeroRoot(0); }
    Handle<HeroEntity> Figure() const { return Hero().Get<WorldEntityLink>().Entity.As<HeroEntity>(); }

    // Frames until `done`, at most a minute of them.
    template <class Condition>
    bool FrameUntil(Condition done) {
        for (int frame = 0; frame < 3600 && !done(); ++frame)
            Frame();
        return done();
    }
};

TEST_F(HeroSystems, AHeroAppearsWalksWorksAndGoesHomeWhenTheCityComesIntoView) {
    ASSERT_TRUE(Figure());
    EXPECT_FALSE(Figure()->Owner().IsActiveSelf()) << "hidden in the city";
    const Vec3 madeAt = Figure()->WorldPosition();
    const Handle<Entity> target = &Place(1, {5, 1}, true, HeroesRequirement());
    const Vec3 targetPosition = MapEntityOf(1).WorldPosition();
    HeroSightings sightings;
    target->Add<InteractionReady>();
    Frame();
    ASSERT_TRUE(target->Has<TaskTarget>());

    // The interaction is verified once the work is done, and the outcome takes the target away.
    ASSERT_TRUE(FrameUntil([&] { return !target; }));
    EXPECT_THAT(sightings.seen, ElementsAre(true));
    EXPECT_TRUE(Figure()->Owner().IsActiveSelf());
    EXPECT_NEAR(glm::distance(Figure()->WorldPosition(), targetPosition), 1, 0.01f) << "on a cell beside the target";
    ASSERT_TRUE(FrameUntil([&] { return !_tasks->AnyTasks(); }));
    Frame();
    EXPECT_EQ(Hero().Get<HeroBrain>().State, HeroState::Idle);

    // The city is not in view, so the hero waits on the map.
    Frame(30);
    EXPECT_EQ(Hero().Get<HeroBrain>().State, HeroState::Idle);
    _adventure.context->WritableCityVisibility().SetValue(true);
    Frame();
    EXPECT_EQ(Hero().Get<HeroBrain>().State, HeroState::ReturnToCity) << "at once, for the city just came into view";
    ASSERT_TRUE(FrameUntil([&] { return Hero().Get<HeroBrain>().State == HeroState::Deactivated; }));
    EXPECT_FALSE(Figure()->Owner().IsActiveSelf());
    EXPECT_THAT(sightings.seen, ElementsAre(true, false));
    // Its next way starts from the city, as it would once the game has been started again.
    EXPECT_EQ(Figure()->WorldPosition(), madeAt) << "home, where a new figure stands";
}

// The figure made for a hero who is home stands as one that has gone home: a game started again sends its heroes out on
// the frames of the game that went on.
TEST_F(HeroSystems, AHeroSetsOutAsSoonFromAFreshStartAsFromHome) {
    // Passes of the systems until the figure shows, looked at straight after each pass: the game runs its systems
    // after the frame's waits, so a figure that waited for anything would show a frame later.
    const auto framesToAppear = [&](int id) {
        Place(id, {5, 1}, true, HeroesRequirement()).Add<InteractionReady>();
        for (int frames = 1; frames <= 600; ++frames) {
            _ecs->Update();
            _tasks->Update();
            if (Figure()->Owner().IsActiveSelf())
                return frames;
            Step();
        }
        return 0;
    };
    const int fresh = framesToAppear(1);
    ASSERT_TRUE(FrameUntil([&] { return !_tasks->AnyTasks(); }));
    _adventure.context->WritableCityVisibility().SetValue(true);
    Frame();
    ASSERT_TRUE(FrameUntil([&] { return Hero().Get<HeroBrain>().State == HeroState::Deactivated; }));
    _adventure.context->WritableCityVisibility().SetValue(false);
    const int again = framesToAppear(2);
    EXPECT_GT(again, 0);
    EXPECT_EQ(fresh, again);
}

// Runs once in the frame's update, as the city runs the land's systems: after the frame's waits have gone on.
struct InFrame final : Component {
    std::function<void()> once;
    void OnUpdate() override {
        if (once)
            std::exchange(once, {})();
    }
};

// A hero whose figure was put away standing, not by its own vanishing, plays that before it shows beside his target.
// The map may let go of the target meanwhile, and the hero then comes out facing nothing in particular.
TEST_F(HeroSystems, ATargetThatGoesWhileTheHeroVanishesIsHarmless) {
    Figure()->Owner().GetComponent<HeroAnimation>()->CrossFade(HeroAnimationType::Idle);
    Place(1, {5, 1}, true, HeroesRequirement()).Add<InteractionReady>();
    ASSERT_TRUE(FrameUntil([&] { return Hero().Has<HeroMoveTo>(); }));
    SceneObject::Create("Frame")->AddComponent<InFrame>()->once = [&] {
        _ecs->Update();
        EXPECT_FALSE(Figure()->Owner().IsActiveSelf()) << "vanishing";
        MapEntityOf(1).Owner().Destroy();
    };
    Step();
    _entities.clear();
    HeroSightings sightings;
    EXPECT_TRUE(FrameUntil([&] { return Figure()->Owner().IsActiveSelf(); }));
    EXPECT_THAT(sightings.seen, ElementsAre(true));
}

TEST_F(HeroSystems, AnIdleHeroGoesHomeAfterItsTimeWhileTheCityIsInView) {
    _adventure.context->WritableCityVisibility().SetValue(true);
    Frame();
    HeroBrain& brain = Hero().Get<HeroBrain>();
    brain.State = HeroState::Idle;
    brain.LastActionTime = float(Time().Now());
    StepSeconds(_adventure.config.ReturnToCityTimeout - 1);
    Frame();
    EXPECT_EQ(brain.State, HeroState::Idle);
    brain.Task = std::make_shared<TasksManager::Task>(TasksManager::TaskType::HeroInteraction, 1, false);
    StepSeconds(2);
    Frame();
    EXPECT_EQ(brain.State, HeroState::Idle) << "a hero with a task stays";
    brain.Task = nullptr;
    Frame();
    EXPECT_NE(brain.State, HeroState::Idle);
    ASSERT_TRUE(FrameUntil([&] { return brain.State == HeroState::Deactivated; }));
}

TEST_F(HeroSystems, AHeroWithNoWayLetsItsTaskAndTargetGo) {
    // Reachable by its flag, but with nowhere beside it to stand: the search is found with no cell, so the hero walks
    // nowhere; here the map loses the target while the hero looks for its way.
    Entity& target = Place(1, {5, 1}, true, HeroesRequirement());
    target.Add<InteractionReady>();
    Frame();
    ASSERT_TRUE(target.Has<HeroInteraction>());
    MapEntityOf(1).SetIsReachable(false);
    Frame();
    EXPECT_FALSE(target.Has<Busy>());
    EXPECT_FALSE(target.Has<HeroInteraction>());
    EXPECT_FALSE(target.Has<LogicInteractionVerified>());
    _tasks->Update();
    EXPECT_FALSE(_tasks->AnyTasks()) << "the hero is free again";
    EXPECT_EQ(Hero().Get<HeroBrain>().State, HeroState::Idle);
}

TEST_F(HeroSystems, AnUnaffordablePriceAsksForNoHero) {
    InteractionCost cost;
    cost.Prices = city::CityPrices{};
    Entity& target = Place(1, {5, 1}, true, HeroesRequirement(), cost);
    target.Add<InteractionReady>();
    // Without the city's resources nothing can be paid.
    _ecs->Update();
    EXPECT_FALSE(_tasks->AnyTasks());
    EXPECT_FALSE(target.Has<TaskTarget>());
}

TEST_F(HeroSystems, ATapOnAHeroIsSwallowed) {
    Entity& hero = Place(1, {5, 1}, true, AdventureHero());
    hero.Add<TapTarget>();
    _ecs->Update();
    EXPECT_FALSE(hero.Has<TapTarget>());
}

} // namespace
} // namespace ember::adventure
