#pragma once

#include "adventure/ecs/runtime/World.h"
#include "adventure/map/pathfinding/ProcessedCell.h"
#include "base/Handle.h"
#include "base/Task.h"

#include <optional>

namespace ember::inline engine {
class Template;
}

namespace ember::city {
class IWorldEntity;
}

// What heroes and their work are to the adventure's systems. A hero is a root entity of the world (a negative id);
// its target is the twin of a map entity that needs a hero.
namespace ember::adventure {

class AdventureHeroRuntimeConfig;
class HeroEntity;

// A hero as the task system holds it.
class IHeroEntry {
public:
    virtual ~IHeroEntry() = default;
    virtual const AdventureHeroRuntimeConfig& Config() const = 0;
    virtual Entity& GetEntity() const = 0;
};

// Work on one target, waiting for a hero or done by one.
class IInteractionTask {
public:
    virtual ~IInteractionTask() = default;
    // Null until a hero is assigned.
    virtual std::shared_ptr<IHeroEntry> Hero() const = 0;
    // The target's instance id, which is its ECS id too.
    virtual int EntityId() const = 0;
    virtual Task<std::shared_ptr<IHeroEntry>> WaitHeroAsync(CancellationToken token) = 0;
    virtual void Complete() = 0;
};

// A task was started for the target in this frame.
struct WaitHero final : IComponent {
    static constexpr CleanupAttribute Cleanup{CleanupMode::Component};
};

// A hero has been assigned to the target and works on it; the source completes when the work ends.
struct HeroInteraction final : IComponent {
    explicit HeroInteraction(std::shared_ptr<IHeroEntry> hero) : Hero(std::move(hero)) {}
    std::shared_ptr<IHeroEntry> Hero;
    TaskCompletionSource<> CompletionSource;
};

struct Hero final : IComponent {
    Hero(const AdventureHeroRuntimeConfig& config, const ember::Template& figure)
        : Config(&config), Template(&figure) {}
    const AdventureHeroRuntimeConfig* Config;
    // What the hero's figure is made from; its root holds a `HeroEntity`.
    const ember::Template* Template;
};

// The scene object of an entity: a hero's figure, or a map entity.
struct WorldEntityLink final : IComponent {
    explicit WorldEntityLink(Handle<city::IWorldEntity> entity) : Entity(std::move(entity)) {}
    Handle<city::IWorldEntity> Entity;
};

enum class HeroState : int32_t {
    // Hidden in the city.
    Deactivated = 0,
    // On the map with nothing to do.
    Idle = 1,
    Work = 2,
    ReturnToCity = 3,
};

// What a hero is doing and about to do.
struct HeroBrain final : IComponent {
    bool IsBusy() const { return Task != nullptr || State > HeroState::Idle; }

    std::shared_ptr<IInteractionTask> Task;
    HeroState State = HeroState::Deactivated;
    std::optional<TaskCompletionSource<>> StateTask;
    // Game time, in seconds.
    float LastActionTime = 0;
};

// Walk this path to the target.
struct HeroMoveTo final : IComponent {
    HeroMoveTo(int targetEntityId, std::vector<ProcessedCell> path)
        : TargetEntityId(targetEntityId), Path(std::move(path)) {}
    int TargetEntityId;
    std::vector<ProcessedCell> Path;
    TaskCompletionSource<> CompletionSource;
};

// Play the work on the target.
struct HeroInteractionWithEntity final : IComponent {
    explicit HeroInteractionWithEntity(int targetEntityId) : TargetEntityId(targetEntityId) {}
    int TargetEntityId;
    TaskCompletionSource<> CompletionSource;
};

} // namespace ember::adventure
