/*
 * Finds which entities bar the way to one that heroes cannot reach, and leads the player along
 * them one at a time. A request cancels the one before it, searches from safe cells, turns the
 * cells found into an ordered list of entities and shows the first. Events then drive the display:
 * a task given to the shown entity or its destruction moves on to the next, while a tap elsewhere
 * or the loss of the target ends it. The list, the current index and the shown and target entities
 * are set and cleared together.
 */
#include "adventure/map/EntitiesPathController.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureUtils.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/DebugPath.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/map/navigation/NavigationManager.h"
#include "adventure/ui/notifications/NotificationsController.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "base/Log.h"
#include "engine/Waits.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/Scopes.h"
#include "localization/LocaleData.h"

#include <algorithm>
#include <unordered_set>

namespace ember::adventure {
namespace {

// The entity's counterpart in the ECS, looked up by instance id. It is null without an ECS
// controller or a counterpart, and the callers then leave out the components.
Entity* TwinOf(const IAdventureContext& context, const IEntity& entity) {
    const IEcsController* ecs = context.EcsController();
    return ecs ? ecs->TryGetEntity(entity.InstanceId()) : nullptr;
}

// Any visibility other than Visible counts as fog here, so new states of that enum would too.
bool IsInFog(const IEntity& entity) {
    return entity.Visibility() != EntityVisibility::Visible;
}

} // namespace

EntitiesPathController::EntitiesPathController(IAdventureContext& context) : _context(&context) {}

EntitiesPathController::~EntitiesPathController() {
    Dispose();
}

void EntitiesPathController::Initialize() {
    _map = _context->Map();
    // Without a map there is no path finder, and each search then ends with an empty result.
    if (_map)
        _pathFinder = std::make_unique<PathFinder>(_map->Grid());
    GlobalEventManager::Subscribe(*this);
}

void EntitiesPathController::Dispose() {
    HidePath();
    GlobalEventManager::Unsubscribe(*this);
    // A search in flight holds a token linked to this source, so cancelling here ends it too. The
    // check leaves the source alone when an earlier call has cancelled it already.
    if (!_cancellationTokenSource.IsCancellationRequested())
        _cancellationTokenSource.Cancel();
    _currentPathCancellationTokenSource.reset();
    _map = nullptr;
    _pathFinder.reset();
}

// The flag tells whether a way was found, the handle which entity is now shown. A found way can
// still come with a null handle: when heroes have tasks for all its entities, or when its first
// one is in fog.
Task<std::pair<bool, Handle<IEntity>>> EntitiesPathController::TryShowPathToEntity(Handle<IEntity> entity,
                                                                                   CancellationToken token) {
    if (_currentPathCancellationTokenSource)
        _currentPathCancellationTokenSource->Cancel();
    // Cancelled by the caller, by the controller's disposal or by a newer request, whichever comes
    // first. It is shared so that this coroutine can tell below whether the member still holds its
    // own source.
    const auto source =
        std::make_shared<CancellationSource>(CancellationSource::Linked({_cancellationTokenSource.Token(), token}));
    _currentPathCancellationTokenSource = source;
    std::vector<IEntity*> path;
    try {
        path = co_await FindPathAsync(entity, source->Token());
    } catch (...) {
        if (_currentPathCancellationTokenSource == source)
            _currentPathCancellationTokenSource.reset();
        throw;
    }
    // A newer request may have put its own source here during the wait; clearing that one would
    // leave the newer search out of reach of the next request's cancel.
    if (_currentPathCancellationTokenSource == source)
        _currentPathCancellationTokenSource.reset();
    // The entity may have been destroyed while the search waited, so its handle is tested again.
    if (path.empty() || !entity)
        co_return std::pair{false, Handle<IEntity>()};
    IEntity* shown = ShowPath(*entity, std::move(path));
    co_return std::pair{true, Handle<IEntity>(shown)};
}

Task<std::pair<bool, Handle<IEntity>>> EntitiesPathController::RequestPathAsync(Handle<IEntity> entity,
                                                                                CancellationToken token) {
    const std::pair<bool, Handle<IEntity>> shown = co_await TryShowPathToEntity(entity, token);
    if (entity)
        AdventureUtils::TapReactionEntity(*entity);
    // Shown whatever the way, even when no obstacle in it could be named.
    if (const Handle<IEntity>& blocking = shown.second)
        AdventureUtils::ShowNotification(
            *_context, "path.locked", EntityUtils::GetPivot(blocking->AsWorldEntity(), city::PivotType::Middle).get());
    else if (NotificationsController* notifications = _context->NotificationsController())
        SafeForget(notifications->ShowAsync(localization::LocaleData("path.locked"), NotificationPositionType::World,
                                            std::nullopt, false));
    co_return shown;
}

// The search waits a frame, so that of two requests made in one frame only the newer searches.
Task<std::vector<IEntity*>> EntitiesPathController::FindPathAsync(Handle<IEntity> entity, CancellationToken token) {
    if (!entity || entity->IsReachable() || !_pathFinder)
        co_return std::vector<IEntity*>();
    // Kept by value for the log lines below, since the entity may be gone after the wait.
    const int id = entity->InstanceId();
    try {
        co_await NextFrame(token);
        // Disposal during the waited frame drops the path finder and the map together, so this
        // test covers the map that the search uses as well.
        if (!entity || !_pathFinder)
            co_return std::vector<IEntity*>();
        co_return FindPath(*entity, token);
    } catch (const CancelledError&) {
        // A search that ran out of time ends here too, because FindPath throws the same error for
        // it. The caller gets an empty list, just as when there is no way.
        Log::Warning("Path['{}'] cancelled.", id);
    } catch (const std::exception& error) {
        Log::Error("Path['{}'] exception: {}\n{}.", id, error.what(), "");
    }
    co_return std::vector<IEntity*>();
}

// Tries pairs of a safe cell and a cell around the target until one gives a path, so the result is
// the first way found, not the shortest over all pairs.
std::vector<IEntity*> EntitiesPathController::FindPath(IEntity& target, const CancellationToken& token) {
    const NavigationManager* navigation = _context->NavigationManager();
    if (!navigation)
        return {};
    const std::vector<AxialPosition> safe = navigation->GetReachableSafePositions();
    std::vector<AxialPosition> around = target.AroundAxialMap();
    Stopwatch total;
    total.Start();
    std::vector<ProcessedCell> path;
    for (const AxialPosition start : safe) {
        // Sorted afresh for each safe cell, so that the nearest side of the target is tried first.
        // From {0, 0}, the cell {1, 2} at distance 3 comes before {3, 1} at distance 4.
        std::ranges::stable_sort(around, std::less<>(),
                                 [start](AxialPosition position) { return position.GetDistance(start); });
        for (const AxialPosition position : around) {
            Stopwatch one;
            one.Start();
            path = _pathFinder->FindPath(position.X, position.Y, start.X, start.Y, token);
            Log::Warning("Path['{}, {}'->'{}, {}'] length: {}, duration: {} ms.", start.X, start.Y, position.X,
                         position.Y, path.size(), int64_t(one.ElapsedSeconds() * 1000));
            if (!path.empty())
                break;
            // The total is looked at only after a search that found nothing, so a way that was
            // found is kept however long it took. The limit is in seconds.
            if (total.ElapsedSeconds() > PathFindingTimeout)
                throw CancelledError();
        }
        if (!path.empty())
            break;
    }
    Log::Warning("Path['{}'] duration: {} ms.", target.InstanceId(), int64_t(total.ElapsedSeconds() * 1000));
    if (path.empty())
        return {};
    std::vector<IEntity*> entities = CalculateEntitiesPath(*_map, path);
    if (PathFinder::DebugPath)
        ShowDebugPath(*_map, path, entities, _debugPath);
    return entities;
}

// Walks the path from its last cell to its first, putting each find at the front of the list, so
// that the list ends up in path order. If the walk meets A, then B, then the reachable R, the
// result is R, B, A.
std::vector<IEntity*> EntitiesPathController::CalculateEntitiesPath(const IAdventureMap& map,
                                                                    std::span<const ProcessedCell> path) {
    // Decor, spawners and entities with a negative cost are never listed as obstacles.
    const auto qualifies = [](const IEntity& entity) {
        return !entity.HasComponent<IsDecor>() && !entity.HasComponent<IsSpawner>() && entity.Cost() >= 0;
    };
    const MapGrid& grid = map.Grid();
    std::unordered_set<int> onPath;
    for (const ProcessedCell& cell : path)
        onPath.insert(cell.Index);
    // An entity can take several cells of the path; this keeps it from being listed once for each.
    std::unordered_set<const IEntity*> seen;
    std::vector<IEntity*> reachable;
    std::vector<IEntity*> rest;

    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        const GridCell* cell = grid.GetCell(step->Index);
        if (!cell)
            continue;
        const std::span<IEntity* const> entities = map.GetEntities(*cell);
        if (entities.empty())
            continue;
        const auto first = std::ranges::find_if(entities, [&](const IEntity* entity) {
            return qualifies(*entity) && !seen.contains(entity) && entity->IsReachable();
        });
        if (first != entities.end()) {
            // The way leaves the open land here.
            reachable.insert(reachable.begin(), *first);
            seen.insert(*first);
            // The reachable entity's restricted cells may cover more of the path. The entities on
            // those cells are listed now, since the walk stops here and would not come to them.
            for (const GridCell* restricted : (*first)->RestrictedMap()) {
                if (!onPath.contains(restricted->Index()))
                    continue;
                for (IEntity* other : map.GetEntities(*restricted))
                    if (qualifies(*other) && seen.insert(other).second)
                        (other->IsReachable() ? reachable : rest).push_back(other);
            }
            break;
        }
        // The way came back to an entity listed already: what was listed after it is dropped.
        for (const IEntity* entity : entities)
            if (const auto listed = std::ranges::find(rest, entity); listed != rest.end() && listed != rest.begin()) {
                // With C, B, A listed and A met again, C and B go and A is left in front. They are
                // also taken out of the seen set, so that they can be listed if the walk meets
                // them later.
                for (auto dropped = rest.begin(); dropped != listed; ++dropped)
                    seen.erase(*dropped);
                rest.erase(rest.begin(), listed);
            }
        std::vector<IEntity*> candidates;
        for (IEntity* entity : entities)
            if (qualifies(*entity) && !seen.contains(entity))
                candidates.push_back(entity);
        // Entities that share a cell are ordered by the squared distance of their own position
        // from it, which sorts the same as the true distance.
        if (candidates.size() >= 2) {
            const Vec3 here = grid.ToWorldPosition(step->X, step->Y, false);
            std::ranges::stable_sort(candidates, std::less<>(), [&](const IEntity* entity) {
                const AxialPosition own = entity->AxialPosition();
                const Vec3 offset = grid.ToWorldPosition(own, false) - here;
                return glm::dot(offset, offset);
            });
        }
        // Inserting at the front turns the order round: of two candidates, the nearer goes in
        // first and ends up behind the farther one.
        for (IEntity* candidate : candidates)
            rest.insert(rest.begin(), candidate);
        for (const IEntity* entity : entities)
            seen.insert(entity);
    }
    reachable.insert(reachable.end(), rest.begin(), rest.end());
    return reachable;
}

