/*
 * Runs one BaseAdventureSystem in a hand-built world and feature, without a controller. It has two
 * inputs that end separately: tapped entities stop coming when the adventure's context is
 * destroyed, bus events when the system is disposed.
 */
#include "adventure/ecs/AdventureSystems.h"

#include "adventure/AdventureContextFixture.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/ecs/runtime/Feature.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;

struct Thaw {
    int zone;
};

// Records the taps it sees and the thaws it hears.
class TapRecorder final : public BaseReactiveSystem, public ISubscriber<Thaw> {
public:
    std::vector<int> taps;
    std::vector<int> thaws;

private:
    Filter* GetFilter(World& world) override { return &world.CreateFilter<TapTarget>().Exclude<Busy>(); }
    void Execute(Entity& entity) override { taps.push_back(entity.Id()); }
    void OnEvent(const Thaw& event) override { thaws.push_back(event.zone); }
};

TEST(BaseAdventureSystem, StopsWithTheAdventureAndHearsTheBusUntilDisposed) {
    // The rule lets Cleanup take taps off at the end of a pass.
    World world(CleanupRulesOf<TapTarget>());
    // The adventure ends with its context.
    ContextFixture adventure;
    Feature feature(world);
    auto system = std::make_unique<TapRecorder>();
    TapRecorder& recorder = *system;
    recorder.Initialize(*adventure.context);
    feature.AddSystem(std::move(system));

    world.CreateEntity().Add<TapTarget>();
    world.CreateEntity().Add<Busy>();
    // Entity 1 is already Busy, so the filter leaves it out and only 0 is recorded.
    world.GetEntity(1).Add<TapTarget>();
    GlobalEventManager::Publish(Thaw{3});
    feature.Execute();
    world.Cleanup();
    EXPECT_THAT(recorder.taps, ElementsAre(0));
    EXPECT_THAT(recorder.thaws, ElementsAre(3));

    adventure.context.reset();
    // A fresh change that would match the filter; the list stays at one entry because the system
    // has stopped.
    world.GetEntity(0).Add(TapTarget(true));
    feature.Execute();
    EXPECT_THAT(recorder.taps, ElementsAre(0));

    recorder.Dispose();
    GlobalEventManager::Publish(Thaw{4});
    EXPECT_THAT(recorder.thaws, ElementsAre(3));
}

} // namespace
} // namespace ember::adventure
