/*
 * Answers whether places on the map connect and finds paths between them. The plain questions are
 * settled at once by comparing navigation areas; a path search is queued and served later by a
 * loop that Initialize starts, while the caller waits on a task. Requests between cells that do
 * not connect are turned away before they reach the queue. Initialize has to come first, and
 * Dispose stops the loop, drops the path finder and cancels what is still queued.
 */
#include "adventure/map/navigation/NavigationManager.h"

#include "adventure/map/DebugPath.h"

#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/map/navigation/NavigationGraph.h"
#include "base/Error.h"
#include "base/Log.h"
#include "engine/Waits.h"
#include "engine/render/Camera.h"

namespace ember::adventure {

NavigationManager::NavigationManager() = default;

NavigationManager::~NavigationManager() {
    Dispose();
}

void NavigationManager::Initialize(IAdventureMap& map, Handle<Camera> camera) {
    _map = &map;
    _postProcessor = std::make_unique<PathFinderHeroesPostProcessor>(map.Grid(), std::move(camera));
    _pathFinder =
        std::make_unique<PathFinder>(map.Grid(), PathFinderOptions{.LogicType = PathFinderLogicType::HeroesPath});
    // Started last, when the post-processor and the path finder that Serve uses exist.
    TasksUpdateAsync(_cancellationTokenSource.Token()).Forget();
}

// The destructor calls this again after an explicit call, so each step tolerates a second run.
void NavigationManager::Dispose() {
    if (!_cancellationTokenSource.IsCancellationRequested())
        _cancellationTokenSource.Cancel();
    _pathFinder.reset();
    // Their callers hear of it as a cancellation.
    for (const Request& request : std::exchange(_pathFinderTasks, {}))
        request.CompletionSource.TrySetCancelled();
}

NavigationArea* NavigationManager::AreaOf(AxialPosition position) const {
    return _map ? _map->Navigation().TryGetNavigationArea(position.X, position.Y) : nullptr;
}

// Sharing an area is not enough: it also has to be marked Reachable, so two cells on the same
// cut-off island give false. A start in no area gives false as well.
bool NavigationManager::IsPathExist(AxialPosition start, AxialPosition finish) const {
    const NavigationArea* from = AreaOf(start);
    return from && from->Reachable && from == AreaOf(finish);
}

Task<bool> NavigationManager::TryFindPathAsync(AxialPosition start, AxialPosition finish,
                                               std::shared_ptr<std::vector<ProcessedCell>> result,
                                               CancellationToken token) {
    if (!_pathFinder || !IsPathExist(start, finish))
        return FromResult(false);
    // Searched from the target, so that the path comes out in the hero's walking order.
    Request& request =
        _pathFinderTasks.emplace_back(finish, start, std::move(result), TaskCompletionSource<bool>(), token);
    return request.CompletionSource.GetTask();
}

bool NavigationManager::IsPathExist(AxialPosition position, const IEntity& entity) const {
    const auto reaches = [&](const GridCell* cell) {
        return cell && GridCellUtils::IsReachable(*cell) && IsPathExist(position, GridUtils::ToAxialPosition(*cell));
    };
    // An entity with no cells around it is judged by the cell it stands on.
    if (entity.AroundMap().empty())
        return reaches(entity.CellPosition());
    return std::ranges::any_of(entity.AroundMap(), reaches);
}

Task<bool> NavigationManager::TryFindPathAsync(AxialPosition start, Handle<IEntity> target,
                                               std::shared_ptr<std::vector<ProcessedCell>> result,
                                               CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!target || !target->IsReachable())
        co_return false;
    // A cell met twice keeps its last distance; equal distances keep the order of the cells beside the target.
    OrderedMap<AxialPosition, int> distances;
    for (const GridCell* cell : target->AroundMap()) {
        if (!cell || !GridCellUtils::IsReachable(*cell))
            continue;
        const AxialPosition position = GridUtils::ToAxialPosition(*cell);
        distances.insert_or_assign(position, position.GetDistance(start));
    }
    std::vector<std::pair<AxialPosition, int>> ordered(distances.begin(), distances.end());
    std::ranges::stable_sort(ordered, {}, &std::pair<AxialPosition, int>::second);
    // Tries the nearest cell first and waits for each answer before asking for the next. A failed
    // search adds nothing to result, so the next try can use the same vector.
    for (const auto& [position, distance] : ordered)
        if (co_await TryFindPathAsync(start, position, result, token))
            co_return true;
    co_return false;
}

