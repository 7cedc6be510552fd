#pragma once

#include "adventure/map/AxialPosition.h"
#include "advisor/AdvisorManager.h"
#include "base/Handle.h"
#include "base/Task.h"
#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ember::city {
class IPivot;
}

namespace ember::adventure {

class IAdventureContext;
class IEntity;
enum class NotificationPositionType : int32_t;

// Small operations over a running adventure that the city, the interface and the adventure's own parts share.
namespace AdventureUtils {

// False for an id that the map does not have.
bool IsReachable(const IAdventureContext& context, int instanceId);
bool IsInLowFog(const IAdventureContext& context, const IEntity& entity);

// Plays the entity's tap reaction, if its view has one, and does not wait for it.
void TapReactionEntity(IEntity& entity);

// The first entity on the centre cell that the filter takes, else the first on the nearest square ring round it,
// each ring walked from its corner (-d, -d) along its bottom row, right column, top row and left column.
IEntity* FindNearestEntity(const IAdventureContext& context, AxialPosition centre,
                           const std::function<bool(const IEntity&)>& filter);

// The text of that id at the pivot's place, or in the middle of the screen without one; nothing without the
// adventure's notifications.
void ShowNotification(IAdventureContext& context, std::string textId, const city::IPivot* pivot);

// A plain text, not looked up, at a point of the world, the pointer or the middle of the screen; nothing without the
// adventure's notifications.
void ShowNotificationText(IAdventureContext& context, std::string text, NotificationPositionType positionType,
                          std::optional<Vec3> worldPosition);

// Positions on the world canvas, measured from its centre, with z 0: of a point of the world as the city's camera
// sees it, of a point of the screen, of the screen's middle and of where the player last touched. The centre of the
// canvas without a camera.
Vec3 GetScreenPositionInWorldCanvas(const IAdventureContext& context, Vec3 worldPosition);
Vec3 GetPositionInWorldCanvas(const IAdventureContext& context, Vec3 screenPosition);
Vec3 GetCenterScreenPositionInWorldCanvas(const IAdventureContext& context);
Vec3 GetLastInputPositionInWorldCanvas(const IAdventureContext& context);

// Runs a step of the advisor; false without an advisor.
Task<bool> ExecuteAdvisorAsync(std::shared_ptr<advisor::AdvisorActionBase> action, CancellationToken token);

// Shows the way to an entity that heroes cannot reach, and plays its tap reaction: whether a way was found, and the
// first entity in it.
Task<std::pair<bool, Handle<IEntity>>> TryShowPathToEntity(IAdventureContext& context, Handle<IEntity> entity,
                                                           CancellationToken token);

} // namespace AdventureUtils
} // namespace ember::adventure