// Replaces the way on display and returns the entity now shown, or null when there is none. The
// old entity's marks come off only at the end, once it is known whether the new way starts with
// the same one.
IEntity* EntitiesPathController::ShowPath(IEntity& target, std::vector<IEntity*> entities) {
    Handle<IEntity> former;
    if (_path) {
        former = _pathEntity;
        _pathEntity = nullptr;
        _targetEntity = nullptr;
        _pathEntityIndex = -1;
        _path.reset();
        _pathFirstEntityId = 0;
    }
    // What heroes already have tasks for is on its way.
    if (const TasksManager* tasks = _context->TasksManager())
        std::erase_if(entities, [&](const IEntity* entity) {
            return tasks->HasTasks(
                [id = entity->InstanceId()](const IInteractionTask& task) { return task.EntityId() == id; });
        });
    if (!entities.empty()) {
        entities.push_back(&target);
        IEntity& first = *entities.front();
        // A way that begins in fog is not shown.
        if (IsInFog(first)) {
            ShowUnlockFogNotification(first);
        } else {
            // The fields are filled before the entity is registered, because RegisterPathEntity
            // reads the first id and the target to decide on the effect.
            _pathFirstEntityId = first.InstanceId();
            std::vector<PathStep> steps;
            steps.reserve(entities.size());
            for (IEntity* entity : entities)
                steps.push_back({entity->InstanceId(), entity});
            _path = std::move(steps);
            _pathEntity = &first;
            _targetEntity = &target;
            _pathEntityIndex = 0;
            RegisterPathEntity(first);
            FocusEntity(first);
            // The same entity leads the new way too; unregistering it below would strip the
            // components it has just been given.
            if (former == &first)
                former = nullptr;
        }
    }
    if (WorldTooltipsController* tooltips = _context->TooltipsController())
        tooltips->CloseActiveTooltip().Forget();
    UnregisterPathEntity(former);
    Log::Warning("Path to '{}' started.", target.InstanceId());
    return _pathEntity.Get();
}

