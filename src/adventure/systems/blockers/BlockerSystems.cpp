/*
 * Moves obstacles along by marks: a system takes TapTarget, ShowPopup or InteractionRequest off an
 * entity and answers by adding the next mark, so the steps are joined by components and not by
 * calls. BlockerBrain is the state they share: prices, saved slots, readiness and the models of
 * the open tooltip and popup. BlockerInitializeSystem has to add it first, since the tooltip,
 * readiness and popup do nothing without it. Readiness goes from BlockerRules::IsReady into the
 * brain's ReadyState, which the tooltip model is given, and into the list handed to the context.
 */
#include "adventure/systems/blockers/BlockerSystems.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureState.h"
#include "adventure/AdventureUtils.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/ui/popup/BlockerUI.h"
#include "adventure/ui/search/SearchManager.h"
#include "adventure/ui/tooltips/TooltipKinds.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "adventure/ui/world/UIComponent.h"
#include "foundation/AsyncTaskExtensions.h"
#include "session/GameSession.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "ui/UiManager.h"

namespace ember::adventure {
namespace {

// A tooltip requirement that is there and fails hides the tooltip; an empty one hides nothing here.
bool TooltipRefused(const IAdventureContext& context, const Entity& entity) {
    const ShowTooltipRequirement* shown = entity.TryGet<ShowTooltipRequirement>();
    return shown && !shown->Requirements.empty() && !context.Checker().Check(shown->Requirements);
}

// Closes by target and not by model: the map entity is the tooltip's target. Without a controller
// nothing happens.
void CloseTooltip(const IAdventureContext& context, IEntity& mapEntity) {
    if (WorldTooltipsController* tooltips = context.TooltipsController())
        tooltips->CloseTooltip(Handle<ITooltipTarget>(&mapEntity));
}

// Runs when the tooltip is pressed, perhaps long after it opened, so the handle is tested and the
// reach looked up anew. Out of reach and with no tasks under way, the press has no effect.
Task<> TapBlockerTooltip(Handle<Entity> twin, const IAdventureContext* context) {
    if (!twin)
        return {};
    const IEntity* mapEntity = FindMapEntity(*context, *twin);
    if (mapEntity && mapEntity->IsReachable()) {
        twin->Add<ShowPopup>();
    } else if (const TasksManager* tasks = context->TasksManager(); tasks && tasks->AnyTasks()) {
        // BlockerInteractionRequestSystem takes both marks together: AddTaskTarget makes it start
        // a hero's task, where a bare InteractionRequest for an obstacle out of reach could be
        // dropped.
        twin->Add<AddTaskTarget>();
        twin->Add<InteractionRequest>();
    }
    return {};
}

// Shows one tooltip for as long as the awaited call lasts. The brain is held by shared pointer
// across the wait, so that the clean-up after it does not have to ask the entity again.
Task<> RunBlockerTooltip(Handle<Entity> twin, IAdventureContext* context, CancellationToken token) {
    const std::shared_ptr<BlockerBrain> brain = twin->TryGetShared<BlockerBrain>();
    const Handle<IEntity> mapEntity = MapEntityHandle(*context, *twin);
    WorldTooltipsController* tooltips = context->TooltipsController();
    if (!brain || !mapEntity || !tooltips)
        co_return;
    const auto model = std::make_shared<BlockerTooltipModel>(
        *context, [twin, context] { return TapBlockerTooltip(twin, context); },
        Handle<const IObservableProperty<bool>>(brain->ReadyState.get()));
    // Set before the wait: a filled TooltipModel is how BlockerTapSystem and BlockerWorkingSystem
    // know that a tooltip is up.
    brain->TooltipModel = model;
    co_await OpenEntityTooltip(*tooltips, model, "BlockerTooltip", mapEntity, token);
    // During the wait UpdateBlocker may have dropped this model and a newer tooltip may have
    // stored its own, which has to stay.
    if (brain->TooltipModel == model)
        brain->TooltipModel.reset();
}

} // namespace

bool BlockerRules::IsReady(const IAdventureContext& context, const BlockerBrain& brain) {
    if (brain.Requirement && !context.Checker().Check(brain.Requirement.get()))
        return false;
    // With no slots, or with all of them completed, no price is looked at.
    if (brain.Cost.empty() || brain.State->CompletedSlots().size() == brain.Cost.size())
        return true;
    // With three slots of which 0 and 2 are completed, the answer rests on the check of Cost[1].
    // An unpaid slot whose price is null counts as one that cannot be paid.
    for (size_t slot = 0; slot < brain.Cost.size(); ++slot)
        if (!brain.State->IsCompleted(int(slot)) && !(brain.Cost[slot] && brain.Cost[slot]->Check()))
            return false;
    return true;
}

Filter* BlockerLogicInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<LogicInteractionRequest>();
}

