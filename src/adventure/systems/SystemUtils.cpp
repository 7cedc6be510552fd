/*
 * Helpers that the adventure's systems share for going from an ECS entity to its map entity and
 * acting on it. Most start from FindMapEntity, whose null result each handles in its own way.
 * Others hand work on by adding components, or drive the tooltip that stands over a map entity.
 */
#include "adventure/systems/SystemUtils.h"

#include "adventure/AdventureContext.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/ui/tooltips/WorldTooltip.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "adventure/ui/world/UIComponent.h"
#include "base/Log.h"

namespace ember::adventure {

// Needs both link components; either one missing gives null.
IEntity* FindMapEntity(const IAdventureContext&, const Entity& entity) {
    const WorldEntityLink* link = entity.TryGet<WorldEntityLink>();
    if (!entity.Has<EntityLink>() || !link)
        return nullptr;
    IEntity* found = link->Entity.As<IEntity>().Get();
    // An object that the link still yields but that is marked destroyed also counts as absent, so
    // callers need only a null check.
    return found && !found->IsDestroyed() ? found : nullptr;
}

IEntity* FindMapEntity(const IAdventureContext& context, int id) {
    const IEcsController* ecs = context.EcsController();
    const Entity* twin = ecs ? ecs->TryGetEntity(id) : nullptr;
    return twin ? FindMapEntity(context, *twin) : nullptr;
}

Handle<IEntity> MapEntityHandle(const IAdventureContext& context, const Entity& entity) {
    return FindMapEntity(context, entity);
}

Vec3 MiddlePosition(const IEntity& entity) {
    return EntityUtils::GetPivot(entity.AsWorldEntity(), city::PivotType::Middle)->WorldPosition();
}

Vec3 TopPosition(const IEntity& entity) {
    return EntityUtils::GetPivot(entity.AsWorldEntity(), city::PivotType::Top)->WorldPosition();
}

std::shared_ptr<city::ResourceContext> RewardPlace(const IAdventureContext& context, const Entity& entity) {
    if (const InteractionResourceContext* own = entity.TryGet<InteractionResourceContext>(); own && own->Context) {
        // The source is stored in the entity's shared context, so a later call finds it set and
        // returns the same one to wait on.
        if (!own->Context->AnimationSource)
            own->Context->AnimationSource = std::make_shared<TaskCompletionSource<>>();
        return own->Context;
    }
    const IEntity* mapEntity = FindMapEntity(context, entity);
    // This fallback is made anew at each call and not kept on the entity, so two calls give two
    // separate sources. Without a map entity the place is the zero vector.
    return std::make_shared<city::LocationResourceContext>(mapEntity ? MiddlePosition(*mapEntity) : Vec3(0),
                                                           std::make_shared<TaskCompletionSource<>>());
}

bool PressOpenTooltip(const IAdventureContext& context, IEntity& mapEntity) {
    WorldTooltipsController* tooltips = context.TooltipsController();
    const std::shared_ptr<WorldTooltipModel> open =
        tooltips ? tooltips->GetActiveTooltip(Handle<ITooltipTarget>(&mapEntity)) : nullptr;
    if (open)
        open->SetTapped(true);
    return open != nullptr;
}

// Leaves two components: the failure, and a copy of the prices that explains it.
void FailForLackOf(Entity& entity, const city::CityPrices& prices) {
    entity.Add<InteractionFailed>();
    LackOfResources lack;
    lack.Lack = prices;
    entity.Add(std::move(lack));
}

void InitializeDweller(const IAdventureContext& context, Entity& entity) {
    entity.Add<TaskAllow>();
    entity.Add<IgnoreDefaultInteractionVerification>();
    entity.Add<IgnoreMoveNextTooltip>();
    const IEntity* mapEntity = FindMapEntity(context, entity);
    // An entity under fog gets no marker request yet, as the marker systems skip those that wait
    // for the fog. One without a map entity takes the other branch and asks at once.
    if (mapEntity && mapEntity->InFog())
        entity.Add<EntityWaitFogUnlock>();
    else
        entity.Add<ShowMarkerRequest>();
}

Task<> OpenEntityTooltip(WorldTooltipsController& tooltips, std::shared_ptr<WorldTooltipModel> model, std::string key,
                         Handle<IEntity> mapEntity, CancellationToken token) {
    if (!mapEntity)
        co_return;
    // The model is passed as a copy because it is observed below, while the key is not needed
    // again and is moved.
    if (!tooltips.OpenTooltip(model, std::move(key),
                              EntityUtils::GetPivot(mapEntity->AsWorldEntity(), city::PivotType::Top),
                              Handle<ITooltipTarget>(mapEntity.Get()), true, false))
        co_return;
    // Cancellation and standard exceptions end here, so the awaiting caller carries on as after a
    // normal close. Only the latter are logged.
    try {
        co_await UIComponentUtils::ObserveAsync(model, token);
    } catch (const CancelledError&) {
        // Closed with the land.
    } catch (const std::exception&) {
        Log::Exception();
    }
}

} // namespace ember::adventure