void EntitiesPathController::RegisterPathEntity(IEntity& entity) {
    Entity* twin = TwinOf(*_context, entity);
    if (!twin)
        return;
    twin->Add<PathTarget>();
    IEntity* targetEntity = _targetEntity.Get();
    // The wind effect goes only on the first entity of a way, when that is not the target itself
    // and the target's counterpart asks for it.
    if (entity.InstanceId() == _pathFirstEntityId && &entity != targetEntity && targetEntity)
        if (const Entity* target = TwinOf(*_context, *targetEntity); target && target->Has<PathTargetShowEffect>()) {
            const auto pivot = EntityUtils::GetPivot(targetEntity->AsWorldEntity(), city::PivotType::Middle);
            Vec3 towards = pivot ? pivot->TryGetWorldPosition().value_or(targetEntity->WorldPosition())
                                 : targetEntity->WorldPosition();
            towards.y = 0;
            PlayVfxEffect effect;
            effect.EffectType = VfxEffectType::Wind;
            // Points from this entity to the target's middle pivot, or to its position if it has
            // no pivot, with the target's height taken as zero: a target at (5, 2, 3) seen from
            // (1, 0, 1) gives (4, 0, 2).
            effect.Direction = towards - entity.WorldPosition();
            twin->Add(std::move(effect));
        }
    twin->Add(LogicTapTarget(false));
}

