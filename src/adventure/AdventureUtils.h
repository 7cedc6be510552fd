#pragma once

#include "adventure/map/AxialPosition.h"
#include "base/Handle.h"
#include "base/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace ember::advisor {
class AdvisorActionBase;
}

namespace ember::city {
class IPivot;
}

namespace ember::adventure {

class IAdventureContext;
class IEntity;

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

// Runs one step of the advisor; false without an advisor.
Task<bool> ExecuteAdvisorAsync(std::shared_ptr<advisor::AdvisorActionBase> action, CancellationToken token);

// Shows the way to an entity that heroes cannot reach, and plays its tap reaction: whether a way was found, and the
// first entity in it.
Task<std::pair<bool, Handle<IEntity>>> TryShowPathToEntity(IAdventureContext& context, Handle<IEntity> entity,
                                                           CancellationToken token);

} // namespace AdventureUtils
} // namespace ember::adventure
