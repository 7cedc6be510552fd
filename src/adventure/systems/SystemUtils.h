#pragma once

#include "base/Cancellation.h"
#include "base/Handle.h"
#include "base/Task.h"
#include "city/economy/CityPrices.h"
#include "engine/Math.h"

namespace ember::city {
struct ResourceContext;
}

namespace ember::adventure {

class Entity;
class IAdventureContext;
class IEntity;
class WorldTooltipModel;
class WorldTooltipsController;

// The map entity whose twin this is, through the link to its scene object that the twin is made with. Null for a
// twin of no map entity, and once the map entity has been destroyed.
IEntity* FindMapEntity(const IAdventureContext& context, const Entity& entity);
// The same for the twin of that id.
IEntity* FindMapEntity(const IAdventureContext& context, int id);
Handle<IEntity> MapEntityHandle(const IAdventureContext& context, const Entity& entity);

// Where the icons of an entity's price or reward fly from.
Vec3 MiddlePosition(const IEntity& entity);
// Where its tooltip stands.
Vec3 TopPosition(const IEntity& entity);

// Opens an entity's permanent tooltip over its top, and waits until it has closed, however it closes; returns at once
// when the tooltips drop the request, for the entity has one open.
Task<> OpenEntityTooltip(WorldTooltipsController& tooltips, std::shared_ptr<WorldTooltipModel> model, std::string key,
                         Handle<IEntity> mapEntity, CancellationToken token);

// Presses the tooltip open over the map entity, as a second tap on it does. False when none is open.
bool PressOpenTooltip(const IAdventureContext& context, IEntity& mapEntity);

// The interaction fails for want of these prices, which the player is then told of.
void FailForLackOf(Entity& entity, const city::CityPrices& prices);

// Readies a creature or a survivor of the land, whose own systems verify the work on it and what follows, and to whom
// heroes are sent: its marker shows at once, or when the fog over it lifts.
void InitializeDweller(const IAdventureContext& context, Entity& entity);

// Where a twin's reward is shown: its own place, or the middle of its map entity; either way with a show to wait for.
std::shared_ptr<city::ResourceContext> RewardPlace(const IAdventureContext& context, const Entity& entity);

} // namespace ember::adventure
