#pragma once

#include "adventure/map/pathfinding/PathFinder.h"
#include "adventure/map/pathfinding/PathFinderHeroesPostProcessor.h"
#include "base/Object.h"
#include "base/Task.h"

#include <memory>
#include <vector>

namespace ember::inline engine {
class SceneObject;
}

namespace ember::adventure {

class IAdventureMap;
class IEntity;
class NavigationArea;

// Answers at once whether a hero can get from one cell to another, from the map's walkable areas, and finds heroes'
// paths on request: one request a frame, the newest first, each delivered a frame after it was made at the earliest.
// The adventure owns it; disposing it ends every request still waiting as cancelled.
class NavigationManager final : public Object {
public:
    NavigationManager();
    ~NavigationManager() override;

    void Initialize(IAdventureMap& map, Handle<Camera> camera);
    // Cancels the requests that wait, before the map they would write into is released.
    void Dispose();

    // Both cells in one area, and that area reachable from the city.
    bool IsPathExist(AxialPosition start, AxialPosition finish) const;
    // From `position` to some free ground beside the entity, or to its own cell when nothing is beside it.
    bool IsPathExist(AxialPosition position, const IEntity& entity) const;
    // False at once without a way; true with an empty path when the search found none within its limits. The path
    // runs in walking order, from `start` to `finish`.
    Task<bool> TryFindPathAsync(AxialPosition start, AxialPosition finish,
                                std::shared_ptr<std::vector<ProcessedCell>> result, CancellationToken token);
    // To the nearest free ground beside the target that can be reached from `start`, the nearer cells first. False
    // for a target out of reach, or when no cell beside it can be reached.
    Task<bool> TryFindPathAsync(AxialPosition start, Handle<IEntity> target,
                                std::shared_ptr<std::vector<ProcessedCell>> result, CancellationToken token);

    // The first safe cell, then every other one that can be reached from it.
    std::vector<AxialPosition> GetReachableSafePositions() const;
    // Whether heroes can walk to the entity from one of those safe cells.
    bool CheckNavigationToEntity(const IEntity& entity) const;
    bool CheckNavigationToArea(const NavigationArea& area) const;
    bool CheckNavigationToArea(AxialPosition position) const;

private:
    struct Request {
        AxialPosition StartPosition;
        AxialPosition EndPosition;
        std::shared_ptr<std::vector<ProcessedCell>> ResultPath;
        TaskCompletionSource<bool> CompletionSource;
        CancellationToken CancellationToken;
    };

    Task<> TasksUpdateAsync(CancellationToken token);
    bool HasRequests() const { return !_pathFinderTasks.empty(); }
    void Serve(Request& request);
    NavigationArea* AreaOf(AxialPosition position) const;

    IAdventureMap* _map = nullptr;
    std::unique_ptr<PathFinder> _pathFinder;
    std::vector<Request> _pathFinderTasks;
    CancellationSource _cancellationTokenSource;
    std::unique_ptr<PathFinderHeroesPostProcessor> _postProcessor;
    // The markers of the last path served, while the path finder's debug display is on.
    std::vector<Handle<SceneObject>> _debugPath;
};

} // namespace ember::adventure
