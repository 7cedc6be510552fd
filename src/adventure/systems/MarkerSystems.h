#pragma once

#include "adventure/AdventureContext.h"
#include "adventure/AdventureEvents.h"
#include "adventure/ecs/AdventureSystems.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/systems/RequirementChanges.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/ui/markers/MarkerModels.h"
#include "adventure/ui/markers/MarkersController.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "base/ScopeExit.h"
#include "session/requirements/RequirementCheckerManager.h"

// What survivors and creatures share while they wait on the map: the marker over them, as tags that their kind's
// systems move them on with (a request, the shown marker, or the marker held back), and the tooltip whose press asks
// for them. Only the kind's own component tells their entities apart.
namespace ember::adventure {

// A marker that asks for its requirement shows while all of it passes, from the moment its entity is out of the fog.
// What may change the answer makes it look again at every entity that asks.
template <class Kind>
class MarkerRequirementSystem : public BaseReactiveSystem, public RequirementChangesSubscriber {
protected:
    Filter* GetFilter(World& world) override {
        return &world.CreateFilter<Kind>()
                    .template Include<ShowMarkerRequest>()
                    .template Include<ShowMarkerRequirement>()
                    .template Exclude<EntityWaitFogUnlock>()
                    .template Exclude<Removed>();
    }
    void Execute(Entity& entity) override { Check(entity); }

private:
    void OnRequirementsMayChange() override {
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
                    .template Exclude<EntityWaitFogUnlock>()
                    .template Exclude<Removed>();
    }
    void Execute(Entity& entity) override { entity.Add<ShowMarker>(); }
};

// Out of the fog, it asks for its marker again, unless its tooltip is open.
template <class Kind, class Brain>
class FogUnlockedMarkerSystem : public BaseReactiveSystem {
protected:
    Filter* GetFilter(World& world) override {
        return &world.CreateFilter<Kind>().template Include<Brain>().template Include<EntityFogUnlocked>();
    }
    void Execute(Entity& entity) override {
        if (!entity.Get<Brain>().TooltipModel)
            entity.Add<ShowMarkerRequest>();
    }
};

// A press on the tooltip of a survivor or a creature asks for it; out of reach while heroes have work, it waits its
// turn among that work.
TooltipTapCallback RequestWaitingInteraction(IAdventureContext& context, int id);

// Opens the tooltip over the entity and holds its marker back until the tooltip has shown and hidden, however that
// ends. While one is open, a second request, as a second tap on the entity makes, keeps that one; a request that the
// tooltips drop, for another is being made, leaves the entity as it was.
template <class Brain>
Task<> ShowWaitingTooltipAsync(IAdventureContext* context, Handle<Entity> entity,
                               std::shared_ptr<WorldTooltipModel> model, std::string key, bool isPermanent,
                               bool ignoreOther, CancellationToken token) {
    IEntity* mapEntity = FindMapEntity(*context, *entity);
    WorldTooltipsController* tooltips = context->TooltipsController();
    if (!mapEntity || !tooltips)
        co_return;
    const std::shared_ptr<Brain> brain = entity->template TryGetShared<Brain>();
    if (!brain || brain->TooltipModel)
        co_return;
    if (!tooltips->OpenTooltip(model, std::move(key),
                               EntityUtils::GetPivot(mapEntity->AsWorldEntity(), city::PivotType::Top),
                               Handle<ITooltipTarget>(mapEntity), isPermanent, ignoreOther))
        co_return;
    brain->TooltipModel = model;
    const ScopeExit restore([entity, brain] {
        brain->TooltipModel = nullptr;
        if (entity) {
            entity->template Add<ShowMarkerRequest>();
            entity->template Remove<HideMarker>();
        }
    });
    entity->template Remove<ShowMarkerRequest>();
    entity->template Add<HideMarker>();
    co_await UIComponentUtils::ObserveAsync(model, token);
}

// The key of an entity's marker.
inline MarkerKey EntityMarkerKey(int entityId) {
    return "marker_" + std::to_string(entityId);
}

// Shows the marker over the entity, at its marker pivot or else its middle, for as long as it is not hidden. One on
// its way out shows none, though the close of its tooltip asks for it again.
template <class Kind, class Brain, class Trigger, MarkerType Type>
class ShowMarkerSystem : public BaseReactiveSystem {
protected:
    Filter* GetFilter(World& world) override {
        return &world.CreateFilter<Kind>()
                    .template Include<Brain>()
                    .template Include<Trigger>()
                    .template Exclude<HideMarker>()
                    .template Exclude<Removed>();
    }
    void Execute(Entity& entity) override {
        IEntity* mapEntity = FindMapEntity(*_context, entity);
        MarkersController* markers = _context->MarkersController();
        if (!mapEntity || !markers)
            return;
        const city::BaseWorldEntity& world = mapEntity->AsWorldEntity();
        std::shared_ptr<const city::IPivot> pivot = world.FindPivot(city::PivotType::Marker);
        if (!pivot)
            pivot = EntityUtils::GetPivot(world, city::PivotType::Middle);
        auto model = std::make_shared<WorldArrowModel>(*_context, EntityMarkerKey(entity.Id()), std::move(pivot), 0.f,
                                                       true, Type);
        entity.Get<Brain>().MarkerModel = model;
        markers->Show(std::move(model));
    }
};

template <class Kind, class Brain>
class HideMarkerSystem : public BaseReactiveSystem {
protected:
    Filter* GetFilter(World& world) override {
        return &world.CreateFilter<Kind>()
                    .template Include<Brain>()
                    .template Include<HideMarker>()
                    .template Exclude<ShowMarkerRequest>();
    }
    void Execute(Entity& entity) override {
        entity.Get<Brain>().MarkerModel = nullptr;
        if (MarkersController* markers = _context->MarkersController())
            markers->Hide(EntityMarkerKey(entity.Id()));
    }
};

} // namespace ember::adventure
