#include "adventure/systems/blockers/BlockerSystems.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "city/viewmodels/SimulationEvents.h"
#include "quests/QuestEvents.h"
#include "session/SessionEvents.h"
#include "session/requirements/RequirementCheckerManager.h"

namespace ember::adventure {

bool BlockerRules::IsReady(const IAdventureContext& context, const BlockerBrain& brain) {
    if (brain.Requirement && !context.Checker().Check(brain.Requirement.get()))
        return false;
    if (brain.Cost.empty() || brain.State->CompletedSlots().size() == brain.Cost.size())
        return true;
    for (size_t slot = 0; slot < brain.Cost.size(); ++slot)
        if (!brain.State->IsCompleted(int(slot)) && !(brain.Cost[slot] && brain.Cost[slot]->Check()))
            return false;
    return true;
}

Filter* BlockerLogicInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<LogicInteractionRequest>();
}

void BlockerLogicInteractionRequestSystem::Execute(Entity& entity) {
    entity.Remove<LogicInteractionRequest>();
    entity.Add<ShowPopup>();
}

Filter* BlockerInitializeSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<InteractionCost>().Exclude<BlockerBrain>();
}

void BlockerInitializeSystem::Execute(Entity& entity) {
    entity.Add<TaskAllow>();
    entity.Add<IgnoreDefaultInteractionVerification>();
    entity.Add<IgnoreMoveNextTooltip>();
    BlockerBrain brain;
    if (const InteractionRequirementCost* requirement = entity.TryGet<InteractionRequirementCost>())
        brain.Requirement = requirement->Requirement;
    brain.Cost = entity.Get<InteractionCost>().Prices;
    if (const InteractionAlternativeCost* alternative = entity.TryGet<InteractionAlternativeCost>())
        brain.AlternativeCost = alternative->Prices;
    brain.State = _context->State().GetBlockersState().GetItem(entity.Id());
    entity.Add(std::move(brain));

    const IEntity* mapEntity = FindMapEntity(*_context, entity);
    if (mapEntity && mapEntity->IsReachable()) {
        const ShowTooltipRequirement* shown = entity.TryGet<ShowTooltipRequirement>();
        if (!shown || (!shown->Requirements.empty() && _context->Checker().Check(shown->Requirements)))
            entity.Add<ShowTooltip>();
    } else {
        entity.Add<EntityWaitReachable>();
    }
}

Filter* BlockerTapSystem::GetFilter(World& world) {
    return &world.CreateFilter<TapTarget>().Include<AdventureBlocker>().Exclude<Removed>();
}

void BlockerTapSystem::Execute(Entity& entity) {
    entity.Remove<TapTarget>();
    IEntity* mapEntity = FindMapEntity(*_context, entity);
    if (!mapEntity)
        return;
    TapReactionEntity(*mapEntity);
    if (mapEntity->IsReachable())
        entity.Add<ShowPopup>();
    else
        entity.Add<ShowTooltip>();
}

BlockerWorkingSystem::BlockerWorkingSystem() = default;
BlockerWorkingSystem::~BlockerWorkingSystem() = default;

Filter* BlockerWorkingSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<BlockerBrain>().Exclude<EntityWaitReachable>();
}

bool BlockerWorkingSystem::UpdateBlocker(Entity& entity) {
    BlockerBrain& brain = entity.Get<BlockerBrain>();
    if (!FindMapEntity(*_context, entity))
        return brain.ReadyState->Value();
    brain.ReadyState->SetValue(BlockerRules::IsReady(*_context, brain));
    return brain.ReadyState->Value();
}

void BlockerWorkingSystem::Execute(Entity& entity) {
    const bool ready = UpdateBlocker(entity);
    const auto found = std::ranges::find(_readyBlockers, entity.Id());
    if (ready) {
        if (found == _readyBlockers.end())
            _readyBlockers.push_back(entity.Id());
        _context->UpdateReadyBlockers(_readyBlockers);
    } else if (found != _readyBlockers.end()) {
        _readyBlockers.erase(found);
        _context->UpdateReadyBlockers(_readyBlockers);
    }
}

void BlockerWorkingSystem::UpdateAll() {
    if (!_filter || GetCancellationToken().IsCancellationRequested())
        return;
    _readyBlockers.clear();
    for (const auto& entity : GetEntities())
        if (UpdateBlocker(*entity))
            _readyBlockers.push_back(entity->Id());
    _context->UpdateReadyBlockers(_readyBlockers);
}

void BlockerWorkingSystem::OnDispose() {
    _readyBlockers.clear();
    BaseReactiveSystem::OnDispose();
}

void BlockerWorkingSystem::OnEvent(const session::ItemCountChangedLogicEvent&) {
    UpdateAll();
}
void BlockerWorkingSystem::OnEvent(const city::ResourceCountChangedEvent&) {
    UpdateAll();
}
void BlockerWorkingSystem::OnEvent(const city::BuildingConstructEvent&) {
    UpdateAll();
}
void BlockerWorkingSystem::OnEvent(const city::BuildingUpgradeEvent&) {
    UpdateAll();
}
void BlockerWorkingSystem::OnEvent(const EntityBecomeReachableEvent&) {
    UpdateAll();
}
void BlockerWorkingSystem::OnEvent(const quests::QuestCompletedEvent&) {
    UpdateAll();
}

Filter* BlockerInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<InteractionRequest>();
}

void BlockerInteractionRequestSystem::Execute(Entity& entity) {
    entity.Remove<InteractionRequest>();
    const bool heroAsked = entity.Remove<AddTaskTarget>();
    if (heroAsked || entity.Has<TaskTarget>() || entity.Has<PathTarget>()) {
        if (TasksManager* tasks = _context->TasksManager())
            tasks->StartTask(entity.Id());
        return;
    }
    if (const IEntity* mapEntity = FindMapEntity(*_context, entity); mapEntity && mapEntity->IsReachable())
        entity.Add<InteractionReady>();
}

Filter* BlockerInteractionVerifySystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>()
                .Include<InteractionReady>()
                .Exclude<InteractionFailed>()
                .Exclude<InteractionVerified>();
}

void BlockerInteractionVerifySystem::Execute(Entity& entity) {
    entity.Add<InteractionVerified>();
}

Filter* BlockerReleaseSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<BlockerBrain>().Include<ToDelete>();
}

void BlockerReleaseSystem::Execute(Entity& entity) {
    entity.Get<BlockerBrain>().ReadyState->Dispose();
}

} // namespace ember::adventure
