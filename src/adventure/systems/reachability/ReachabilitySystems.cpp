#include "adventure/systems/reachability/ReachabilitySystems.h"

#include "adventure/ecs/PipelineComponents.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/systems/SystemUtils.h"
#include "city/root/WorldEntity.h"
#include "engine/FrameTime.h"

namespace ember::adventure {

namespace {

// The waits of one kind that the map's news about the entity ends.
template <class Waiting, class News>
Filter* WaitingForNews(World& world) {
    return &world.CreateFilter<Waiting>()
                .template Include<News>()
                .template Include<EntityLink>()
                .template Exclude<Removed>()
                .template Exclude<InDestroy>();
}

// Ends the wait, and says so for one frame, on the entity and on the bus.
template <class Waiting, class News, class Signal, class Event>
void EndWait(const IAdventureContext& context, Entity& entity, Event& event) {
    entity.Remove<News>();
    entity.Remove<Waiting>();
    entity.Add<Signal>();
    event.Entity = MapEntityHandle(context, entity);
    GlobalEventManager::Publish(event);
}

} // namespace

Filter* EntityWaitReachableSystem::GetFilter(World& world) {
    return WaitingForNews<EntityWaitReachable, EntityReachabilityChanged>(world);
}

void EntityWaitReachableSystem::Execute(Entity& entity) {
    EndWait<EntityWaitReachable, EntityReachabilityChanged, EntityBecomeReachable>(*_context, entity, _event);
}

Filter* EntityFogChangedSystem::GetFilter(World& world) {
    return WaitingForNews<EntityWaitFogUnlock, EntityFogChanged>(world);
}

void EntityFogChangedSystem::Execute(Entity& entity) {
    EndWait<EntityWaitFogUnlock, EntityFogChanged, EntityFogUnlocked>(*_context, entity, _event);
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
