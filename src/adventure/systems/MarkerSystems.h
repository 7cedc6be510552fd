#pragma once

#include "adventure/AdventureContext.h"
#include "adventure/AdventureEvents.h"
#include "adventure/ecs/AdventureSystems.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/systems/SystemUtils.h"
#include "session/requirements/RequirementCheckerManager.h"

// The marker over a survivor or a creature, as tags that its kind's systems move it on with: a request, the shown
// marker, or the marker held back. Both kinds share the flow; only the kind's own component tells their entities
// apart.
namespace ember::city {
struct BuildingConstructEvent;
struct BuildingUpgradeEvent;
struct ResourceCountChangedEvent;
} // namespace ember::city

namespace ember::quests {
struct QuestCompletedEvent;
}

namespace ember::session {
struct ItemCountChangedLogicEvent;
}

namespace ember::adventure {

// A marker that asks for its requirement shows while all of it passes, from the moment its entity is out of the fog.
// What may change the answer makes it look again at every entity that asks.
template <class Kind>
class MarkerRequirementSystem : public BaseReactiveSystem,
                                public ISubscriber<session::ItemCountChangedLogicEvent, city::ResourceCountChangedEvent,
                                                   city::BuildingConstructEvent, city::BuildingUpgradeEvent,
                                                   EntityBecomeReachableEvent, quests::QuestCompletedEvent> {
protected:
    Filter* GetFilter(World& world) override {
        return &world.CreateFilter<Kind>()
                    .template Include<ShowMarkerRequest>()
                    .template Include<ShowMarkerRequirement>()
                    .template Exclude<EntityWaitFogUnlock>();
    }
    void Execute(Entity& entity) override { Check(entity); }

private:
    void OnEvent(const session::ItemCountChangedLogicEvent&) override { CheckAll(); }
    void OnEvent(const city::ResourceCountChangedEvent&) override { CheckAll(); }
    void OnEvent(const city::BuildingConstructEvent&) override { CheckAll(); }
    void OnEvent(const city::BuildingUpgradeEvent&) override { CheckAll(); }
    void OnEvent(const EntityBecomeReachableEvent&) override { CheckAll(); }
    void OnEvent(const quests::QuestCompletedEvent&) override { CheckAll(); }

    void CheckAll() {
        if (!_filter)
            return;
        // A copy, for the check changes what the filter holds.
        EntityList entities = GetEntities();
        for (const auto& entity : entities)
            Check(*entity);
    }

    void Check(Entity& entity) {
        const IEntity* mapEntity = FindMapEntity(*_context, entity);
        if (!mapEntity || mapEntity->InFog())
            return;
        if (_context->Checker().Check(entity.Get<ShowMarkerRequirement>().Requirements)) {
            entity.Remove<HideMarker>();
            entity.Add<ShowMarker>();
        } else {
            entity.Remove<ShowMarker>();
            entity.Add<HideMarker>();
        }
    }
};

// A request that nothing holds back shows the marker.
template <class Kind, class Brain>
class ShowMarkerRequestSystem : public BaseReactiveSystem {
protected:
    Filter* GetFilter(World& world) override {
        return &world.CreateFilter<Kind>()
                    .template Include<Brain>()
                    .template Include<ShowMarkerRequest>()
                    .template Exclude<HideMarker>()
                    .template Exclude<EntityWaitFogUnlock>();
    }
    void Execute(Entity& entity) override { entity.Add<ShowMarker>(); }
};

} // namespace ember::adventure