// Does nothing for a handle whose entity is gone, so callers can pass one without testing it.
void EntitiesPathController::UnregisterPathEntity(const Handle<IEntity>& entity) {
    IEntity* alive = entity.Get();
    if (!alive)
        return;
    RemovePermanentTooltip(*alive);
    if (Entity* twin = TwinOf(*_context, *alive)) {
        twin->Remove(ComponentTypeOf<PathTarget>());
        twin->Remove(ComponentTypeOf<PlayVfxEffect>());
    }
}

void EntitiesPathController::RemovePermanentTooltip(IEntity& entity) {
    WorldTooltipsController* tooltips = _context->TooltipsController();
    const Handle<ITooltipTarget> target(&entity);
    if (tooltips && tooltips->HasPermanentTooltip(target))
        tooltips->RemovePermanentTooltip(target).Forget();
}

void EntitiesPathController::FocusEntity(IEntity& entity) {
    if (Entity* twin = TwinOf(*_context, entity)) {
        // Qualified because inside the class the plain name means this method, not the component.
        adventure::FocusEntity focus;
        focus.Offset = true;
        twin->Add(std::move(focus));
    }
    AdventureUtils::TapReactionEntity(entity);
}

// Moves the display one step along the way and ends it after the last step. The caller has to
// unregister the entity shown before, as this only registers the new one.
void EntitiesPathController::NextPathEntity() {
    if (!_path)
        return;
    // An entity of the way that is gone already is passed over.
    while (_pathEntityIndex + 1 < int(_path->size()) && !(*_path)[size_t(_pathEntityIndex + 1)].Entity)
        ++_pathEntityIndex;
    if (_pathEntityIndex + 1 >= int(_path->size())) {
        HidePath();
        return;
    }
    IEntity& next = *(*_path)[size_t(_pathEntityIndex + 1)].Entity;
    // The index does not move onto an entity in fog, so a later call tries the same one again.
    if (IsInFog(next)) {
        ShowUnlockFogNotification(next);
        FocusEntity(next);
        return;
    }
    ++_pathEntityIndex;
    _pathEntity = &next;
    RegisterPathEntity(next);
}

