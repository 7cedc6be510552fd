/*
 * Ties the timed processes of the base class to map entities: a start is announced by an event,
 * while a finish first marks the entity's twin and then publishes. State and twins are looked up
 * through the context on every call, so no pointer to them is held between calls.
 */
#include "adventure/processes/EntityProcessController.h"

#include "adventure/AdventureState.h"
#include "adventure/SavedRecordMends.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/HeroComponents.h"

namespace ember::adventure {

EntityProcessController::EntityProcessController(IAdventureContext& context) : ProcessControllerBase(context) {
    for (const int key : State().DropImpossibleEnds())
        KeepSaveBeforeMending(fmt::format("The saved process of entity {} ends at a time that no clock could have "
                                          "written. It is dropped, and the entity waits for its work again.",
                                          key));
}

EntityProcessState& EntityProcessController::State() {
    return Context().State().GetEntityProcessState();
}

Entity* EntityProcessController::TryGetTwin(int instanceId) const {
    const IEcsController* ecs = Context().EcsController();
    return ecs ? ecs->TryGetEntity(instanceId) : nullptr;
}

Handle<IEntity> EntityProcessController::FindMapEntity(int instanceId) const {
    const Entity* twin = TryGetTwin(instanceId);
    const auto* link = twin ? twin->TryGet<WorldEntityLink>() : nullptr;
    return link ? link->Entity.As<IEntity>() : nullptr;
}

// Processes that the base takes up again from the save do not pass here, so they publish no Add.
void EntityProcessController::OnProcessStart(const EntityProcessItem& item) {
    GlobalEventManager::Publish(
        EntityProcessEvent{EntityProcessEvent::EventType::Add, FindMapEntity(item.Key), false, item});
}

// The base has already removed the process from the saved state and from the live ones, so a
// listener that asks finds none under this key. Silent removals do not come here.
void EntityProcessController::OnProcessFinish(const EntityProcessItem& item, bool onStart) {
    Entity* twin = TryGetTwin(item.Key);
    if (!twin) {
        Log::Info("The process of entity {} ended after the entity, and is dropped.", item.Key);
        return;
    }
    // Marked before the event, so that its listeners see the twin in its new state.
    twin->Add<InteractionVerified>();
    twin->Remove<InProcess>();
    twin->Add<AfterProcess>();
    GlobalEventManager::Publish(
        EntityProcessEvent{EntityProcessEvent::EventType::Remove, FindMapEntity(item.Key), onStart, item});
}

} // namespace ember::adventure
