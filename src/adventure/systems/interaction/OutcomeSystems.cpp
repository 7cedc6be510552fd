/*
 * Carries a verified interaction through to its consequences: news, timed work, rewards, upgrade,
 * removal and cooldown. The systems do not call one another; they hand an entity on through
 * markers, such as InProcess, which holds back the outcome while timed work runs, and ToDelete,
 * which ends its life. What outlasts a pass runs in detached coroutines, and these meet through
 * the completion sources inside InUpgrade, InDestroy and Animation. Order matters: InProcess has
 * to be set before the systems that exclude it look at the entity, and DestroyMapEntitySystem has
 * to choose between NoAnimation and InDestroy before DestroyMapEntityAnimationSystem does its
 * part.
 */
#include "adventure/systems/interaction/OutcomeSystems.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureState.h"
#include "adventure/ResourcesManager.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/entities/IEntity.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/processes/EntityProcessController.h"
#include "adventure/systems/MarkerSystems.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/effects/VfxEffectsController.h"
#include "adventure/ui/markers/MarkersController.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "base/Log.h"
#include "city/effects/EffectsManager.h"
#include "engine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "session/GameSession.h"

namespace ember::adventure {
namespace {

// The map's cells are worked out again only when an obstacle goes for good, or gives way to another obstacle.
bool MustUpdateCells(const IAdventureContext& context, const Entity& entity) {
    const InUpgrade* upgrade = entity.TryGet<InUpgrade>();
    // Without both the Upgradable mark and a started upgrade there is no successor to judge by,
    // and the answer is no.
    if (!entity.Has<Upgradable>() || !upgrade)
        return false;
    const IEcsController* ecs = context.EcsController();
    const Entity* next = ecs ? ecs->TryGetEntity(upgrade->State.InstanceId) : nullptr;
    // An unknown successor counts as an obstacle: with no controller, or no twin for its id yet,
    // the answer is yes. Only a successor that is known and is no obstacle spares the cells.
    return !next || next->Has<IsObstacle>();
}

void PublishEntityEvent(EntityEvent::TypeId type, IEntity& entity) {
    GlobalEventManager::Publish(EntityEvent{type, Handle<IEntity>(&entity)});
}

// Resolves the source that GiveRewardSystem took from the reward's place, which ends the show for
// whoever waits on it. An entity without an Animation is left as it is.
void CompleteAnimation(const Entity& entity) {
    if (const Animation* animation = entity.TryGet<Animation>())
        animation->CompletionSource.TrySetResult();
}

// Starts the action and does not wait for it, so a caller can go on while the targets are still
// being dealt with.
void RunDestroyAction(const Entity& entity, const IAdventureContext& context, CancellationToken token) {
    if (const DestroyAction* action = entity.TryGet<DestroyAction>(); action && action->Action)
        action->Action->ExecuteAsync(entity.Id(), context, token).Forget();
}

Task<> RunDestroyActionAfterPass(Handle<Entity> twin, Handle<const IAdventureContext> context,
                                 CancellationToken token) {
    // The shared pointer keeps the action alive over the frame's wait even if the entity goes
    // meanwhile. The id is copied before the wait for the same reason, since the twin is not
    // touched after it.
    const std::shared_ptr<DestroyAction> action = twin->TryGetShared<DestroyAction>();
    if (!action || !action->Action)
        co_return;
    const int id = twin->Id();
    co_await NextFrame(token);
    // The context may have gone during the frame, and then the action is not run.
    if (context)
        co_await action->Action->ExecuteAsync(id, *context, token);
}

// Creates the successor of an upgrading entity. The old entity gets CompleteUpgrade only when the
// creation succeeded and the old entity still exists; a failure or a cancellation adds no mark,
// and whoever waits on the source is released all the same.
Task<> RunUpgrade(Handle<Entity> twin, EntityMapState next, CancellationToken token) {
    // InUpgrade takes its own copy of the state, because the original is moved into the creation
    // below. The source is copied out too, so that it can still be resolved after the twin has
    // gone.
    const TaskCompletionSource<> created = twin->Add(InUpgrade(next)).UpgradeCompletionSource;
    try {
        if (AdventureManager* manager = AdventureManager::Instance()) {
            co_await manager->CreateEntityAsync(std::move(next), token);
            if (twin)
                twin->Add<CompleteUpgrade>();
        }
    } catch (const CancelledError&) {
    } catch (const std::exception& error) {
        Log::Error("Upgrade of entity '{}' failed: {}", twin ? twin->Id() : 0, error.what());
    }
    // The old entity's destroy animation waits for this however the creation ended.
    created.TrySetResult();
}

// Waits for the old entity to finish leaving, then shows the successor, publishes Created and
// plays its creation reaction. RunDestroyAnimation resolves the source awaited here; an entity
// without InDestroy has nothing to wait for and goes straight on.
Task<> RunCompleteUpgrade(Handle<Entity> twin, Handle<const IAdventureContext> context, CancellationToken token) {
    try {
        if (const auto destroy = twin->TryGetShared<InDestroy>())
            co_await WithCancellation(destroy->DestroyAnimation.GetTask(), token);
        // The wait above may have outlived the twin or the context, so both are tested again
        // before the successor is looked up by the id stored in InUpgrade.
        const auto upgrade = twin && context ? twin->TryGetShared<InUpgrade>() : nullptr;
        if (IEntity* next = upgrade ? FindMapEntity(*context, upgrade->State.InstanceId) : nullptr) {
            const Handle<IEntity> shown(next);
            shown->AsWorldEntity().GetSceneObject().SetActive(true);
            PublishEntityEvent(EntityEvent::TypeId::Created, *shown);
            if (Handle<EntityCreateReactionComponent> reaction =
                    shown->AsWorldEntity().TryGetProperty<EntityCreateReactionComponent>())
                co_await reaction->ExecuteAsync(Handle<Object>(&shown->AsWorldEntity()), token);
        }
    } catch (const CancelledError&) {
    } catch (const std::exception& error) {
        Log::Error("Completing the upgrade of entity '{}' failed: {}", twin ? twin->Id() : 0, error.what());
    }
    // The mark goes whether the reveal succeeded, failed or was cancelled.
    if (twin)
        twin->Remove<CompleteUpgrade>();
}

// Plays the entity out in a fixed order: outside wait, hero's work, destroy reaction, upgrade's
// creation, removal from the map. Errors and cancellation both fall through to the closing marks,
// so an interrupted animation still leads to deletion. Twin and context are tested again after
// waits, since either can go in the meantime.
Task<> RunDestroyAnimation(Handle<Entity> twin, Handle<const IAdventureContext> context, CancellationToken token) {
    const int id = twin->Id();
    try {
        // A missing map entity skips the whole play but not the closing marks, so the twin is
        // still deleted.
        const Handle<IEntity> mapEntity = MapEntityHandle(*context, *twin);
        if (!mapEntity) {
            Log::Error("Entity with id '{}' is null!", id);
        } else {
            PublishEntityEvent(EntityEvent::TypeId::Destroying, *mapEntity);
            if (const auto wait = twin->TryGetShared<WaitDestroy>())
                co_await WithCancellation(wait->CompletionSource.GetTask(), token);
            if (const auto hero = twin ? twin->TryGetShared<HeroInteraction>() : nullptr) {
                const InteractionTime* time = twin->TryGet<InteractionTime>();
                // Only work without a real duration waits for the hero to finish here: a missing
                // InteractionTime or a duration of 0 waits, while a duration of 30 goes on at
                // once.
                if ((!time || time->Duration < 1) && !token.IsCancellationRequested())
                    co_await WithCancellation(hero->CompletionSource.GetTask(), token);
            }
            if (Handle<EntityDestroyReactionComponent> reaction =
                    mapEntity->AsWorldEntity().TryGetProperty<EntityDestroyReactionComponent>()) {
                Task<> played = reaction->ExecuteAsync(Handle<Object>(&mapEntity->AsWorldEntity()), token);
                // With a set duration the reaction is let run on its own and the entity leaves
                // after that time, even if the reaction is still playing. Without one, the entity
                // stays until the reaction has ended.
                if (const DestroyAnimationDuration* duration =
                        twin ? twin->TryGet<DestroyAnimationDuration>() : nullptr) {
                    played.Forget();
                    co_await Delay(duration->Duration, token);
                } else {
                    co_await played;
                }
            }
            // Starts as yes for an upgrade and is taken back below when the successor's twin is
            // known and is no obstacle, the same rule as in MustUpdateCells. An entity that does
            // not upgrade passes no.
            bool updateCells = twin && twin->Has<Upgradable>() && twin->Has<InUpgrade>();
            if (updateCells) {
                const auto upgrade = twin->TryGetShared<InUpgrade>();
                // RunUpgrade resolves this source even when the creation failed, so the successor
                // may still be missing after the wait; hence the null test on the lookup below.
                co_await WithCancellation(upgrade->UpgradeCompletionSource.GetTask(), token);
                // Thrown to leave the play early: the handler below swallows it and the closing
                // marks are still set.
                if (!context)
                    throw CancelledError();
                // The successor is shown before the old object is hidden further down, so the spot
                // does not stand empty between the two.
                if (IEntity* next = FindMapEntity(*context, upgrade->State.InstanceId))
                    next->AsWorldEntity().GetSceneObject().SetActive(true);
                const IEcsController* ecs = context->EcsController();
                if (const Entity* nextTwin = ecs ? ecs->TryGetEntity(upgrade->State.InstanceId) : nullptr;
                    nextTwin && !nextTwin->Has<IsObstacle>())
                    updateCells = false;
            }
            if (twin && mapEntity) {
                // The position is read while the map entity is still there;
                // EntityPostInteractionSystem stores it as the last place of work.
                twin->Add(EntityPostInteraction(mapEntity->AxialPosition()));
                mapEntity->AsWorldEntity().GetSceneObject().SetActive(false);
                if (AdventureManager* manager = AdventureManager::Instance())
                    co_await manager->DestroyEntityAsync(mapEntity, updateCells, token);
                if (twin && context)
                    RunDestroyAction(*twin, *context, token);
            }
        }
    } catch (const CancelledError&) {
    } catch (const std::exception& error) {
        Log::Error("Destroying entity '{}' failed: {}", id, error.what());
    }
    if (!twin)
        co_return;
    // With a VisualRewardGrantDelay the end of the show belongs to WaitShowingReward; completing
    // it here would cut the delay short.
    if (!twin->Has<VisualRewardGrantDelay>())
        CompleteAnimation(*twin);
    // ApplyInteractionRewardsSystem and WaitShowingRewardSystem both pass over an entity that has
    // HeroInteraction, so the rewards could not be paid while it stayed.
    twin->Remove<HeroInteraction>();
    twin->Add<FlyRewardsVerified>();
    twin->Add<ToDelete>();
    // Releases RunCompleteUpgrade, which holds back the successor's Created event and creation
    // reaction until the old entity is done.
    if (const InDestroy* destroy = twin->TryGet<InDestroy>())
        destroy->DestroyAnimation.TrySetResult();
}

// Needs the Animation component, which the filter of WaitShowingRewardSystem guarantees. The
// source is copied before the delay, so it can be resolved without the twin.
Task<> WaitShowingReward(Handle<Entity> twin, float delay, CancellationToken token) {
    const TaskCompletionSource<> shown = twin->Get<Animation>().CompletionSource;
    try {
        co_await Delay(delay, token);
    } catch (const CancelledError&) {
        // The land has stopped: the reward counts as shown.
    } catch (const std::exception&) {
        Log::Exception();
    }
    shown.TrySetResult();
}

// Starts a timed process of the entity's map entity, of that many seconds; false when none started. A map entity
// removed earlier in the frame still counts: a cooldown starts on an entity that leaves in the same frame.
bool StartProcess(IAdventureContext& context, const Entity& entity, int64_t duration) {
    EntityProcessController* processes = context.EntityProcessController();
    // The map entity is reached through the link itself, not through the lookup by id that the
    // other systems use, which is what lets a removed one still count.
    const WorldEntityLink* link = entity.Has<EntityLink>() ? entity.TryGet<WorldEntityLink>() : nullptr;
    const IEntity* mapEntity = link ? link->Entity.As<IEntity>().Get() : nullptr;
    if (!processes || !mapEntity || !mapEntity->RuntimeConfig())
        return false;
    const EntityRuntimeConfig& config = *mapEntity->RuntimeConfig();
    return processes->StartProcess(mapEntity->InstanceId(), config.Guid(), config.Name, duration) != nullptr;
}

} // namespace

Filter* InteractionVerifySystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionVerified>().Exclude<AfterProcess>();
}

