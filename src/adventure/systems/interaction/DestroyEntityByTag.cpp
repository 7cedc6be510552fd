/*
 * Finds the tagged map entities that have an ECS twin under the same instance id, and puts
 * InteractionVerified and DestroyImmediately on each twin. Nothing is destroyed here: that is left
 * to whatever reacts to the two components.
 */
#include "adventure/systems/interaction/DestroyEntityByTag.h"

#include "adventure/AdventureContext.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/tags/TagsController.h"

namespace ember::adventure {

std::vector<int> DestroyEntityByTag::GetTargets(const IAdventureContext& context) const {
    std::vector<int> targets;
    const TagsController* tags = context.MapEntitiesTags();
    const IEcsController* ecs = context.EcsController();
    if (!tags || !ecs)
        return targets;
    for (const IEntity* entity : tags->Get<IEntity>(_tagSelector))
        if (ecs->TryGetEntity(entity->InstanceId()))
            targets.push_back(entity->InstanceId());
    return targets;
}

Task<> DestroyEntityByTag::ExecuteAsync(int, const IAdventureContext& context, CancellationToken) {
    // The ids are gathered into a list of their own before the first component is added, so the
    // tag lookup is over by the time twins change.
    if (const IEcsController* ecs = context.EcsController())
        for (const int id : GetTargets(context))
            if (Entity* twin = ecs->TryGetEntity(id)) {
                twin->Add<InteractionVerified>();
                twin->Add<DestroyImmediately>();
            }
    return {};
}

} // namespace ember::adventure
