/*
 * Builds the callback that turns a tooltip press into components on the entity. It holds the id
 * and looks the entity up at each press, so one gone by then is ignored; the context must outlive
 * the callback.
 */
#include "adventure/systems/MarkerSystems.h"

#include "adventure/ecs/AdventureECSController.h"

namespace ember::adventure {

TooltipTapCallback RequestWaitingInteraction(IAdventureContext& context, int id) {
    return [&context, id]() -> Task<> {
        IEcsController* ecs = context.EcsController();
        Entity* entity = ecs ? ecs->TryGetEntity(id) : nullptr;
        const IEntity* mapEntity = entity ? FindMapEntity(context, *entity) : nullptr;
        if (!mapEntity)
            return {};
        const TasksManager* tasks = context.TasksManager();
        if (!mapEntity->IsReachable() && tasks && tasks->AnyTasks())
            entity->Add<AddTaskTarget>();
        entity->Add<InteractionRequest>();
        return {};
    };
}

} // namespace ember::adventure
