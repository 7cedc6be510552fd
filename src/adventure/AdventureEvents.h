#pragma once

#include "base/Handle.h"
#include "city/economy/ResourceContexts.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The adventure's news on the global bus. Receivers are called at once and in subscription order; none keeps the
// event, least of all the two that their publishers reuse.
namespace ember::adventure {

class IEntity;
class IInteractionTask;

struct TapEvent {
    enum class TypeId : int32_t { Entity = 1, World = 2 };

    TypeId Type;
    // Empty for a tap on the world.
    Handle<IEntity> Entity;
    bool UserInput;
};

// A step in the life of a map entity.
struct EntityEvent {
    enum class TypeId : int32_t {
        // An interaction with it has been verified.
        Interaction = 1,
        // Taken out of play: its tags are no longer listed.
        Removed = 2,
        // Its destruction has begun.
        Destroying = 3,
        // The map has let go of it.
        Destroyed = 4,
        // An upgraded entity is shown.
        Created = 5,
    };

    TypeId Type;
    Handle<IEntity> Entity;
};

// One object of each is filled and published again and again.
struct EntityBecomeReachableEvent {
    Handle<IEntity> Entity;
};
struct EntityFogUnlockedEvent {
    Handle<IEntity> Entity;
};

// The zones whose fog lifted since the map's last unlock step; the event keeps its own copy.
struct UnlockLowFogZones {
    explicit UnlockLowFogZones(std::span<const uint8_t> zones) : ZonesId(zones.begin(), zones.end()) {}
    std::vector<uint8_t> ZonesId;
};
struct UnlockHighFogZones {
    explicit UnlockHighFogZones(std::span<const uint8_t> zones) : ZonesId(zones.begin(), zones.end()) {}
    std::vector<uint8_t> ZonesId;
};

// A hero has appeared on the map, or left it.
struct AdventureHeroVisible {
    std::string HeroGuid;
    bool Visible;
};

// The heroes' task list as it now stands.
struct EntitiesTasksChangeEvent {
    explicit EntitiesTasksChangeEvent(std::span<const std::shared_ptr<IInteractionTask>> tasks)
        : Tasks(tasks.begin(), tasks.end()) {}
    std::vector<std::shared_ptr<IInteractionTask>> Tasks;
};

// A task was called off; the list is what remains.
struct EntitiesTasksCancelEvent {
    EntitiesTasksCancelEvent(std::shared_ptr<IInteractionTask> cancelTask,
                             std::span<const std::shared_ptr<IInteractionTask>> tasks)
        : CancelTask(std::move(cancelTask)), Tasks(tasks.begin(), tasks.end()) {}
    std::shared_ptr<IInteractionTask> CancelTask;
    std::vector<std::shared_ptr<IInteractionTask>> Tasks;
};

// An entity paid its rewards.
struct AdventureRewardEvent {
    Handle<IEntity> Entity;
    city::RewardContext RewardContext;
};

struct AdventureEnergySpentEvent {
    int Delta;
};

} // namespace ember::adventure
