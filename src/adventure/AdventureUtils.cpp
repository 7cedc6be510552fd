/*
 * Helpers that fetch what they need from the context on each call and answer with false, null, a
 * zero vector or no action when it is absent. The canvas position functions all end in
 * ViewportInWorldCanvas, differing only in how they obtain a viewport point. Asynchronous work is
 * either started and left to run through SafeForget or handed to the caller as a task.
 */
#include "adventure/AdventureUtils.h"

#include "adventure/AdventureContext.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/EntitiesPathController.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/ui/notifications/NotificationsController.h"
#include "advisor/AdvisorManager.h"
#include "city/root/Pivots.h"
#include "city/view/CameraUtils.h"
#include "city/view/InputController.h"
#include "engine/canvas/Canvas.h"
#include "engine/platform/Screen.h"
#include "foundation/AsyncTaskExtensions.h"
#include "localization/LocaleData.h"
#include "session/GameSession.h"

#include <algorithm>

namespace ember::adventure::AdventureUtils {

bool IsReachable(const IAdventureContext& context, int instanceId) {
    const IAdventureMap* map = context.Map();
    const IEntity* entity = map ? map->GetEntity(instanceId) : nullptr;
    return entity && entity->IsReachable();
}

bool IsInLowFog(const IAdventureContext& context, const IEntity& entity) {
    return context.Map() && context.Map()->IsInLowFog(entity);
}

void TapReactionEntity(IEntity& entity) {
    // The reaction gets an empty cancellation token, so it cannot be stopped from here once
    // started.
    if (const Handle<TapReactionComponent> reaction = entity.AsWorldEntity().TryGetProperty<TapReactionComponent>())
        SafeForget(reaction->ExecuteAsync(&entity.AsWorldEntity(), {}));
}

IEntity* FindNearestEntity(const IAdventureContext& context, AxialPosition centre,
                           const std::function<bool(const IEntity&)>& filter) {
    const IAdventureMap* map = context.Map();
    if (!map)
        return nullptr;
    const MapGrid& grid = map->Grid();
    const auto firstOn = [&](int x, int y) -> IEntity* {
        const GridCell* cell = grid.GetCell(x, y);
        // A ring may reach over the edge of the map. Such places are skipped and the walk goes on,
        // since other parts of the same ring can still lie inside.
        if (!cell)
            return nullptr;
        for (IEntity* entity : map->GetEntities(*cell))
            if (!filter || filter(*entity))
                return entity;
        return nullptr;
    };
    if (IEntity* found = firstOn(centre.X, centre.Y))
        return found;
    // From a centre inside the grid no cell is further away than the longer side less one, so an 8
    // by 5 grid needs rings 1 to 7 at most.
    const int size = std::max(grid.SizeX(), grid.SizeY());
    constexpr AxialPosition Directions[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int ring = 1; ring < size; ++ring) {
        AxialPosition offset{-ring, -ring};
        // Each side takes 2 * ring steps and leaves its far corner to the next side, so no cell is
        // visited twice. Ring 1 starts at (-1, -1), goes through (0, -1), (1, -1), (1, 0), (1, 1),
        // (0, 1) and (-1, 1), and ends with (-1, 0): eight cells.
        for (const AxialPosition direction : Directions)
            for (int step = 0; step < 2 * ring; ++step) {
                if (IEntity* found = firstOn(centre.X + offset.X, centre.Y + offset.Y))
                    return found;
                offset = {offset.X + direction.X, offset.Y + direction.Y};
            }
    }
    return nullptr;
}

void ShowNotification(IAdventureContext& context, std::string textId, const city::IPivot* pivot) {
    NotificationsController* notifications = context.NotificationsController();
    if (!notifications)
        return;
    // A pivot may exist and still have no position. The placement below therefore depends on the
    // position found, not on whether a pivot was passed.
    const std::optional<Vec3> position = pivot ? pivot->TryGetWorldPosition() : std::nullopt;
    SafeForget(notifications->ShowAsync(
        localization::LocaleData(std::move(textId)),
        position ? NotificationPositionType::World : NotificationPositionType::ScreenCenter, position, false));
}

void ShowNotificationText(IAdventureContext& context, std::string text, NotificationPositionType positionType,
                          std::optional<Vec3> worldPosition) {
    // The caller settles the placement and the point here, whereas ShowNotification derives both
    // from its pivot.
    if (NotificationsController* notifications = context.NotificationsController())
        SafeForget(notifications->ShowAsync(std::move(text), positionType, worldPosition, false));
}

namespace {

Vec3 ViewportInWorldCanvas(const IAdventureContext& context, Vec3 viewport) {
    const Handle<Canvas>& canvas = context.WorldCanvas();
    const Vec2 size = canvas ? RectTransform::Of(canvas->Owner()).Size() : Vec2(0);
    return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, 0};
}

} // namespace

Vec3 GetScreenPositionInWorldCanvas(const IAdventureContext& context, Vec3 worldPosition) {
    const city::CameraController* camera = context.CameraController();
    return camera ? ViewportInWorldCanvas(context, city::CameraUtils::GetViewportPosition(*camera, worldPosition))
                  : Vec3(0);
}

Vec3 GetPositionInWorldCanvas(const IAdventureContext& context, Vec3 screenPosition) {
    const city::CameraController* camera = context.CameraController();
    return camera ? ViewportInWorldCanvas(context, city::CameraUtils::ScreenToViewportPoint(*camera, screenPosition))
                  : Vec3(0);
}

Vec3 GetCenterScreenPositionInWorldCanvas(const IAdventureContext& context) {
    // Half the screen size is a screen point like any touch, so it takes the same route through
    // the camera.
    return GetPositionInWorldCanvas(context, Vec3(GetScreen().Size() / 2.f, 0));
}

Vec3 GetLastInputPositionInWorldCanvas(const IAdventureContext& context) {
    const city::InputController* input = context.InputController();
    // Without an input controller there is no last touch, and the middle of the screen stands in
    // for it.
    return input ? GetPositionInWorldCanvas(context, Vec3(input->LastInputPosition(), 0))
                 : GetCenterScreenPositionInWorldCanvas(context);
}

// The action and the token are taken by value, so the coroutine owns them while it is suspended
// and the caller need not keep them alive.
Task<bool> ExecuteAdvisorAsync(std::shared_ptr<advisor::AdvisorActionBase> action, CancellationToken token) {
    if (!session::GameSession::HasManager<advisor::AdvisorManager>())
        co_return false;
    co_return co_await session::GameSession::GetManager<advisor::AdvisorManager>().Execute(std::move(action), token);
}

Task<std::pair<bool, Handle<IEntity>>> TryShowPathToEntity(IAdventureContext& context, Handle<IEntity> entity,
                                                           CancellationToken token) {
    EntitiesPathController* paths = context.EntitiesPathController();
    // Not a coroutine itself: it passes on the path controller's task, or without that controller
    // a finished one holding false and an empty handle, so callers can await either in the same
    // way.
    return paths ? paths->RequestPathAsync(std::move(entity), token) : FromResult(std::pair{false, Handle<IEntity>()});
}

} // namespace ember::adventure::AdventureUtils