// Ends the display and also cancels the heroes' tasks for each entity of the way, so it must not
// be called just to take the marks off.
void EntitiesPathController::HidePath() {
    if (!_path)
        return;
    if (TasksManager* tasks = _context->TasksManager()) {
        std::unordered_set<int> onPath;
        // Ids are used because they outlast the entities: a task for one already destroyed is
        // still matched.
        for (const PathStep& step : *_path)
            onPath.insert(step.Id);
        tasks->CancelTasks([&](const IInteractionTask& task) { return onPath.contains(task.EntityId()); });
    }
    UnregisterPathEntity(_pathEntity);
    for (const PathStep& step : *_path)
        if (IEntity* entity = step.Entity.Get())
            RemovePermanentTooltip(*entity);
    Log::Warning("Path to '{}' stopped.", _path->back().Id);
    _pathEntity = nullptr;
    _targetEntity = nullptr;
    _pathEntityIndex = -1;
    _path.reset();
    _pathFirstEntityId = 0;
}

void EntitiesPathController::ShowUnlockFogNotification(IEntity& entity) {
    AdventureUtils::ShowNotification(*_context, "mainhud.alert.unlock_fog",
                                     EntityUtils::GetPivot(entity.AsWorldEntity(), city::PivotType::Middle).get());
}

// The target is tested first, since on the last step it is also the entity shown and its loss must
// end the way. The loss of an entity further along needs nothing here; NextPathEntity passes over
// it.
void EntitiesPathController::OnEvent(const EntityEvent& event) {
    if (!_path || event.Type != EntityEvent::TypeId::Destroyed || !event.Entity)
        return;
    const IEntity* gone = event.Entity.Get();
    if (_targetEntity == gone) {
        HidePath();
    } else if (_pathEntity == gone) {
        UnregisterPathEntity(_pathEntity);
        NextPathEntity();
    }
}

// Only a tap on the target or on the entity shown keeps the way; a tap event with no entity ends
// it as well.
void EntitiesPathController::OnEvent(const TapEvent& event) {
    if (!_path)
        return;
    if (event.Type == TapEvent::TypeId::World)
        HidePath();
    else if (const IEntity* tapped = event.Entity.Get();
             !tapped || (tapped != _targetEntity.Get() && tapped != _pathEntity.Get()))
        HidePath();
}

// Needs a way on display, as it reads the list at the current index; both callers test that first.
bool EntitiesPathController::HoldsTaskForPathEntity(std::span<const std::shared_ptr<IInteractionTask>> tasks) const {
    const int id = (*_path)[size_t(_pathEntityIndex)].Id;
    return std::ranges::any_of(tasks, [id](const auto& task) { return task && task->EntityId() == id; });
}

// A hero given work on the entity shown now takes the display on to the next one.
void EntitiesPathController::OnEvent(const EntitiesTasksChangeEvent& event) {
    if (!_path || !_pathEntity || !HoldsTaskForPathEntity(event.Tasks))
        return;
    const bool atTarget = _pathEntity == _targetEntity;
    UnregisterPathEntity(_pathEntity);
    // At the target the way stays and only its marks come off. Stepping on from the last entity
    // would call HidePath, which cancels the very task just given.
    if (!atTarget)
        NextPathEntity();
}

// A task the heroes gave up ends the way; one out of reach has its way shown afresh.
void EntitiesPathController::OnEvent(const EntitiesTasksCancelEvent& event) {
    if (event.CancelTask) {
        HidePath();
        // The map is null after disposal, and the entity may have left the map; in either case no
        // new way is asked for.
        if (IEntity* entity = _map ? _map->GetEntity(event.CancelTask->EntityId()) : nullptr;
            entity && !entity->IsReachable())
            AdventureUtils::TryShowPathToEntity(*_context, entity, _cancellationTokenSource.Token()).Forget();
        return;
    }
    // Without a single cancelled task named, the way ends only if one of the listed tasks was for
    // the entity shown.
    if (_path && _pathEntity && HoldsTaskForPathEntity(event.Tasks))
        HidePath();
}

} // namespace ember::adventure
