/*
 * Keeps the player's requests in two lists, waiting and assigned, and moves them along once a
 * frame. StartTask checks a target, marks its ECS twin and queues the task; Update then gives it a
 * hero or requests its logic interaction. Ending a task has two steps: Complete or Cancel only
 * marks it, and Update later takes it out through RemoveTask, which frees the hero, the highlight
 * and the twin's marker. Changes to the queue are announced on the global event bus, and the same
 * bus reports destroyed map entities back to this class.
 */
#include "adventure/heroes/TasksManager.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContext.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/AdventureHeroRuntimeConfig.h"
#include "adventure/heroes/HeroEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/map/navigation/NavigationManager.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/ui/effects/VfxEffectsController.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "foundation/Random.h"

#include <algorithm>

namespace ember::adventure {

Task<std::shared_ptr<IHeroEntry>> TasksManager::Task::WaitHeroAsync(CancellationToken token) {
    return WithCancellation(_heroCompletionSource.GetTask(), token);
}

// Completing and cancelling set the same flag. Once a hero has been assigned the completion source
// already holds its result, so the cancellation inside Cancel changes nothing for those who
// waited, and the flag alone tells Update to remove the task.
void TasksManager::Task::Complete() {
    Log::Warning("Complete task: {}", _entityId);
    Cancel();
}

void TasksManager::Task::Cancel() {
    if (_completed)
        return;
    _completed = true;
    _heroCompletionSource.TrySetCancelled();
}

void TasksManager::Task::AssignHero(std::shared_ptr<IHeroEntry> hero) {
    if (_hero || _completed || !hero)
        return;
    _hero = std::move(hero);
    // The brain gets the task before the result is set, so whoever resumes from WaitHeroAsync
    // finds the hero already busy with it.
    if (HeroBrain* brain = _hero->GetEntity().TryGet<HeroBrain>())
        brain->Task = shared_from_this();
    _heroCompletionSource.TrySetResult(_hero);
}

// Clears the brain only if it still points to this task; a hero that has since been given other
// work keeps it. The entity handle is tested first because GetEntity throws once the entity is
// gone.
void TasksManager::Task::Release() {
    if (!_hero)
        return;
    const auto* entry = dynamic_cast<const HeroEntry*>(_hero.get());
    // A hero whose root the world has let go has no brain to clear.
    if (!entry || entry->EntityHandle())
        if (HeroBrain* brain = _hero->GetEntity().TryGet<HeroBrain>(); brain && brain->Task.get() == this)
            brain->Task = nullptr;
    _hero = nullptr;
}

TasksManager::TasksManager(IAdventureContext& context) : TasksManager(context, Random::Generator()) {}

TasksManager::TasksManager(IAdventureContext& context, IRandom& random) : _context(&context), _random(&random) {}

TasksManager::~TasksManager() {
    Dispose();
}

// The reference to the configurations is held across the loading, and each hero entry keeps the
// address of its configuration, so that list must stay in place for as long as the heroes exist.
Task<> TasksManager::InitializeAsync(CancellationToken token) {
    const std::vector<AdventureHeroRuntimeConfig>& configs = _context->AdventureConfig().HeroesConfigs;
    if (configs.empty())
        co_return;
    std::vector<ember::Task<Template*>> loads;
    for (const AdventureHeroRuntimeConfig& config : configs)
        loads.push_back(config.TemplateReference.LoadAsync(token));
    const std::vector<Template*> figures = co_await WhenAll(std::move(loads));
    IEcsController& ecs = *_context->EcsController();
    // Figures come back in the order of the loads, so index i names the same hero in both lists.
    for (size_t i = 0; i < configs.size(); ++i) {
        const AdventureHeroRuntimeConfig& config = configs[i];
        const Template& figure = *figures[i];
        if (!figure.Root().GetComponent<HeroEntity>())
            throw InvalidDataError("The adventure view of hero '{}' has no HeroEntity", config.HeroId);
        const std::shared_ptr<IComponent> hero = std::make_shared<Hero>(config, figure);
        Entity& entity = ecs.CreateRootEntity(std::span(&hero, 1));
        _heroes.insert_or_assign(config.HeroId, std::make_shared<HeroEntry>(config, entity));
    }
    // Subscribing comes last: if a load fails or a figure is unfit, the exception leaves the
    // manager unsubscribed, and Dispose still deletes the heroes made before it.
    GlobalEventManager::Subscribe(*this);
    _subscribed = true;
}

IEntity* TasksManager::FindMapEntity(int id) const {
    return adventure::FindMapEntity(*_context, id);
}

Entity* TasksManager::FindTwin(int id) const {
    IEcsController* ecs = _context->EcsController();
    return ecs ? ecs->TryGetEntity(id) : nullptr;
}

std::shared_ptr<IInteractionTask> TasksManager::StartTask(int entityId) {
    IEntity* mapEntity = FindMapEntity(entityId);
    if (!mapEntity)
        return nullptr;
    Entity* twin = FindTwin(entityId);
    if (!twin || twin->Has<IsDecor>() || twin->Has<IsSpawner>())
        return nullptr;
    // An ended task still counts here until Update removes it, so a target cannot be queued again
    // between its cancellation and that removal.
    const auto sameId = [&](const std::shared_ptr<Task>& task) { return task->EntityId() == entityId; };
    if (std::ranges::any_of(_tasks, sameId) || std::ranges::any_of(_assignedTasks, sameId))
        return nullptr;

    // A blocker waits for the hero it needs only once its popup is completed. Queued before that, its task opens the
    // popup in its turn, like any work without a hero: a hero assigned to it would have nobody to lead him.
    const bool needsHero = twin->Has<HeroesRequirement>() && (!twin->Has<AdventureBlocker>() || twin->Has<WaitHero>());
    const auto task = std::make_shared<Task>(needsHero ? TaskType::HeroInteraction : TaskType::Default, entityId,
                                             twin->Has<PathTarget>());
    twin->Add(TaskTarget(task));
    // New tasks go to the front. Targets 5, 8 and 9 asked for in that order stand as 9, 8, 5, and
    // Update, which walks from the back, begins with 5.
    _tasks.insert(_tasks.begin(), task);
    if (VfxEffectsController* effects = _context->VfxEffectsController(); effects && !_selection.contains(entityId))
        if (std::shared_ptr<IEffectHandle> highlight =
                effects->CreateMaterialHighlight(&mapEntity->AsWorldEntity().Owner(), 0))
            _selection.insert_or_assign(entityId, std::move(highlight));
    PublishChange();
    Log::Warning("Add entity task '{}'", entityId);
    return task;
}

// The busy list and the brain are both asked: the first covers heroes this manager has given out,
// the second also covers a hero in a working or returning state without a task. A hero without a
// brain is not free.
bool TasksManager::IsFree(const HeroEntry& hero) const {
    if (!hero.Config().IsAvailable() || std::ranges::find(_busyHeroes, &hero) != _busyHeroes.end())
        return false;
    if (!hero.EntityHandle())
        return false;
    const HeroBrain* brain = hero.GetEntity().TryGet<HeroBrain>();
    return brain && !brain->IsBusy();
}

void TasksManager::Update() {
    if (_tasks.empty() && _assignedTasks.empty())
        return;
    // The free heroes are gathered once a frame and each pick is taken out of the list, so two
    // tasks in one frame cannot get the same hero.
    _freeHeroes.clear();
    for (const auto& [id, hero] : _heroes)
        if (IsFree(*hero))
            _freeHeroes.push_back(hero);

    bool changed = false;
    bool walkAssigned = true;
    for (int index = int(_tasks.size()) - 1; index >= 0; --index) {
        // Guards against a queue that has shrunk by more than the entry just visited.
        if (index >= int(_tasks.size()))
            continue;
        // Taken anew at each step, so that the last entry is recognised after removals. If the
        // oldest of three tasks is dropped at index 2, the count at index 1 is 2, and that task is
        // now the oldest.
        const int count = int(_tasks.size());
        // A copy of the pointer, which keeps the task alive and the variable unchanged while the
        // list is erased from below.
        const std::shared_ptr<Task> task = _tasks[size_t(index)];
        if (task->Completed()) {
            RemoveTask(task);
            changed = true;
            continue;
        }
        IEntity* mapEntity = FindMapEntity(task->EntityId());
        Entity* twin = FindTwin(task->EntityId());
        if (!mapEntity || !twin) {
            task->Cancel();
            RemoveTask(task);
            changed = true;
            continue;
        }
        if (task->Hero())
            continue;
        if (!mapEntity->IsReachable()) {
            // Out of reach with nobody at work, nothing will ever change that: the queue is given up.
            if (_assignedTasks.empty()) {
                CancelTasks(task);
                break;
            }
            continue;
        }
        if (task->Type == TaskType::HeroInteraction) {
            // The walk goes on to newer tasks, so one that needs no hero can still be requested
            // while this one waits.
            if (_freeHeroes.empty())
                continue;
            const int pick = _random->NextRange(0, int(_freeHeroes.size()));
            const std::shared_ptr<HeroEntry> hero = _freeHeroes[size_t(pick)];
            _freeHeroes.erase(_freeHeroes.begin() + pick);
            Log::Warning("Assign entity task '{}' to '{}'", task->EntityId(), hero->Config().HeroId);
            // The hero is listed as busy before the assignment wakes anyone who waits for it.
            _busyHeroes.push_back(hero.get());
            task->AssignHero(hero);
            std::erase(_tasks, task);
            _assignedTasks.push_back(task);
            changed = true;
        } else if (task->Type == TaskType::Default) {
            // When the oldest task needs no hero, its turn cancels the whole queue, itself
            // included, and its interaction is still requested below. The newer tasks are then
            // removed as this walk reaches them, and this one by a later Update.
            if (index + 1 == count)
                CancelTasks(task);
            // Work already under way ends this frame's walk.
            if (twin->Has<InteractionVerified>() || twin->Has<LogicInteractionVerified>() ||
                twin->Has<LogicInteractionRequest>() || twin->Has<InteractionLocked>()) {
                // The target already carries a request or an interaction in progress, so no second
                // request is added, and the assigned tasks are left for a later frame.
                walkAssigned = false;
                break;
            }
            twin->Add<LogicInteractionRequest>();
        }
    }
    if (!walkAssigned)
        return;

    // Reachability is not asked here: a hero already at work keeps the task even if its target is
    // cut off, and only completion or the loss of the map entity ends it.
    for (int index = int(_assignedTasks.size()) - 1; index >= 0; --index) {
        if (index >= int(_assignedTasks.size()))
            continue;
        const std::shared_ptr<Task> task = _assignedTasks[size_t(index)];
        if (task->Completed()) {
            RemoveTask(task);
            changed = true;
        } else if (!FindMapEntity(task->EntityId())) {
            task->Cancel();
            RemoveTask(task);
            changed = true;
        }
    }
    // One announcement covers all the removals and assignments of the frame.
    if (changed)
        PublishChange();
}

// Expects a pointer of the caller's own, not a reference into either list: erasing shifts the
// elements, and the reference would then name another task. It neither marks the task as ended nor
// announces the change; callers do both.
void TasksManager::RemoveTask(const std::shared_ptr<Task>& task) {
    Log::Warning("Remove entity task '{}'", task->EntityId());
    std::erase(_tasks, task);
    std::erase(_assignedTasks, task);
    // Taken before Release, which empties the task's hero, because the busy list is cleared by
    // this pointer further down. A task that never had a hero gives null, and the cast then skips
    // that step.
    const std::shared_ptr<IHeroEntry> hero = task->Hero();
    task->Release();
    Deselect(task->EntityId());
    if (Entity* twin = FindTwin(task->EntityId()))
        twin->Remove<TaskTarget>();
    if (const auto* entry = dynamic_cast<const HeroEntry*>(hero.get()))
        std::erase(_busyHeroes, entry);
    // A task that the way display asked for leaves the way's tooltip standing.
    if (IEntity* mapEntity = FindMapEntity(task->EntityId()); mapEntity && !task->IsPathTask)
        if (WorldTooltipsController* tooltips = _context->TooltipsController())
            tooltips->RemovePermanentTooltip(Handle<ITooltipTarget>(mapEntity)).Forget();
}

void TasksManager::CancelTasks(const std::shared_ptr<Task>& announced) {
    // Walks a copy, since cancelling can wake code that changes the queue. Assigned tasks are not
    // touched.
    for (const std::shared_ptr<Task>& task : std::vector(_tasks))
        task->Cancel();
    // The cancelled tasks are still in the queue at this point, so both events list them; a
    // subscriber must not take the list for work that is still to be done.
    const std::vector<std::shared_ptr<IInteractionTask>> tasks(_tasks.begin(), _tasks.end());
    GlobalEventManager::Publish(EntitiesTasksCancelEvent(announced, tasks));
    GlobalEventManager::Publish(EntitiesTasksChangeEvent(tasks));
}

// Matches are gathered first and cancelled afterwards, so the predicate runs over a queue that no
// cancellation has disturbed. No event is sent from here; the change is announced when Update
// removes the tasks.
void TasksManager::CancelTasks(const TaskPredicate& predicate) {
    std::vector<std::shared_ptr<Task>> matching;
    for (const std::shared_ptr<Task>& task : _tasks)
        if (predicate(*task))
            matching.push_back(task);
    for (const std::shared_ptr<Task>& task : matching)
        task->Cancel();
}

bool TasksManager::HasTasks(const TaskPredicate& predicate) const {
    const auto matches = [&](const std::shared_ptr<Task>& task) { return predicate(*task); };
    return std::ranges::any_of(_tasks, matches) || std::ranges::any_of(_assignedTasks, matches);
}

bool TasksManager::HasActiveHeroes() const {
    return std::ranges::any_of(_heroes, [](const auto& hero) { return hero.second->Config().IsAvailable(); });
}

void TasksManager::Deselect(int entityId) {
    const auto found = _selection.find(entityId);
    if (found == _selection.end())
        return;
    const std::shared_ptr<IEffectHandle> highlight = found->second;
    // Leaves the map before it is disposed, so a call that comes back here for the same target
    // finds nothing to dispose twice.
    _selection.erase(found);
    highlight->Dispose();
}

// Subscribers receive the waiting tasks only; a task that has just gone to a hero is seen by its
// absence.
void TasksManager::PublishChange() {
    const std::vector<std::shared_ptr<IInteractionTask>> tasks(_tasks.begin(), _tasks.end());
    GlobalEventManager::Publish(EntitiesTasksChangeEvent(tasks));
}

// The highlight goes at once, while its target is being destroyed. Waiting tasks are only marked
// here; an assigned one is ended by Update, once the map no longer finds its entity.
void TasksManager::OnEvent(const EntityEvent& event) {
    if (event.Type != EntityEvent::TypeId::Destroyed || !event.Entity)
        return;
    const int id = event.Entity->InstanceId();
    Deselect(id);
    for (int index = int(_tasks.size()) - 1; index >= 0; --index)
        if (const std::shared_ptr<Task>& task = _tasks[size_t(index)]; !task->Completed() && task->EntityId() == id)
            task->Complete();
}

Task<std::pair<bool, std::vector<ProcessedCell>>>
TasksManager::TryFindPathToEntity(std::shared_ptr<IHeroEntry> hero, Handle<IEntity> target, CancellationToken token) {
    using Result = std::pair<bool, std::vector<ProcessedCell>>;
    token.ThrowIfCancellationRequested();
    if (!target || !target->IsReachable())
        co_return Result{false, {}};
    IAdventureMap& map = *_context->Map();
    NavigationManager& navigation = *_context->NavigationManager();
    const MapGrid& grid = map.Grid();
    const WorldEntityLink* link = hero->GetEntity().TryGet<WorldEntityLink>();
    // A hero without a figure on the map has no position, so the default cell stands in for its
    // own.
    const AxialPosition heroCell =
        link && link->Entity ? grid.ToAxialPosition(link->Entity->WorldPosition()) : AxialPosition();

    // The hero's own cell first, then every safe cell of the city that is reachable from its first.
    std::vector<AxialPosition> starts{heroCell};
    const std::span<const AxialPosition> safe = map.SafeAreaPositions();
    // With no safe cells the body does not run, so front() is not called on an empty span.
    for (const AxialPosition position : safe)
        if (navigation.IsPathExist(safe.front(), position))
            starts.push_back(position);

    const auto path = std::make_shared<std::vector<ProcessedCell>>();
    // The first start that yields a path wins, even if a later one would be shorter, which is why
    // the hero's own cell leads the list. The target is tested on each pass because it may vanish
    // during a search.
    for (const AxialPosition start : starts) {
        if (!target || !navigation.IsPathExist(start, *target))
            continue;
        if (co_await navigation.TryFindPathAsync(start, target, path, token))
            break;
    }
    if (!path->empty())
        co_return Result{true, std::move(*path)};
    if (!target)
        co_return Result{false, {}};

    // No search found a way: the hero steps straight to the nearest free cell beside the target, across whatever lies
    // between.
    OrderedMap<AxialPosition, int> distances;
    for (const GridCell* cell : target->AroundMap())
        if (cell && GridCellUtils::IsReachable(*cell)) {
            const AxialPosition position = GridUtils::ToAxialPosition(*cell);
            distances.insert_or_assign(position, position.GetDistance(heroCell));
        }
    std::vector<std::pair<AxialPosition, int>> ordered(distances.begin(), distances.end());
    // Nearest to the hero first: cells at distances 3, 1 and 2 are tried as 1, 2, 3. Equal
    // distances keep the order they had in the map.
    std::ranges::stable_sort(ordered, {}, &std::pair<AxialPosition, int>::second);
    for (const auto& [position, distance] : ordered) {
        if (!navigation.IsPathExist(position, *target))
            continue;
        // Two cells only, whatever the distance: from (0, 0) to a free cell at (4, 1) the path
        // holds just those, marked as start and end.
        co_return Result{
            true,
            {ProcessedCell(heroCell.X, heroCell.Y, grid.ToCellIndex(heroCell.X, heroCell.Y), ProcessedCellFlags::Start),
             ProcessedCell(position.X, position.Y, grid.ToCellIndex(position.X, position.Y), ProcessedCellFlags::End)}};
    }
    // The flag alone does not promise a path, so a caller must be ready for an empty list.
    co_return Result{true, {}};
}

void TasksManager::Dispose() {
    if (_disposed)
        return;
    _disposed = true;
    if (_subscribed)
        GlobalEventManager::Unsubscribe(*this);
    if (!_cancellationTokenSource.IsCancellationRequested())
        _cancellationTokenSource.Cancel();
    // Each list is emptied before its items are ended, so code woken by a cancellation finds no
    // tasks left in it.
    for (const std::shared_ptr<Task>& task : std::exchange(_tasks, {}))
        task->Cancel();
    for (const std::shared_ptr<Task>& task : std::exchange(_assignedTasks, {}))
        task->Cancel();
    // These are plain pointers to the hero entries, so they go before the entries do.
    _busyHeroes.clear();
    for (const auto& [id, highlight] : std::exchange(_selection, {}))
        highlight->Dispose();
    IEcsController* ecs = _context->EcsController();
    for (const auto& [id, hero] : std::exchange(_heroes, {})) {
        // The world may have dropped the entity already; then nothing is left to mark, unlink or
        // delete.
        if (!hero->EntityHandle())
            continue;
        Entity& entity = hero->GetEntity();
        entity.Add<ToDelete>();
        if (WorldEntityLink* link = entity.TryGet<WorldEntityLink>(); link && link->Entity) {
            if (const Handle<HeroEntity> figure = link->Entity.As<HeroEntity>()) {
                // The figure is released and its scene object destroyed before the link is
                // cleared, since the link is the way to reach it.
                figure->Release();
                figure->Owner().Destroy();
            }
            link->Entity = nullptr;
        }
        if (ecs)
            ecs->DeleteEntity(entity);
    }
}

} // namespace ember::adventure
