#pragma once

#include "adventure/processes/ProcessController.h"
#include "base/Handle.h"

namespace ember::adventure {

class Entity;
class IEntity;

struct EntityProcessEvent {
    enum class EventType { Add = 1, Remove = 2 };
    EventType Type;
    // Empty when the entity has no map entity.
    Handle<IEntity> Entity;
    bool IsStart = false;
    EntityProcessItem ProcessItem;
};

// The timed processes of map entities, keyed by instance id. A finished one hands the entity's twin back to the
// interaction with `InteractionVerified` and `AfterProcess`, which the outcome systems see later in the same frame.
// A process whose entity has gone by its end is dropped. The twins are reached through the context's ECS controller
// when a process starts or ends, so the controller may be made before the world.
class EntityProcessController final : public ProcessControllerBase<int, EntityProcessItem, EntityProcessState> {
public:
    // The context outlives the controller. A saved process whose end no clock could have written is dropped here,
    // before anything asks for it, and its entity waits for its work again: such an end would count as long past and
    // finish work that nobody did.
    explicit EntityProcessController(IAdventureContext& context);

    EntityProcessState& State() override;

private:
    void OnProcessStart(const EntityProcessItem& item) override;
    void OnProcessFinish(const EntityProcessItem& item, bool onStart) override;

    Entity* TryGetTwin(int instanceId) const;
    Handle<IEntity> FindMapEntity(int instanceId) const;
};

} // namespace ember::adventure
