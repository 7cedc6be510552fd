#pragma once

#include "adventure/AdventureEvents.h"
#include "adventure/heroes/HeroComponents.h"
#include "base/Object.h"
#include "base/OrderedMap.h"
#include "foundation/GlobalEventManager.h"

#include <functional>
#include <memory>
#include <vector>

namespace ember::inline foundation {
class IRandom;
}

namespace ember::adventure {

class IAdventureContext;
class IEffectHandle;
class IEntity;

// The queue of work that the player has asked of the heroes, and the heroes themselves: one root entity of the world
// for each hero of the city, made when the adventure starts. A tapped target becomes a task; the task waits, newest
// first in the queue, until a free hero can take it, and the oldest waiting task is served first. Work that needs no
// hero (a creature's fight) queues too, so that it takes its turn after the work asked for before it.
//
// The adventure owns it and lends it through the context. Walks over the lists go backwards or over copies, because
// tasks end while they are walked; a cancelled task stays in the queue until a later walk meets it.
class TasksManager final : public Object, public ISubscriber<EntityEvent> {
public:
    enum class TaskType : int32_t {
        // The target needs no hero: its logic interaction is asked for when the task's turn comes.
        Default = 0,
        HeroInteraction = 1,
    };

    class HeroEntry final : public IHeroEntry {
    public:
        HeroEntry(const AdventureHeroRuntimeConfig& config, Entity& entity) : _config(&config), _entity(&entity) {}
        const AdventureHeroRuntimeConfig& Config() const override { return *_config; }
        // Throws once the world has let the hero go.
        Entity& GetEntity() const override { return *_entity; }
        const Handle<Entity>& EntityHandle() const { return _entity; }

    private:
        const AdventureHeroRuntimeConfig* _config;
        Handle<Entity> _entity;
    };

    class Task final : public IInteractionTask, public std::enable_shared_from_this<Task> {
    public:
        Task(TaskType type, int entityId, bool isPathTask) : Type(type), IsPathTask(isPathTask), _entityId(entityId) {}

        std::shared_ptr<IHeroEntry> Hero() const override { return _hero; }
        int EntityId() const override { return _entityId; }
        bool Completed() const { return _completed; }
        // Ends cancelled when the task is, or with `token`; the task itself stays as it is.
        ember::Task<std::shared_ptr<IHeroEntry>> WaitHeroAsync(CancellationToken token) override;
        void Complete() override;
        // Once; a waiting `WaitHeroAsync` then ends cancelled.
        void Cancel();
        // Only for a task that is neither served nor ended.
        void AssignHero(std::shared_ptr<IHeroEntry> hero);
        // Lets the hero go.
        void Release();

        const TaskType Type;
        // Asked for from the way shown to something out of reach.
        const bool IsPathTask;

    private:
        int _entityId;
        bool _completed = false;
        std::shared_ptr<IHeroEntry> _hero;
        TaskCompletionSource<std::shared_ptr<IHeroEntry>> _heroCompletionSource;
    };

    using TaskPredicate = std::function<bool(const IInteractionTask&)>;

    // The context outlives the manager; `random` chooses among free heroes.
    explicit TasksManager(IAdventureContext& context);
    TasksManager(IAdventureContext& context, IRandom& random);
    TasksManager(const TasksManager&) = delete;
    TasksManager& operator=(const TasksManager&) = delete;
    ~TasksManager() override;

    // Loads every hero's figure and makes its root entity, which the heroes' systems bring to life. Without heroes it
    // ends at once and hears nothing of the bus.
    ember::Task<> InitializeAsync(CancellationToken token);
    // Once a frame: gives free heroes the oldest tasks, asks for the work of those that need no hero, and drops what
    // has ended.
    void Update();

    // Null for a target that the map or the world lacks, a decoration or a spawner, or one that has a task already.
    std::shared_ptr<IInteractionTask> StartTask(int entityId);
    // Every task that waits for a hero, announcing none in particular. Heroes at work go on.
    void CancelTasks() { CancelTasks(std::shared_ptr<Task>()); }
    // Those that wait and match, quietly.
    void CancelTasks(const TaskPredicate& predicate);
    bool HasTasks(const TaskPredicate& predicate) const;
    bool AnyTasks() const { return !_tasks.empty() || !_assignedTasks.empty(); }
    // Some hero of the city is unlocked and in sight.
    bool HasActiveHeroes() const;

    // The way that a hero walks to a target: from its own cell, or else from a safe cell of the city, to the nearest
    // cell beside it. Failing a search, a straight step to the nearest free cell beside it from which the target can
    // be reached; failing that, found with no cell at all.
    ember::Task<std::pair<bool, std::vector<ProcessedCell>>>
    TryFindPathToEntity(std::shared_ptr<IHeroEntry> hero, Handle<IEntity> target, CancellationToken token);

    const OrderedMap<std::string, std::shared_ptr<HeroEntry>>& Heroes() const { return _heroes; }
    // Waiting, the newest first.
    const std::vector<std::shared_ptr<Task>>& QueuedTasks() const { return _tasks; }
    const std::vector<std::shared_ptr<Task>>& AssignedTasks() const { return _assignedTasks; }

    void Dispose();

private:
    void OnEvent(const EntityEvent& event) override;

    void CancelTasks(const std::shared_ptr<Task>& announced);
    void RemoveTask(const std::shared_ptr<Task>& task);
    bool IsFree(const HeroEntry& hero) const;
    void PublishChange();
    void Deselect(int entityId);
    IEntity* FindMapEntity(int id) const;
    Entity* FindTwin(int id) const;

    IAdventureContext* _context;
    IRandom* _random;
    OrderedMap<std::string, std::shared_ptr<HeroEntry>> _heroes;
    std::vector<HeroEntry*> _busyHeroes;
    std::vector<std::shared_ptr<Task>> _tasks;
    std::vector<std::shared_ptr<Task>> _assignedTasks;
    // The highlight of each target while it has a task.
    OrderedMap<int, std::shared_ptr<IEffectHandle>> _selection;
    CancellationSource _cancellationTokenSource;
    bool _subscribed = false;
    bool _disposed = false;
    // Reused by every frame's assignment.
    std::vector<std::shared_ptr<HeroEntry>> _freeHeroes;
};

} // namespace ember::adventure
