/*
 * Sends heroes to map entities and home again. HeroInteractionReadySystem waits for a hero and
 * binds it to the target with HeroInteraction; HandleHeroActionSystem then leads the action
 * through path, walk, payment and work. Walk and work run in systems of their own: the action adds
 * HeroMoveTo or HeroInteractionWithEntity to the hero and waits for its CompletionSource, which
 * therefore has to be completed on every way out. The filters make the two components exclude each
 * other, so the walk must be off before the work can start. HeroBrain carries the state by which
 * HeroBrainSystem sends idle heroes back.
 */
#include "adventure/systems/heroes/HeroSystems.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContext.h"
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureState.h"
#include "adventure/ResourcesManager.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/AdventureHeroRuntimeConfig.h"
#include "adventure/heroes/HeroAnimation.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/heroes/HeroEntity.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "base/Checked.h"
#include "base/Log.h"
#include "base/ScopeExit.h"
#include "city/view/HeroSkinView.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <fmt/format.h>

namespace ember::adventure {
namespace {

// Thrown inside a walk or a work routine, it ends that routine, and EndWhenDone still tells the
// waiter.
struct TimeoutError : Error {
    using Error::Error;
};

// Waits for `task` for at most `seconds` of game time, and then fails.
Task<> WaitAtMost(Task<> task, float seconds, CancellationToken token) {
    // Linked to the caller's token, so that the delay ends with it; cancelled below once the race
    // is decided, so that no delay is left running.
    const CancellationSource timer = CancellationSource::Linked({token});
    const int first = co_await WhenAny({task, Delay(seconds, timer.Token())});
    timer.Cancel();
    // WhenAny gives the index of the one that ended first: 0 is the task, 1 the delay. The task
    // itself is not cancelled when the delay wins.
    if (first != 0)
        throw TimeoutError("Timed out after {} s", seconds);
    // Passes on the failure of a task that ended in time but did not succeed.
    task.Result();
}

Task<> Wait(const TaskCompletionSource<>& source, CancellationToken token) {
    return WithCancellation(source.GetTask(), token);
}

// A hero without a link gives an empty handle, and the link may be there before its figure is, so
// callers test the result.
Handle<HeroEntity> FigureOf(const Entity& hero) {
    const WorldEntityLink* link = hero.TryGet<WorldEntityLink>();
    return link ? link->Entity.As<HeroEntity>() : Handle<HeroEntity>();
}

// An empty figure gives an empty animation, so a caller that tests the animation needs no test of
// the figure before it.
Handle<HeroAnimation> AnimationOf(const Handle<HeroEntity>& figure) {
    return figure ? figure->TryGetProperty<HeroAnimation>() : Handle<HeroAnimation>();
}

// Facing along `direction` on the ground.
Quat Facing(Vec3 direction) {
    // The height is dropped, so that a hero facing something higher or lower stays upright.
    direction.y = 0;
    return LookRotation(direction);
}

// Takes the component off, unless a newer one has taken its place.
template <class Component>
void RemoveIfStill(const Handle<Entity>& entity, const Component* component) {
    // Compared by address: a routine that ends late leaves alone the component that a later step
    // has added.
    if (entity && entity->TryGet<Component>() == component)
        entity->Remove<Component>();
}

// Ends a hero's walk or work however the routine ends: its waiter is told, and the hero lets go of it and of turning.
template <class Step>
auto EndWhenDone(Handle<Entity> hero, std::shared_ptr<Step> step) {
    // A step that failed or was cancelled reports the same plain result as one that went well, so
    // the waiter has to look for itself whether the target is still there, as RunActionAsync does.
    return ScopeExit([hero = std::move(hero), step = std::move(step)] {
        step->CompletionSource.TrySetResult();
        RemoveIfStill(hero, step.get());
        if (hero)
            hero->Remove<EntityRotation>();
    });
}

} // namespace

Filter* AdventureHeroTapSystem::GetFilter(World& world) {
    return &world.CreateFilter<TapTarget>().Include<AdventureHero>();
}

// A tap on a hero is used up and has no other effect.
void AdventureHeroTapSystem::Execute(Entity& entity) {
    entity.Remove<TapTarget>();
}

Filter* HeroInteractionCostVerificationSystem::GetFilter(World& world) {
    // A blocker's price is its slots, paid in its popup before it asks for a hero.
    return &world.CreateFilter<InteractionReady>()
                .Include<HeroesRequirement>()
                .Include<InteractionCost>()
                .Exclude<AdventureBlocker>();
}

// Tests the price before a hero is sent but takes nothing; the payment is asked for in
// RunActionAsync, once the hero has arrived. It has to see InteractionReady before WaitHeroAsync
// takes that mark off.
void HeroInteractionCostVerificationSystem::Execute(Entity& entity) {
    // An entity with an entry among the state's interactions keeps its mark without a test of the
    // price.
    if (_context->State().EntityInteractions().contains(entity.Id()))
        return;
    const city::CityPrices& prices = entity.Get<InteractionCost>().Prices;
    const ResourcesManager* resources = _context->ResourcesManager();
    // Without a ResourcesManager the price counts as one that cannot be paid.
    if (resources && resources->Test(city::PriceContext(prices)))
        return;
    // Taken off so that HeroInteractionReadySystem sends no hero for it.
    entity.Remove<InteractionReady>();
    FailForLackOf(entity, prices);
}

Filter* HeroInteractionReadySystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionReady>()
                .Include<HeroesRequirement>()
                .Exclude<InteractionFailed>()
                .Exclude<WaitHero>()
                .Exclude<HeroInteraction>();
}