void InteractionVerifySystem::Execute(Entity& entity) {
    _event.Entity = MapEntityHandle(*_context, entity);
    GlobalEventManager::Publish(_event);
}

// AfterProcess keeps the second verification, at the end of the process, from starting the same
// work over again.
Filter* HandleInteractionProcessSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionVerified>()
                .Include<InteractionTime>()
                .Exclude<AfterProcess>()
                .Exclude<DestroyImmediately>();
}

// When no process could be started, InProcess is not added, and the outcome follows at once as if
// the work took no time.
void HandleInteractionProcessSystem::Execute(Entity& entity) {
    if (StartProcess(*_context, entity, entity.Get<InteractionTime>().Duration))
        entity.Add<InProcess>();
}

Filter* GiveRewardSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionVerified>().Include<InteractionReward>().Exclude<InProcess>();
}

// Resolves the loot into concrete rewards once and gives the same result to the payment and to the
// event, so both speak of the same draw. Without an InteractionVerifiedCost the energy spent
// counts as 0.
void GiveRewardSystem::Execute(Entity& entity) {
    session::Rewards rewards = city::ResourcesExtensions::Resolve(entity.Get<InteractionReward>().Loot);
    std::shared_ptr<city::ResourceContext> place = RewardPlace(*_context, entity);
    const InteractionVerifiedCost* cost = entity.TryGet<InteractionVerifiedCost>();
    city::RewardContext context(std::move(rewards), cost ? cost->Context.GetEnergyCount() : 0, place);
    Animation animation;
    // The entity shares the completion source of the reward's place, so completing the Animation
    // also tells whoever holds that place that the show is over.
    animation.CompletionSource = *place->AnimationSource;
    entity.Add(std::move(animation));
    // The payment takes a copy and the event takes the original by move, so this line has to stay
    // ahead of the publishing.
    entity.Add(ApplyRewards(context));
    GlobalEventManager::Publish(AdventureRewardEvent{MapEntityHandle(*_context, entity), std::move(context)});
}

Filter* UpgradeMapEntitySystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionVerified>().Include<Upgradable>().Exclude<InProcess>();
}

// Builds the successor's state from the current one under a new instance id and records it before
// the creation starts, so the upgrade is in the state even if the creation is cut off.
void UpgradeMapEntitySystem::Execute(Entity& entity) {
    const IEntity* mapEntity = FindMapEntity(*_context, entity);
    IAdventureMap* map = _context->Map();
    if (!mapEntity || !map)
        return;
    const std::string& nextKey = entity.Get<Upgradable>().NextEntity.Key();
    const EntityMapState& current = mapEntity->DefaultState();
    EntityMapState next = current.Clone(nextKey);
    next.AssetKey = nextKey;
    next.InstanceId = map->GetNewEntityInstanceId();
    next.AxialPosition = mapEntity->AxialPosition();
    // The root is the first entity of the chain and is passed along unchanged. If entity 7 has no
    // root and upgrades to 12, then 12 gets root 7; when 12 upgrades to 15, the root is still 7.
    next.RootInstanceId = current.RootInstanceId.value_or(mapEntity->InstanceId());
    _context->State().AddAddedEntities(next);
    RunUpgrade(Handle<Entity>(&entity), std::move(next), GetCancellationToken()).Forget();
}

