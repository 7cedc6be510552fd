#include "adventure/processes/EntityProcessController.h"

#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/HeroComponents.h"

namespace ember::adventure {

Handle<IEntity> EntityProcessController::FindMapEntity(int instanceId) const {
    const Entity* twin = _world->TryGetEntity(instanceId);
    const auto* link = twin ? twin->TryGet<WorldEntityLink>() : nullptr;
    return link ? link->Entity.As<IEntity>() : nullptr;
}

bool EntityProcessController::CanStartProcess(const int& key) const {
    const Entity* twin = _world->TryGetEntity(key);
    return !twin || !twin->Has<Removed>();
}

void EntityProcessController::OnProcessStart(const EntityProcessItem& item) {
    GlobalEventManager::Publish(
        EntityProcessEvent{EntityProcessEvent::EventType::Add, FindMapEntity(item.Key), false, item});
}

void EntityProcessController::OnProcessFinish(const EntityProcessItem& item, bool onStart) {
    Entity* twin = _world->TryGetEntity(item.Key);
    if (!twin) {
        Log::Info("The process of entity {} ended after the entity, and is dropped.", item.Key);
        return;
    }
    twin->Add<InteractionVerified>();
    twin->Remove<InProcess>();
    twin->Add<AfterProcess>();
    GlobalEventManager::Publish(
        EntityProcessEvent{EntityProcessEvent::EventType::Remove, FindMapEntity(item.Key), onStart, item});
}

} // namespace ember::adventure