// The request is taken off so that one arrival opens one popup; BlockerUiSystem answers the
// ShowPopup.
void BlockerLogicInteractionRequestSystem::Execute(Entity& entity) {
    entity.Remove<LogicInteractionRequest>();
    entity.Add<ShowPopup>();
}

// Excluding BlockerBrain makes this a single step for an obstacle, since Execute adds one.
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
    // The filter guarantees InteractionCost, so Get needs no test; the requirement and the
    // alternative prices are optional and stay unset without their components.
    brain.Cost = entity.Get<InteractionCost>().Prices;
    if (const InteractionAlternativeCost* alternative = entity.TryGet<InteractionAlternativeCost>())
        brain.AlternativeCost = alternative->Prices;
    // The slots are looked up by entity id in the adventure's state, so those paid earlier count
    // from the start.
    brain.State = _context->State().GetBlockersState().GetItem(entity.Id());
    // The brain has to be on the entity before a tooltip is asked for: RunBlockerTooltip gives up
    // without one.
    entity.Add(std::move(brain));

    const IEntity* mapEntity = FindMapEntity(*_context, entity);
    if (mapEntity && mapEntity->IsReachable()) {
        const ShowTooltipRequirement* shown = entity.TryGet<ShowTooltipRequirement>();
        // A requirement component with an empty list adds no tooltip here, unlike in
        // TooltipRefused; BlockerWorkingSystem may still ask for it.
        if (!shown || (!shown->Requirements.empty() && _context->Checker().Check(shown->Requirements)))
            entity.Add<ShowTooltip>();
    } else {
        // A missing map entity counts as out of reach. The mark keeps the obstacle out of
        // BlockerWorkingSystem and puts it under BlockerReachableSystem.
        entity.Add<EntityWaitReachable>();
    }
}

Filter* BlockerTapSystem::GetFilter(World& world) {
    return &world.CreateFilter<TapTarget>().Include<AdventureBlocker>().Exclude<Removed>();
}

void BlockerTapSystem::Execute(Entity& entity) {
    // Used up first, so that a tap on an entity without a map entity is not handled again.
    entity.Remove<TapTarget>();
    IEntity* mapEntity = FindMapEntity(*_context, entity);
    if (!mapEntity)
        return;
    AdventureUtils::TapReactionEntity(*mapEntity);
    if (mapEntity->IsReachable()) {
        entity.Add<ShowPopup>();
        return;
    }
    // A second tooltip over the one shown would never show, and would leave the brain holding it, so that the obstacle
    // showed none once the shown one had gone.
    if (const BlockerBrain* brain = entity.TryGet<BlockerBrain>(); !brain || !brain->TooltipModel)
        entity.Add<ShowTooltip>();
}

Filter* BlockerWorkingSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<BlockerBrain>().Exclude<EntityWaitReachable>();
}

// Refreshes the readiness, then matches the tooltip to the entity's marks. What it returns is the
// value of ReadyState, so without a map entity the last answer stands.
bool BlockerWorkingSystem::UpdateBlocker(Entity& entity) {
    BlockerBrain& brain = entity.Get<BlockerBrain>();
    IEntity* mapEntity = FindMapEntity(*_context, entity);
    if (!mapEntity)
        return brain.ReadyState->Value();
    brain.ReadyState->SetValue(BlockerRules::IsReady(*_context, brain));
    // Busy is on during a hero's action, for example. Once none of the three holds, the next
    // update finds no model and asks for a new tooltip.
    if (TooltipRefused(*_context, entity) || entity.Has<Removed>() || entity.Has<Busy>()) {
        if (brain.TooltipModel) {
            CloseTooltip(*_context, *mapEntity);
            brain.TooltipModel.reset();
        }
    } else if (!brain.TooltipModel) {
        entity.Add<ShowTooltip>();
    }
    return brain.ReadyState->Value();
}

void BlockerWorkingSystem::Execute(Entity& entity) {
    const bool ready = UpdateBlocker(entity);
    const auto found = std::ranges::find(_readyBlockers, entity.Id());
    if (ready) {
        // An id goes in once, however often its obstacle is updated; the context gets the list
        // again even when nothing was added.
        if (found == _readyBlockers.end())
            _readyBlockers.push_back(entity.Id());
        _context->UpdateReadyBlockers(_readyBlockers);
    } else if (found != _readyBlockers.end()) {
        _readyBlockers.erase(found);
        _context->UpdateReadyBlockers(_readyBlockers);
    }
}