// One search a frame, the newest first. Waiting for a request, rather than for each next frame, costs a frame nothing.
Task<> NavigationManager::TasksUpdateAsync(CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        co_await WaitUntil(Bind<&NavigationManager::HasRequests>(this), token);
        // Taken out of the list before it is served: finishing a request may let its caller queue
        // another, which could move the list's elements.
        Request request = std::move(_pathFinderTasks.back());
        _pathFinderTasks.pop_back();
        Serve(request);
    }
}

void NavigationManager::Serve(Request& request) {
    // Either side can stop the search: the caller through its own token, or Dispose through the
    // manager's.
    const CancellationSource linked =
        CancellationSource::Linked({_cancellationTokenSource.Token(), request.CancellationToken});
    std::optional<std::vector<ProcessedCell>> path;
    try {
        linked.Token().ThrowIfCancellationRequested();
        path = _pathFinder->FindPath(request.StartPosition.X, request.StartPosition.Y, request.EndPosition.X,
                                     request.EndPosition.Y, linked.Token());
    } catch (const CancelledError&) {
        request.CompletionSource.TrySetCancelled();
    } catch (const std::exception& error) {
        Log::Error("Path exception: {}.", error.what());
        request.CompletionSource.TrySetException(std::current_exception());
    }
    if (linked.IsCancellationRequested())
        request.CompletionSource.TrySetCancelled();
    if (!path) {
        // Also reached after a cancellation or an error has been set above, so it relies on the
        // first outcome standing.
        request.CompletionSource.TrySetResult(false);
        return;
    }
    const std::vector<ProcessedCell> walked = _postProcessor->ProcessPath(std::move(*path));
    if (PathFinder::DebugPath && _map)
        ShowDebugPath(*_map, walked, {}, _debugPath);
    // Appends, so whatever the caller had in the vector stays in front. The task is completed only
    // afterwards, when the path is whole.
    for (const ProcessedCell& cell : walked)
        request.ResultPath->push_back(cell);
    request.CompletionSource.TrySetResult(true);
}

std::vector<AxialPosition> NavigationManager::GetReachableSafePositions() const {
    std::vector<AxialPosition> positions;
    const std::span<const AxialPosition> safe = _map->SafeAreaPositions();
    // The first safe cell is the reference and is taken without a check, so it may itself be
    // blocked; with no safe cells the loop never calls front().
    for (const AxialPosition position : safe)
        if (position == safe.front() || IsPathExist(safe.front(), position))
            positions.push_back(position);
    return positions;
}

bool NavigationManager::CheckNavigationToEntity(const IEntity& entity) const {
    return std::ranges::any_of(GetReachableSafePositions(), [&](AxialPosition safe) {
        const GridCell* cell = _map->Grid().GetCell(safe);
        return cell && GridCellUtils::IsReachable(*cell) && IsPathExist(safe, entity);
    });
}

// Compares areas by address and does not read Reachable, unlike IsPathExist.
bool NavigationManager::CheckNavigationToArea(const NavigationArea& area) const {
    return !_map->SafeAreaPositions().empty() && AreaOf(_map->SafeAreaPositions().front()) == &area;
}

bool NavigationManager::CheckNavigationToArea(AxialPosition position) const {
    if (_map->SafeAreaPositions().empty())
        return false;
    const NavigationArea* city = AreaOf(_map->SafeAreaPositions().front());
    // Without the null check, two cells that are in no area would count as connected.
    return city && city == AreaOf(position);
}

} // namespace ember::adventure