Filter* DestroyMapEntitySystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionVerified>().Exclude<InProcess>().Exclude<WaitHero>();
}

// Does the bookkeeping of the removal first, then closes what the player could still touch, and
// last picks the way out: InDestroy for the animated one, or immediate removal under NoAnimation.
void DestroyMapEntitySystem::Execute(Entity& entity) {
    IEntity* mapEntity = FindMapEntity(*_context, entity);
    if (!mapEntity)
        return;
    const int id = mapEntity->InstanceId();
    AdventureState& state = _context->State();
    // An entity that was added in play, such as the result of an upgrade, only loses its added
    // record; any other has to be listed as removed. If 12 came from an upgrade of 7, then 7 goes
    // onto the removed list, while 12 later just drops out of the added one.
    if (state.AddedEntities().contains(id))
        state.RemoveAddedEntities(id);
    else
        state.AddRemovedEntities(id);
    state.RemoveEntityInteractionState(id);
    // The fog that this entity holds back lifts only after its animation; a quit before then must not lose it.
    if (const HighFogUnlocker* unlocker = entity.TryGet<HighFogUnlocker>())
        state.AddUnlockedHighFog(unlocker->ZoneId);
    // So are the entities that its action will take with it; they keep their records until they have gone.
    if (const DestroyAction* action = entity.TryGet<DestroyAction>(); action && action->Action)
        state.AddPendingRemovedEntities(action->Action->GetTargets(*_context));

    if (TagsController* tags = _context->MapEntitiesTags())
        tags->Unregister(*mapEntity);
    _event.Entity = Handle<IEntity>(mapEntity);
    GlobalEventManager::Publish(_event);
    if (WorldTooltipsController* tooltips = _context->TooltipsController())
        tooltips->CloseActiveTooltip(Handle<ITooltipTarget>(mapEntity));
    // The marker that a creature or a survivor showed again when its tooltip closed goes with it.
    if (MarkersController* markers = _context->MarkersController())
        markers->Hide(EntityMarkerKey(entity.Id()));
    // From here on FocusEntitySystem and PlayVfxEffectSystem pass over the entity.
    entity.Add<Removed>();
    // Inactive children are searched as well, so a part that is switched off now does not keep its
    // tap component.
    for (const Handle<EntityInteractionComponent>& tappable :
         mapEntity->AsWorldEntity().GetSceneObject().GetComponentsInChildren<EntityInteractionComponent>(
             Inactive::Include))
        if (tappable)
            tappable->DestroyComponent();

    // An upgradable entity takes the animated way even without a destroy reaction, because only
    // that way waits for the successor before the old object is hidden.
    if (!mapEntity->AsWorldEntity().TryGetProperty<EntityDestroyReactionComponent>() && !entity.Has<Upgradable>())
        entity.Add<NoAnimation>();
    if (!entity.Has<NoAnimation>()) {
        // Carries the source that RunDestroyAnimation resolves at its end. The marks set below are
        // left to that coroutine, so that fog and flying rewards wait for the animation.
        entity.Add<InDestroy>();
        return;
    }
    entity.Add<FlyRewardsVerified>();
    entity.Add<ToDelete>();
    entity.Add(EntityPostInteraction(mapEntity->AxialPosition()));
    const bool updateCells = MustUpdateCells(*_context, entity);
    PublishEntityEvent(EntityEvent::TypeId::Destroying, *mapEntity);
    if (AdventureManager* manager = AdventureManager::Instance())
        manager->DestroyEntityAsync(Handle<IEntity>(mapEntity), updateCells, GetCancellationToken()).Forget();
    // After the pass, so that its targets go through the whole of the next one; marked now, they would meet only
    // the systems after this one, and leave unrecorded and unrewarded.
    RunDestroyActionAfterPass(Handle<Entity>(&entity), _context, GetCancellationToken()).Forget();
}

