#pragma once

#include "adventure/ecs/runtime/Systems.h"
#include "foundation/GlobalEventManager.h"

namespace ember::adventure {

class IAdventureContext;

// The base of every adventure system. Its work is called off with the adventure, and it hears the events of the
// bus that it subscribes to by deriving from `ISubscriber`.
class BaseAdventureSystem : public BaseSystem, public GlobalEventSubscriber {
public:
    // Once, before the system's filter is made. The context outlives the system.
    virtual void Initialize(IAdventureContext& context);

protected:
    void OnDispose() override;

    IAdventureContext* _context = nullptr;
};

// Runs on the entities that became dirty in its filter, in the order they did.
class BaseReactiveSystem : public BaseAdventureSystem, public IReactiveSystem {
public:
    void Execute(World& world) final;

protected:
    virtual void Execute(Entity& entity) = 0;
};

} // namespace ember::adventure
