/*
 * Turns a tap on an entity of the land into one of several outcomes: a published tap event, a mere
 * reaction, a fog notice or a shown path. Each tap runs as a coroutine that nobody awaits, and its
 * cancellation source sits in the handler, so a newer tap or the handler's end cancels it. The
 * order of the coroutine's checks decides which outcome wins.
 */
#include "adventure/entities/EntityTapHandler.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureUtils.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/IAdventureMap.h"
#include "base/Log.h"
#include "foundation/AsyncTaskExtensions.h"
#include "sound/SoundManager.h"
#include "tutorial/Restrictions.h"

namespace ember::adventure {

namespace {

IAdventureContext* CurrentContext() {
    AdventureManager* manager = AdventureManager::Instance();
    return manager ? &manager->Context() : nullptr;
}

// Hands the tap to the land: the news of it, on which the land gives the twin its tap request. A twin that heroes are
// already bound for only answers.
void TapMapEntity(IEntity& entity, const Entity& twin) {
    if (EntityUtils::CanInteract(twin) && twin.Has<TaskTarget>()) {
        AdventureUtils::TapReactionEntity(entity);
        return;
    }
    Log::Info("Tap on: {}-'{}'", entity.InstanceId(), entity.AsWorldEntity().Owner().Name());
    GlobalEventManager::Publish(TapEvent{TapEvent::TypeId::Entity, &entity, true});
}

} // namespace

// The coroutine is static and can outlast the handler, so cancelling is the handler's only hold on
// it.
EntityTapHandler::~EntityTapHandler() {
    if (_cts)
        _cts->Cancel();
}

bool EntityTapHandler::PreconditionCheck(const IEntity& entity) const {
    return tutorial::RestrictUtils::CheckEntity(entity.Guid());
}

bool EntityTapHandler::OnTap(IEntity& entity) {
    // A new tap stops the way shown for the one before.
    if (_cts)
        _cts->Cancel();
    _cts.reset();
    if (!CurrentContext())
        return true;
    _cts.emplace();
    sound::SoundManager::Instance().Play(sound::SoundId::WorldTap);
    SafeForget(TapEntityAsync(&entity, _cts->Token()));
    return true;
}

// Handle and token are taken by value, so the coroutine keeps its own across a suspension. A
// missing twin, one that cannot interact or a blocked entity ends the tap with no reaction.
Task<> EntityTapHandler::TapEntityAsync(Handle<IEntity> entity, CancellationToken token) {
    IAdventureContext* found = CurrentContext();
    if (!found || !entity)
        co_return;
    IAdventureContext& context = *found;
    IEcsController* ecs = context.EcsController();
    Entity* twin = ecs ? ecs->TryGetEntity(entity->InstanceId()) : nullptr;
    if (!twin || !EntityUtils::CanInteract(*twin))
        co_return;
    if (!context.Map() || context.Map()->IsBlocked(*entity))
        co_return;
    const adventure::TasksManager* tasks = context.TasksManager();
    const bool taskWanted = tasks && tasks->AnyTasks() && (twin->Has<HeroesRequirement>() || twin->Has<TaskAllow>());
    const bool inLowFog = AdventureUtils::IsInLowFog(context, *entity);
    // A reachable entity is tapped even in low fog; one that merely ignores reachability must be
    // clear of it, or it falls through to the notice below.
    if (entity->IsReachable() || (twin->Has<IgnoreReachability>() && !inLowFog)) {
        TapMapEntity(*entity, *twin);
        co_return;
    }
    if (inLowFog) {
        AdventureUtils::TapReactionEntity(*entity);
        AdventureUtils::ShowNotification(context, "mainhud.alert.unlock_fog",
                                         EntityUtils::GetPivot(entity->AsWorldEntity(), city::PivotType::Middle).get());
        co_return;
    }
    // Out of reach but wanted for a task, the entity gets its tap instead of a shown path.
    if (taskWanted) {
        TapMapEntity(*entity, *twin);
        co_return;
    }
    co_await AdventureUtils::TryShowPathToEntity(context, entity, token);
}

} // namespace ember::adventure