Filter* StartCooldownSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionVerified>().Include<Cooldown>().Exclude<InProcess>();
}

// The result is not used and no InProcess is added here, so a cooldown does not hold back the
// outcome the way timed work does.
void StartCooldownSystem::Execute(Entity& entity) {
    StartProcess(*_context, entity, entity.Get<Cooldown>().Duration);
}

Filter* RunForgetAnimationSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionVerified>()
                .Include<ForgetAnimation>()
                .Include<Animation>()
                .Exclude<InProcess>()
                .Exclude<NoAnimation>();
}

// Completes the show within the pass, so a waiter on the reward's source does not depend on the
// destroy animation to end.
void RunForgetAnimationSystem::Execute(Entity& entity) {
    CompleteAnimation(entity);
}

Filter* DestroyMapEntityAnimationSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionVerified>().Exclude<InProcess>().Exclude<NoAnimation>().Exclude<WaitHero>();
}

// Busy is set before the coroutine starts, as the entity stays in the world through the waits that
// follow.
void DestroyMapEntityAnimationSystem::Execute(Entity& entity) {
    entity.Add<Busy>();
    RunDestroyAnimation(Handle<Entity>(&entity), _context, GetCancellationToken()).Forget();
}

Filter* CompleteUpgradeMapEntitySystem::GetFilter(World& world) {
    return &world.CreateFilter<CompleteUpgrade>().Exclude<InProcess>();
}

void CompleteUpgradeMapEntitySystem::Execute(Entity& entity) {
    RunCompleteUpgrade(Handle<Entity>(&entity), _context, GetCancellationToken()).Forget();
}

// The delay is not counted while a hero is still at work: RunDestroyAnimation takes
// HeroInteraction away when the play is over.
Filter* WaitShowingRewardSystem::GetFilter(World& world) {
    return &world.CreateFilter<Animation>()
                .Include<VisualRewardGrantDelay>()
                .Exclude<InProcess>()
                .Exclude<NoAnimation>()
                .Exclude<HeroInteraction>();
}

void WaitShowingRewardSystem::Execute(Entity& entity) {
    WaitShowingReward(Handle<Entity>(&entity), entity.Get<VisualRewardGrantDelay>().Delay, GetCancellationToken())
        .Forget();
}

Filter* RunUseMultipleEntityAnimationSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionVerified>().Include<Animation>().Exclude<InProcess>().Exclude<NoAnimation>();
}

