#include "adventure/systems/reachability/ReachabilitySystems.h"

#include "adventure/ecs/PipelineComponents.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/systems/SystemUtils.h"
#include "city/root/WorldEntity.h"
#include "engine/FrameTime.h"

namespace ember::adventure {

Filter* EntityWaitReachableSystem::GetFilter(World& world) {
    return &world.CreateFilter<EntityWaitReachable>()
                .Include<EntityReachabilityChanged>()
                .Include<EntityLink>()
                .Exclude<Removed>()
                .Exclude<InDestroy>();
}

void EntityWaitReachableSystem::Execute(Entity& entity) {
    entity.Remove<EntityReachabilityChanged>();
    entity.Remove<EntityWaitReachable>();
    entity.Add<EntityBecomeReachable>();
    _event.Entity = MapEntityHandle(*_context, entity);
    GlobalEventManager::Publish(_event);
}

Filter* EntityFogChangedSystem::GetFilter(World& world) {
    return &world.CreateFilter<EntityWaitFogUnlock>()
                .Include<EntityFogChanged>()
                .Include<EntityLink>()
                .Exclude<Removed>()
                .Exclude<InDestroy>();
}

void EntityFogChangedSystem::Execute(Entity& entity) {
    entity.Remove<EntityFogChanged>();
    entity.Remove<EntityWaitFogUnlock>();
    entity.Add<EntityFogUnlocked>();
    _event.Entity = MapEntityHandle(*_context, entity);
    GlobalEventManager::Publish(_event);
}

Filter* EntityRotationSystem::GetFilter(World& world) {
    return &world.CreateFilter<EntityRotation>().Include<WorldEntityLink>();
}

void EntityRotationSystem::Update(World&) {
    if (GetCancellationToken().IsCancellationRequested())
        return;
    const float deltaTime = Time().DeltaTime();
    for (const auto& entity : GetEntities()) {
        const EntityRotation& rotation = entity->Get<EntityRotation>();
        city::IWorldEntity* world = entity->Get<WorldEntityLink>().Entity.Get();
        if (!rotation.Rotation || !world)
            continue;
        SceneObject& object = world->GetSceneObject();
        object.SetRotation(Slerp(object.Rotation(), *rotation.Rotation, rotation.Speed * deltaTime));
    }
}

Filter* ClearEntityReachabilitySystem::GetFilter(World& world) {
    return &world.CreateFilter<EntityReachabilityChanged>();
}

// Only from those that were not waiting, or are on their way out: a change that comes after the first system of the
// frame, as when the removal of an obstacle opens the way, is still there for it in the next frame.
void ClearEntityReachabilitySystem::Execute(Entity& entity) {
    if (entity.Has<EntityWaitReachable>() && !entity.Has<Removed>() && !entity.Has<InDestroy>())
        return;
    entity.Remove<EntityReachabilityChanged>();
}

} // namespace ember::adventure
