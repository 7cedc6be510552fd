#pragma once

#include "adventure/AdventureEvents.h"
#include "adventure/ecs/AdventureSystems.h"

// Turn the map's news about an entity (it can be reached now, its fog lifted) into the one-frame signals that the
// kinds of entity wait for, and turn entities towards where they should face.
namespace ember::adventure {

// First of every pass: a waiting entity that can be reached now stops waiting and says so for one frame.
class EntityWaitReachableSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;

    EntityBecomeReachableEvent _event;
};

// A waiting entity whose fog lifted stops waiting and says so for one frame.
class EntityFogChangedSystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;

    EntityFogUnlockedEvent _event;
};

// Every frame: an entity with a rotation to reach turns towards it, all the way within any frame longer than its
// speed's share of a second.
class EntityRotationSystem final : public BaseAdventureSystem, public IUpdateSystem {
public:
    void Update(World& world) override;

private:
    Filter* GetFilter(World& world) override;
};

// Near the end of the pass: news of reachability that nobody waited for is dropped.
class ClearEntityReachabilitySystem final : public BaseReactiveSystem {
private:
    Filter* GetFilter(World& world) override;
    void Execute(Entity& entity) override;
};

} // namespace ember::adventure