void RunUseMultipleEntityAnimationSystem::Execute(Entity& entity) {
    CompleteAnimation(entity);
}

// FlyRewardsVerified comes either from immediate removal or from the end of the destroy animation;
// an entity without rewards to apply is passed over.
Filter* FlyRewardsSystem::GetFilter(World& world) {
    return &world.CreateFilter<FlyRewardsVerified>().Include<ApplyRewards>();
}

void FlyRewardsSystem::Execute(Entity& entity) {
    if (!session::GameSession::Started() || !session::GameSession::HasManager<city::EffectsManager>())
        return;
    const city::RewardContext& context = entity.Get<ApplyRewards>().Context;
    // A place that has neither kind of location leaves the start at the world's origin.
    Vec3 from(0);
    if (const auto* location = dynamic_cast<const city::LocationResourceContext*>(context.Context.get()))
        from = location->WorldPosition;
    else if (const auto* anchor = dynamic_cast<const city::AnchorLocationResourceContext*>(context.Context.get()))
        from = anchor->WorldPosition;
    session::GameSession::GetManager<city::EffectsManager>()
        .PlayRewardsFlyEffectAsync(context.Rewards, from, GetCancellationToken())
        .Forget();
}

Filter* ApplyInteractionRewardsSystem::GetFilter(World& world) {
    return &world.CreateFilter<ApplyRewards>().Exclude<HeroInteraction>().Exclude<WaitHero>();
}

void ApplyInteractionRewardsSystem::Execute(Entity& entity) {
    if (ResourcesManager* resources = _context->ResourcesManager())
        resources->Apply(entity.Get<ApplyRewards>().Context);
}

Filter* FocusEntitySystem::GetFilter(World& world) {
    return &world.CreateFilter<FocusEntity>().Exclude<Removed>();
}

void FocusEntitySystem::Execute(Entity& entity) {
    AdventureManager* manager = AdventureManager::Instance();
    IEntity* mapEntity = FindMapEntity(*_context, entity);
    if (!manager || !mapEntity)
        return;
    const FocusEntity& focus = entity.Get<FocusEntity>();
    manager->FocusOnEntity(*mapEntity, focus.Arrow, false, focus.Offset, focus.Zoom, 0.5f, Ease::Unset, false);
}

// ToDelete is set after the animation, so the fog lifts only then, although the zone was already
// recorded as unlocked when the entity was removed.
Filter* UnlockHighFogSystem::GetFilter(World& world) {
    return &world.CreateFilter<HighFogUnlocker>().Include<ToDelete>();
}

void UnlockHighFogSystem::Execute(Entity& entity) {
    const HighFogUnlocker& unlocker = entity.Get<HighFogUnlocker>();
    if (IAdventureMap* map = _context->Map())
        map->UnlockHighFog(unlocker.ZoneId, unlocker.AnimationDelay);
}

Filter* EntityPostInteractionSystem::GetFilter(World& world) {
    return &world.CreateFilter<EntityPostInteraction>();
}

void EntityPostInteractionSystem::Execute(Entity& entity) {
    _context->State().SetLastWorkPosition(entity.Get<EntityPostInteraction>().AxialPosition);
}

} // namespace ember::adventure

namespace ember::adventure {

Filter* PlayVfxEffectSystem::GetFilter(World& world) {
    return &world.CreateFilter<PlayVfxEffect>().Exclude<Removed>();
}

void PlayVfxEffectSystem::Execute(Entity& entity) {
    VfxEffectsController* effects = _context->VfxEffectsController();
    const IEntity* mapEntity = FindMapEntity(*_context, entity);
    if (!effects || !mapEntity)
        return;
    const PlayVfxEffect& effect = entity.Get<PlayVfxEffect>();
    // Normalizing a zero vector would divide by zero, so a near-zero direction becomes plain zero.
    // Height is dropped only afterwards: (0, 3, 4) becomes (0, 0.6, 0.8) and then (0, 0, 0.8),
    // while (0, -2, 0) ends as zero.
    const Vec3 direction = glm::length(effect.Direction) <= 0.00001f ? Vec3(0) : glm::normalize(effect.Direction);
    VfxEffectContext context;
    context.Position = mapEntity->WorldPosition();
    // A zero look direction leaves the effect unturned.
    context.Rotation = LookRotation(Vec3(direction.x, 0, direction.z), Axis::Up);
    context.Delay = 0.5f;
    effects->Play(effect.EffectType, context);
}

} // namespace ember::adventure