void HeroInteractionReadySystem::Execute(Entity& entity) {
    TasksManager* tasks = _context->TasksManager();
    if (!tasks || !tasks->HasActiveHeroes()) {
        // InteractionFailed also takes the entity out of this filter, although InteractionReady
        // stays on.
        entity.Add<InteractionFailed>();
        entity.Add<LackOfHeroes>();
        return;
    }
    WaitHeroAsync(Handle<Entity>(&entity)).Forget();
}

// Turns InteractionReady into a HeroInteraction once a hero is free, or into InteractionFailed.
// The entity may leave the map during the wait, so the handle is tested after it.
Task<> HeroInteractionReadySystem::WaitHeroAsync(Handle<Entity> entity) {
    entity->Remove<InteractionReady>();
    // Both the swap of the marks and the filter's exclusion of WaitHero keep a second wait from
    // starting for the same entity.
    entity->Add<WaitHero>();
    const ScopeExit removeWait([entity] {
        if (entity)
            entity->Remove<WaitHero>();
    });
    try {
        const std::shared_ptr<IInteractionTask> task = _context->TasksManager()->StartTask(entity->Id());
        if (!task) {
            entity->Add<InteractionFailed>();
            co_return;
        }
        const std::shared_ptr<IHeroEntry> hero = co_await task->WaitHeroAsync(GetCancellationToken());
        if (!entity)
            co_return;
        if (!hero) {
            entity->Add<InteractionFailed>();
            co_return;
        }
        // An entity being removed takes no hero, and this does not count as a failure.
        if (entity->Has<Removed>())
            co_return;
        // HandleHeroActionSystem leaves out entities with WaitHero, so the action starts only
        // after removeWait has run.
        entity->Add(HeroInteraction(hero));
    } catch (const CancelledError&) {
        // A cancelled wait fails the interaction like an error does, but is not logged.
        if (entity)
            entity->Add<InteractionFailed>();
    } catch (const std::exception& error) {
        Log::Error("Waiting for a hero for '{}' failed: {}", entity ? entity->Id() : 0, error.what());
        if (entity)
            entity->Add<InteractionFailed>();
    }
}

