#pragma once

#include "adventure/AdventureEvents.h"
#include "adventure/map/pathfinding/PathFinder.h"
#include "base/Object.h"
#include "base/Task.h"
#include "foundation/GlobalEventManager.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ember::inline engine {
class SceneObject;
}

namespace ember::adventure {

class IAdventureContext;
class IAdventureMap;
class IEntity;

// Shows the way to an entity that heroes cannot reach: the cheapest route by cell cost from the city to a cell beside
// it, crossing obstacles at their cost, and the entities that stand in the way. It leads the player through them one
// at a time, nearest the city first: each in turn is marked, tapped for the player and brought into view, and the
// display moves on as they go; a tap elsewhere ends it.
class EntitiesPathController final
    : public Object,
      public ISubscriber<EntityEvent, TapEvent, EntitiesTasksChangeEvent, EntitiesTasksCancelEvent> {
public:
    // A search that runs longer is called off.
    static constexpr float PathFindingTimeout = 1;

    // The context outlives the controller.
    explicit EntitiesPathController(IAdventureContext& context);
    ~EntitiesPathController() override;

    // Once the map has started.
    void Initialize();
    // Whether a way was found, and the first entity in it that is shown; none when the way begins in fog. A newer
    // request calls off one still searching. A target that heroes can reach has no way to show.
    Task<std::pair<bool, Handle<IEntity>>> TryShowPathToEntity(Handle<IEntity> entity, CancellationToken token);
    // The same, then the target's tap reaction and the news that the way is locked, at the first entity in it.
    Task<std::pair<bool, Handle<IEntity>>> RequestPathAsync(Handle<IEntity> entity, CancellationToken token);
    void CancelPath() { HidePath(); }
    void Dispose();

    // The entity shown now, and the target; empty while no way is shown, or once the scene has destroyed them.
    IEntity* PathEntity() const { return _pathEntity.Get(); }
    IEntity* TargetEntity() const { return _targetEntity.Get(); }

    // The entities that the cells of a found way, from the city's side to the target's, cross: the reachable one
    // where the way leaves the open land first, then those in the way from the city towards the target.
    static std::vector<IEntity*> CalculateEntitiesPath(const IAdventureMap& map, std::span<const ProcessedCell> path);

private:
    // An entity of a shown way. The scene may destroy it before the way is hidden (the land released with a way
    // shown), so it is held by handle, with its id kept for the heroes' tasks on it.
    struct PathStep {
        int Id = 0;
        Handle<IEntity> Entity;
    };

    void OnEvent(const EntityEvent& event) override;
    void OnEvent(const TapEvent& event) override;
    void OnEvent(const EntitiesTasksChangeEvent& event) override;
    void OnEvent(const EntitiesTasksCancelEvent& event) override;
    bool HoldsTaskForPathEntity(std::span<const std::shared_ptr<IInteractionTask>> tasks) const;
    void RemovePermanentTooltip(IEntity& entity);

    Task<std::vector<IEntity*>> FindPathAsync(Handle<IEntity> entity, CancellationToken token);
    std::vector<IEntity*> FindPath(IEntity& target, const CancellationToken& token);
    IEntity* ShowPath(IEntity& target, std::vector<IEntity*> entities);
    void HidePath();
    void NextPathEntity();
    void RegisterPathEntity(IEntity& entity);
    void UnregisterPathEntity(const Handle<IEntity>& entity);
    void FocusEntity(IEntity& entity);
    void ShowUnlockFogNotification(IEntity& entity);

    IAdventureContext* _context;
    IAdventureMap* _map = nullptr;
    // The markers of the last way found, while the path finder's debug display is on.
    std::vector<Handle<SceneObject>> _debugPath;
    std::unique_ptr<PathFinder> _pathFinder;
    CancellationSource _cancellationTokenSource;
    Handle<IEntity> _targetEntity;
    Handle<IEntity> _pathEntity;
    int _pathFirstEntityId = 0;
    int _pathEntityIndex = -1;
    // The target last; empty while no way is shown.
    std::optional<std::vector<PathStep>> _path;
    std::shared_ptr<CancellationSource> _currentPathCancellationTokenSource;
};

} // namespace ember::adventure