void BlockerWorkingSystem::OnRequirementsMayChange() {
    if (!_filter || GetCancellationToken().IsCancellationRequested())
        return;
    // Built anew, so that ids of obstacles that have left the filter drop out as well.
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

Filter* BlockerReachableSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<BlockerBrain>().Include<EntityWaitReachable>();
}

void BlockerReachableSystem::Execute(Entity& entity) {
    const BlockerBrain& brain = entity.Get<BlockerBrain>();
    IEntity* mapEntity = FindMapEntity(*_context, entity);
    // The model is left to RunBlockerTooltip, which clears it when its wait returns.
    if (brain.TooltipModel && mapEntity && TooltipRefused(*_context, entity))
        CloseTooltip(*_context, *mapEntity);
}

void BlockerReachableSystem::OnEvent(const TapEvent& event) {
    if (event.Type != TapEvent::TypeId::World || !_filter || GetCancellationToken().IsCancellationRequested())
        return;
    for (const auto& entity : GetEntities()) {
        IEntity* mapEntity = FindMapEntity(*_context, *entity);
        if (!mapEntity || !TooltipRefused(*_context, *entity))
            continue;
        CloseTooltip(*_context, *mapEntity);
        entity->Get<BlockerBrain>().TooltipModel.reset();
        return;
    }
}

Filter* BlockerTooltipSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<ShowTooltip>();
}

void BlockerTooltipSystem::Execute(Entity& entity) {
    entity.Remove<ShowTooltip>();
    // Not awaited: the tooltip stays open over many frames while the other systems go on.
    RunBlockerTooltip(Handle<Entity>(&entity), _context, GetCancellationToken()).Forget();
}

Filter* BlockerUiSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<ShowPopup>();
}

void BlockerUiSystem::Execute(Entity& entity) {
    entity.Remove<ShowPopup>();
    // Without a brain there are no slots to show.
    BlockerBrain* brain = entity.TryGet<BlockerBrain>();
    IEntity* mapEntity = FindMapEntity(*_context, entity);
    // A UiModel still set means that the last popup has not reported back, so no second one opens
    // over it.
    if (!brain || !mapEntity || brain->UiModel)
        return;
    // The callbacks hold the entity by handle: the popup may outlive it.
    const Handle<Entity> handle(&entity);
    const Vec3 position = mapEntity->WorldPosition();
    // Own prices first, then the alternative ones, in one list: the search callback gets a bare
    // reference and finds the shared price for it by address.
    city::CityPrices prices = brain->Cost;
    if (brain->AlternativeCost)
        prices.insert(prices.end(), brain->AlternativeCost->begin(), brain->AlternativeCost->end());
    brain->UiModel = std::make_shared<BlockerUIModel>(
        *_context, brain->State, Handle<IEntity>(mapEntity), brain->Cost, brain->AlternativeCost, brain->Requirement,
        [handle](bool completed) {
            if (!handle)
                return;
            // Cleared on a plain close too, so that the next ShowPopup can open the popup again.
            handle->Get<BlockerBrain>().UiModel = nullptr;
            if (completed)
                handle->Add<InteractionRequest>();
        },
        [context = _context, prices = std::move(prices), position](const city::ICityPrice& price) {
            const auto found =
                std::ranges::find_if(prices, [&](const auto& candidate) { return candidate.get() == &price; });
            if (found != prices.end() && context->SearchManager())
                context->SearchManager()->SearchResource(*found, position);
        });
    SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<BlockerUI>(brain->UiModel));
}

Filter* BlockerInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureBlocker>().Include<InteractionRequest>();
}

void BlockerInteractionRequestSystem::Execute(Entity& entity) {
    entity.Remove<InteractionRequest>();
    // Read by removing it, so that one press asks for a hero once.
    const bool heroAsked = entity.Remove<AddTaskTarget>();
    if (heroAsked || entity.Has<TaskTarget>() || entity.Has<PathTarget>()) {
        if (TasksManager* tasks = _context->TasksManager())
            tasks->StartTask(entity.Id());
        return;
    }
    // For an obstacle out of reach the request ends here without a trace.
    if (const IEntity* mapEntity = FindMapEntity(*_context, entity); mapEntity && mapEntity->IsReachable())
        entity.Add<InteractionReady>();
}

// Excluding InteractionVerified lets the mark be added once, and a failed interaction is not
// verified.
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

// Works while the brain is still on the entity, since ReadyState is reached through it.
void BlockerReleaseSystem::Execute(Entity& entity) {
    entity.Get<BlockerBrain>().ReadyState->Dispose();
}

} // namespace ember::adventure