Filter* HandleHeroActionSystem::GetFilter(World& world) {
    return &world.CreateFilter<HeroInteraction>()
                .Exclude<WaitHero>()
                .Exclude<NoAnimation>()
                .Exclude<InteractionFailed>();
}

void HandleHeroActionSystem::Execute(Entity& entity) {
    ActAsync(Handle<Entity>(&entity), entity.TryGetShared<HeroInteraction>()).Forget();
}

// Runs the action and tidies up after it, whatever its end. Failures are kept until hero, brain
// and target have been set right, and are logged last.
Task<> HandleHeroActionSystem::ActAsync(Handle<Entity> target, std::shared_ptr<HeroInteraction> interaction) {
    // Runs on every way out: whoever waits for the interaction is told, and the target drops this
    // HeroInteraction unless a newer one has replaced it.
    const ScopeExit release([target, interaction] {
        RemoveIfStill(target, interaction.get());
        interaction->CompletionSource.TrySetResult();
    });
    // After a success Busy stays on; it is taken off below when the action threw, and by giveUp in
    // RunActionAsync.
    target->Add<Busy>();
    const std::shared_ptr<IHeroEntry> hero = interaction->Hero;
    const Handle<Entity> heroEntity(&hero->GetEntity());
    const std::shared_ptr<HeroBrain> brain = heroEntity->TryGetShared<HeroBrain>();
    std::exception_ptr failure;
    bool cancelled = false;
    try {
        co_await RunActionAsync(target, hero, GetCancellationToken());
    } catch (const CancelledError&) {
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    const bool threw = cancelled || failure;
    // A thrown action has not let its task go, while giveUp has already done so for one that ended
    // quietly.
    if (threw && brain && brain->Task)
        brain->Task->Complete();
    // A cancellation may come in the middle of a step, so both step components are cleared; one
    // left behind would keep the other step's system from taking the hero.
    if (heroEntity) {
        heroEntity->Remove<HeroMoveTo>();
        heroEntity->Remove<HeroInteractionWithEntity>();
    }
    if (brain) {
        // HeroBrainSystem counts its timeout from this moment, and Idle is the state in which it
        // may send the hero home.
        brain->LastActionTime = float(Time().Now());
        brain->State = HeroState::Idle;
    }
    if (threw && target) {
        target->Remove<Busy>();
        target->Add<InteractionFailed>();
    }
    if (failure) {
        try {
            // Thrown again only to reach its message.
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            Log::Error("Hero action on '{}' failed: {}", target ? target->Id() : 0, error.what());
        }
    }
}

// Leads the action in order: path, walk, payment if the target has a price, work, and the final
// mark. A target that vanishes during a wait ends it as a cancellation, which ActAsync turns into
// its clean-up.
Task<> HandleHeroActionSystem::RunActionAsync(Handle<Entity> target, std::shared_ptr<IHeroEntry> hero,
                                              CancellationToken token) {
    const Handle<Entity> heroEntity(&hero->GetEntity());
    const std::shared_ptr<HeroBrain> brain = heroEntity->TryGetShared<HeroBrain>();
    if (!brain)
        throw InvalidOperationError("Hero '{}' has no brain", heroEntity->Id());
    // Failing without a fault, the hero lets the task go and the target is free again, rather than both staying bound
    // until the target leaves the map.
    const auto giveUp = [&] {
        target->Add<InteractionFailed>();
        target->Remove<Busy>();
        if (brain->Task)
            brain->Task->Complete();
    };
    IEntity* mapEntity = FindMapEntity(*_context, *target);
    if (!mapEntity) {
        giveUp();
        co_return;
    }
    // Any state but Idle keeps HeroBrainSystem from sending the hero home during the action.
    brain->State = HeroState::Work;
    // Read before the waits, since both steps name their target by this id.
    const int targetId = target->Get<EntityLink>().InstanceId;
    auto [found, path] =
        co_await _context->TasksManager()->TryFindPathToEntity(hero, Handle<IEntity>(mapEntity), token);
    if (!target)
        throw CancelledError();
    if (!found) {
        giveUp();
        co_return;
    }

    // Shared between this routine and the component, so that the completion can still be awaited
    // after the component is off the hero.
    const auto moveTo = std::make_shared<HeroMoveTo>(targetId, std::move(path));
    heroEntity->Add(moveTo);
    {
        // The block ends before the work begins, since HeroInteractionWithEntitySystem passes over
        // a hero that still has HeroMoveTo.
        const ScopeExit removeMove([heroEntity] {
            if (heroEntity)
                heroEntity->Remove<HeroMoveTo>();
        });
        co_await Wait(moveTo->CompletionSource, token);
    }

    if (!target)
        throw CancelledError();
    if (target->Has<InteractionCost>()) {
        InteractionCostVerification& verification = target->Add<InteractionCostVerification>();
        // Copied out of the component, which may be gone from the target before the answer comes.
        const TaskCompletionSource<bool> paid = verification.CompletionSource;
        // A price that can no longer be paid ends the action as a cancellation.
        if (!co_await WithCancellation(paid.GetTask(), token))
            throw CancelledError();
    }

    if (!target)
        throw CancelledError();
    const auto work = std::make_shared<HeroInteractionWithEntity>(targetId);
    heroEntity->Add(work);
    co_await Wait(work->CompletionSource, token);

    if (!target)
        throw CancelledError();
    // Added only after walk, payment and work have all been waited for.
    target->Add<LogicInteractionVerified>();
}

Filter* HeroInitializeSystem::GetFilter(World& world) {
    return &world.CreateFilter<Hero>().Exclude<WorldEntityLink>().Exclude<HeroBrain>();
}

void HeroInitializeSystem::Execute(Entity& entity) {
    const Hero& hero = entity.Get<Hero>();
    // Link and brain go on before the figure is made, and either one takes the hero out of this
    // filter; the link stays empty until the last line fills it.
    WorldEntityLink& link = entity.Add(WorldEntityLink(nullptr));
    entity.Add<HeroBrain>();
    const Handle<SceneObject> object = hero.Template->Instantiate();
    object->SetName(
        fmt::format("{} (id: {}, entityId: {})", hero.Template->Root().Name(), hero.Config->HeroId, entity.Id()));
    const Handle<HeroEntity> figure = object->GetComponent<HeroEntity>();
    // The template must carry a HeroEntity, as the walk, the work and the way home all reach the
    // figure through the link.
    if (!figure)
        throw InvalidDataError("The figure of hero '{}' has no HeroEntity", hero.Config->HeroId);
    // Hidden from the start, the figure stands as one that has gone home, whose last state was "teleport_hide": its
    // first way out then needs no hide first, and starts on the frame that a later one would, so that a game started
    // again sends its heroes out on the frames of the game that went on.
    if (const Handle<HeroAnimation> animation = AnimationOf(figure)) {
        animation->SetCamera(_context->CameraController());
        animation->Play(HeroAnimationType::TeleportHide);
    }
    figure->Initialize(*hero.Config);
    link.Entity = figure;
}

Filter* HeroMoveToSystem::GetFilter(World& world) {
    return &world.CreateFilter<Hero>()
                .Include<WorldEntityLink>()
                .Include<HeroBrain>()
                .Include<HeroMoveTo>()
                .Exclude<HeroInteractionWithEntity>();
}

void HeroMoveToSystem::Execute(Entity& entity) {
    MoveAsync(Handle<Entity>(&entity), entity.TryGetShared<HeroMoveTo>()).Forget();
}

// Places the figure if it is hidden or the path starts with a teleport, then walks it along the
// path. A target, figure or animation that is missing ends the walk early, and the waiter is still
// told through finish.
Task<> HeroMoveToSystem::MoveAsync(Handle<Entity> hero, std::shared_ptr<HeroMoveTo> moveTo) {
    const auto finish = EndWhenDone(hero, moveTo);
    const CancellationToken token = GetCancellationToken();
    Entity* target = _context->EcsController()->TryGetEntity(moveTo->TargetEntityId);
    if (!target)
        co_return;
    const MapGrid& grid = Required(_context->Grid());
    const Handle<HeroEntity> figure = FigureOf(*hero);
    // Kept by pointer: the routine outlives the frame, and the component may be taken off meanwhile.
    const auto rotationComponent = std::make_shared<EntityRotation>();
    hero->Add(rotationComponent);
    EntityRotation& rotation = *rotationComponent;
    // By handle: the map may let go of the target while the figure vanishes.
    const Handle<IEntity> mapEntity = MapEntityHandle(*_context, *target);
    const Handle<HeroAnimation> animation = AnimationOf(figure);
    if (!figure || !animation)
        co_return;
    const std::vector<ProcessedCell>& path = moveTo->Path;
    // An empty path means that there is nowhere to walk, so the action goes on with the hero where
    // it stands.
    if (path.empty()) {
        animation->CrossFade(HeroAnimationType::Idle);
        co_return;
    }
    const float rotationSmooth = animation->Settings().RotationSmooth();
    // Measured in unscaled time, unlike the limits of WaitAtMost, so that slowed game time does
    // not stretch the walk. Past it the walk stops where it is and ends like a finished one.
    const double deadline = Time().UnscaledNow() + CancellationTimeoutDuration;
    const auto stopped = [&] { return token.IsCancellationRequested() || !figure || Time().UnscaledNow() >= deadline; };

    const ProcessedCell& first = path.front();
    const bool hidden = !figure->Owner().IsActiveSelf();
    // A visible hero whose path does not begin with a teleport starts from where it stands.
    // Otherwise it is set down on the first cell, and only a hidden one also plays the animations.
    if (!hidden && !HasAny(first.Flags, ProcessedCellFlags::Teleport)) {
        rotation.Rotation = figure->Rotation();
        rotation.Speed = rotationSmooth;
    } else {
        if (hidden)
            co_await WaitAtMost(animation->PlayAsync(HeroAnimationType::TeleportHide, token), TimeoutDuration, token);
        // Figure and hero may both have gone while the animation played.
        if (!figure || !hero)
            co_return;
        const Vec3 position = grid.ToWorldPosition(first.X, first.Y, true);
        figure->SetWorldPosition(position);
        // Turned towards the target, or towards its own place if the target has left the map.
        const Vec3 targetPosition = mapEntity ? mapEntity->WorldPosition() : position;
        figure->SetRotation(Facing(targetPosition - position));
        rotation.Rotation = figure->Rotation();
        rotation.Speed = rotationSmooth;
        if (hidden) {
            GlobalEventManager::Publish(AdventureHeroVisible{hero->Get<Hero>().Config->HeroId, true});
            // Has to be active before TeleportShow is played on it.
            figure->Owner().SetActive(true);
            co_await WaitAtMost(animation->PlayAsync(HeroAnimationType::TeleportShow, token), TimeoutDuration, token);
        }
    }
    if (!figure || !animation)
        co_return;

    const city::CityHeroViewSettings& settings = animation->Settings();
    animation->SetWalkSpeed(0);
    animation->CrossFade(HeroAnimationType::Move);
    // Kept from stride to stride: SmoothDamp reads and updates it to speed up and slow down
    // evenly.
    Vec3 velocity{0};
    size_t index = 0;
    // A stride a frame, polled as one wait for the whole walk, so that no frame of it allocates. True once it is over.
    const auto stride = [&] {
        if (index >= path.size() || stopped())
            return true;
        const Vec3 position = figure->WorldPosition();
        Vec3 waypoint = grid.ToWorldPosition(path[index].X, path[index].Y, true);
        const Vec3 direction{waypoint.x - position.x, 0, waypoint.z - position.z};
        // Puts the figure exactly on the last waypoint, since the tolerance would otherwise leave
        // it a little short.
        const auto arrive = [&] {
            figure->SetWorldPosition(waypoint);
            rotation.Rotation = Facing(direction);
            animation->SetWalkSpeed(0);
        };
        if (SquaredLength(direction) < 1e-10f) {
            if (++index == path.size()) {
                arrive();
                return true;
            }
        }
        Vec3 next =
            SmoothDamp(position, waypoint, velocity, settings.SmoothTime(), Time().DeltaTime(), settings.WalkSpeed());
        // Draws the height towards the cell's Offset by ten times the frame's time: 16% of the gap
        // in a frame of 0.016 s, and all of it from 0.1 s on, where the clamp keeps it from
        // overshooting.
        if (const GridCell* cell = grid.GetCell(grid.ToAxialPosition(next)))
            next.y += (cell->Offset - next.y) * std::clamp(Time().DeltaTime() * 10, 0.f, 1.f);
        figure->SetWorldPosition(next);
        rotation.Rotation = Facing(direction);
        rotation.Speed = rotationSmooth;
        // A share of the greatest speed: moving at 1.5 with a MaxWalkSpeed of 3 sets 0.5.
        animation->SetWalkSpeed(glm::length(velocity) / settings.MaxWalkSpeed());
        const float distance = glm::length(waypoint - next);
        // Waypoints on the way count as reached within a cell's size, which rounds the corners;
        // the last one needs the tolerance. On a path of three cells, 0 and 1 are passed early and
        // 2 is walked up to.
        if (distance < settings.WaypointTolerance() || (index + 1 < path.size() && distance < grid.CellSize())) {
            if (++index == path.size()) {
                arrive();
                return true;
            }
        }
        return false;
    };
    // The first stride is made on this frame, and a walk that it finishes needs no wait. The
    // lambdas refer to locals of this routine, which live until the wait is over.
    if (!stride())
        co_await WaitUntil([&stride] { return stride(); }, token);
    if (!token.IsCancellationRequested() && figure)
        animation->CrossFade(HeroAnimationType::Idle);
}

Filter* HeroInteractionWithEntitySystem::GetFilter(World& world) {
    return &world.CreateFilter<Hero>()
                .Include<WorldEntityLink>()
                .Include<HeroBrain>()
                .Include<HeroInteractionWithEntity>()
                .Exclude<HeroMoveTo>();
}

void HeroInteractionWithEntitySystem::Execute(Entity& entity) {
    InteractAsync(Handle<Entity>(&entity), entity.TryGetShared<HeroInteractionWithEntity>()).Forget();
}

// Turns the hero to the target, plays the target's own reaction or a plain Take, and rests. As
// with the walk, finish tells the waiter on every way out.
Task<> HeroInteractionWithEntitySystem::InteractAsync(Handle<Entity> hero,
                                                      std::shared_ptr<HeroInteractionWithEntity> interaction) {
    const auto finish = EndWhenDone(hero, interaction);
    const CancellationToken token = GetCancellationToken();
    Entity* target = _context->EcsController()->TryGetEntity(interaction->TargetEntityId);
    if (!target)
        co_return;
    const Handle<HeroEntity> figure = FigureOf(*hero);
    const Handle<HeroAnimation> animation = AnimationOf(figure);
    if (!animation)
        co_return;
    if (IEntity* mapEntity = FindMapEntity(*_context, *target)) {
        EntityRotation rotation;
        rotation.Rotation = Facing(mapEntity->WorldPosition() - figure->WorldPosition());
        rotation.Speed = animation->Settings().RotationSmooth();
        // Taken off again by finish, so that the turning does not outlast the work.
        hero->Add(rotation);
    }
    const WorldEntityLink* link = target->TryGet<WorldEntityLink>();
    // A target whose map entity has an EntityHeroInteractionComponent decides for itself what the
    // hero does; the others get the Take animation.
    const Handle<EntityHeroInteractionComponent> reaction =
        link && link->Entity ? link->Entity->TryGetProperty<EntityHeroInteractionComponent>()
                             : Handle<EntityHeroInteractionComponent>();
    Task<> work = reaction ? reaction->ExecuteAsync(Handle<Object>(figure.Get()), token)
                           : animation->CrossFadeAsync(HeroAnimationType::Take, token);
    // If the work takes too long this throws, and the rest below is skipped.
    co_await WaitAtMost(std::move(work), TimeoutDuration, token);
    if (!animation)
        co_return;
    animation->CrossFade(HeroAnimationType::Idle);
    // A quarter of a second passes before finish runs, so the waiting action goes on that much
    // later.
    co_await Delay(0.25f, token);
}

Filter* HeroBrainSystem::GetFilter(World& world) {
    return &world.CreateFilter<Hero>().Include<WorldEntityLink>().Include<HeroBrain>();
}

// Starts from the real visibility, so that the first Update does not take a city already in view
// for one that has just appeared.
void HeroBrainSystem::Initialize(World&) {
    _cityVisible = _context->CityVisibility().Value();
}

void HeroBrainSystem::Update(World&) {
    if (GetCancellationToken().IsCancellationRequested())
        return;
    const float now = float(Time().Now());
    const bool visible = _context->CityVisibility().Value();
    const float timeout = _context->AdventureConfig().ReturnToCityTimeout;
    for (const auto& entity : GetEntities()) {
        const HeroBrain& brain = entity->Get<HeroBrain>();
        // Heroes with a task or in a state other than Idle stay, and while the city is hidden
        // nobody is sent home.
        if (brain.Task || brain.State != HeroState::Idle || !visible)
            continue;
        // When the city has just come into view, idle heroes leave at once. Otherwise, with a
        // timeout of 10 and a last action at 42, a hero leaves from 52 on.
        if (!_cityVisible || now >= brain.LastActionTime + timeout)
            ReturnToCityAsync(Handle<Entity>(entity.get())).Forget();
    }
    // Stored after the loop, which still needs last frame's value to notice the change.
    _cityVisible = visible;
}

// Plays the hero's disappearance and puts the figure back at its starting place. The brain is held
// by shared pointer, as finish still writes to it after the wait.
Task<> HeroBrainSystem::ReturnToCityAsync(Handle<Entity> hero) {
    const std::shared_ptr<HeroBrain> brain = hero->TryGetShared<HeroBrain>();
    // Also runs when the animation is cancelled or fails, so that the hero does not stay in
    // ReturnToCity.
    const ScopeExit finish([brain] {
        brain->StateTask.reset();
        brain->State = HeroState::Deactivated;
    });
    // No longer Idle, the hero is not sent home a second time by Update.
    brain->State = HeroState::ReturnToCity;
    brain->StateTask.emplace();
    const Handle<HeroEntity> figure = FigureOf(*hero);
    if (const Handle<HeroAnimation> animation = AnimationOf(figure)) {
        GlobalEventManager::Publish(AdventureHeroVisible{hero->Get<Hero>().Config->HeroId, false});
        co_await animation->PlayAsync(HeroAnimationType::TeleportHide, GetCancellationToken());
    }
    if (figure) {
        // Home, the figure stands where a new one is made: the hero's next way then starts from the city, as it does
        // once the game has been started again, and not from wherever it last stood.
        SceneObject& object = figure->Owner();
        const SceneObject& made = hero->Get<Hero>().Template->Root();
        // Switched off before it is moved, so that the jump is not seen; MoveAsync takes an
        // inactive figure for a hidden one.
        object.SetActive(false);
        object.SetLocalPosition(made.LocalPosition());
        object.SetLocalRotation(made.LocalRotation());
    }
    // Completed before finish resets it, so that whoever waits for the return gets its result.
    if (brain->StateTask)
        brain->StateTask->TrySetResult();
}

} // namespace ember::adventure
