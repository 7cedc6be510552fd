#pragma once

#include "adventure/ecs/AdventureSystems.h"
#include "base/Handle.h"
#include "base/Object.h"
#include "base/Task.h"

#include <memory>

// The systems that carry a hero from the target that asked for one to the finished work: the price test, the task
// and the wait for a hero, the action (a path, the walk, the price, the work) and the brain that sends idle heroes
// home. Their routines outlive a frame, so they hold the entities by handle and the components they wait on by
// pointer, and each routine's last step takes back what it added however it ends.
namespace ember::adventure {

struct HeroInteraction;
struct HeroMoveTo;
struct HeroInteractionWithEntity;
class IHeroEntry;

// Taps on an entity that stands for a hero are swallowed.
class AdventureHeroTapSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// A target whose price cannot be paid fails before any hero is asked for. The price is taken on arrival.
class HeroInteractionCostVerificationSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Queues a task for a ready target and waits for a hero to take it.
class HeroInteractionReadySystem final : public BaseReactiveSystem, public Object {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
    Task<> WaitHeroAsync(Handle<Entity> entity);
};

// What a hero does once assigned: find the way, walk it, wait for the price, work, and verify the interaction.
class HandleHeroActionSystem final : public BaseReactiveSystem, public Object {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
    Task<> ActAsync(Handle<Entity> target, std::shared_ptr<HeroInteraction> interaction);
    Task<> RunActionAsync(Handle<Entity> target, std::shared_ptr<IHeroEntry> hero, CancellationToken token);
};

// Makes a new hero's figure, hidden, and its brain.
class HeroInitializeSystem final : public BaseReactiveSystem {
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

// Walks a hero along its path: appearing first if it was hidden, or stepping onto a cell it is to teleport to.
class HeroMoveToSystem final : public BaseReactiveSystem, public Object {
public:
    // Game seconds that each teleport animation may take.
    static constexpr float TimeoutDuration = 5;
    // Real seconds that the whole walk may take; then the hero stops where it is.
    static constexpr float CancellationTimeoutDuration = 20;

private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
    Task<> MoveAsync(Handle<Entity> hero, std::shared_ptr<HeroMoveTo> moveTo);
};

// Plays a hero's work on its target: the target's own show of it, or the hero's "take".
class HeroInteractionWithEntitySystem final : public BaseReactiveSystem, public Object {
public:
    // Game seconds that the work may take.
    static constexpr float TimeoutDuration = 10;

private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
    Task<> InteractAsync(Handle<Entity> hero, std::shared_ptr<HeroInteractionWithEntity> interaction);
};

// Sends a hero with nothing to do back to the city: at once when the city comes into view, and otherwise once it
// has idled for the configured time while the city is in view.
class HeroBrainSystem final : public BaseAdventureSystem,
                              public IInitializeSystem,
                              public IUpdateSystem,
                              public Object {
public:
    void Initialize(IAdventureContext& context) override { BaseAdventureSystem::Initialize(context); }

private:
    Filter* GetFilter(World& world) override;
    void Initialize(World& world) override;
    void Update(World& world) override;
    Task<> ReturnToCityAsync(Handle<Entity> hero);

    bool _cityVisible = false;
};

} // namespace ember::adventure
