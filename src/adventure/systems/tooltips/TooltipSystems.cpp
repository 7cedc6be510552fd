/*
 * Turns a ShowTooltip request on an obstacle into a tooltip, or straight into an interaction when
 * there is nothing to show. The request is filtered by its requirements first, then taken over by
 * the narrative text if the obstacle has neither price nor reward, and otherwise opened as a free
 * or a priced tooltip. The systems share the request component, so they depend on that order, with
 * the clearing of leftover requests after all of them. Tooltips are opened, renewed and removed
 * with the map entity as their target.
 */
#include "adventure/systems/tooltips/TooltipSystems.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/ui/tooltips/TooltipKinds.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "localization/LocaleData.h"
#include "session/requirements/RequirementCheckerManager.h"

namespace ember::adventure {
namespace {

constexpr std::string_view TextTooltipKey = "TextTooltip";
constexpr std::string_view FreeTooltipKey = "FreeTooltip";
constexpr std::string_view ResourceTooltipKey = "ResourceTooltip";
constexpr int64_t NarrativeSeconds = 3;

// Asks for the interaction, unless the entity has meanwhile become busy, entered a process or gone.
TooltipTapCallback RequestInteraction(IAdventureContext& context, int id) {
    // Captures the id and looks the entity up at the press, since a tooltip can outlast the
    // entity. The context is captured by reference and must outlive the callback.
    return [&context, id]() -> Task<> {
        IEcsController* ecs = context.EcsController();
        Entity* entity = ecs ? ecs->TryGetEntity(id) : nullptr;
        if (entity && !entity->Has<Busy>() && !entity->Has<InProcess>())
            entity->Add<InteractionRequest>();
        return {};
    };
}

// The map entity serves as the tooltip's target, and the renewing and removing systems below pass
// the same entity to find it again. Without a tooltips controller the model is dropped.
void Open(IAdventureContext& context, IEntity& mapEntity, std::shared_ptr<WorldTooltipModel> model,
          std::string_view key, bool isPermanent, bool ignoreOther) {
    if (WorldTooltipsController* tooltips = context.TooltipsController())
        tooltips->OpenTooltip(std::move(model), std::string(key),
                              EntityUtils::GetPivot(mapEntity.AsWorldEntity(), city::PivotType::Top),
                              Handle<ITooltipTarget>(&mapEntity), isPermanent, ignoreOther);
}

} // namespace

Filter* ShowTooltipRequirementSystem::GetFilter(World& world) {
    return &world.CreateFilter<ShowTooltipRequirement>().Include<ShowTooltip>();
}

void ShowTooltipRequirementSystem::Execute(Entity& entity) {
    // Removing the request here keeps the later systems from seeing it. An entity marked Removed
    // loses it without its requirements being checked.
    if (entity.Has<Removed>() || !_context->Checker().Check(entity.Get<ShowTooltipRequirement>().Requirements))
        entity.Remove<ShowTooltip>();
}

Filter* HandleNarrativeTooltipSystem::GetFilter(World& world) {
    return &world.CreateFilter<ShowTooltip>()
                .Include<IsObstacle>()
                .Include<TooltipText>()
                .Exclude<ShowNarrativeTooltip>()
                .Exclude<Busy>()
                .Exclude<InProcess>();
}

void HandleNarrativeTooltipSystem::Execute(Entity& entity) {
    // An obstacle with a price or a reward keeps its request for ShowEntityTooltipSystem, even if
    // it has a text.
    if (entity.Has<InteractionCost>() || entity.Has<InteractionReward>())
        return;
    // If the request stayed, ShowEntityTooltipSystem would find neither price nor reward and ask
    // for the interaction at once.
    entity.Remove<ShowTooltip>();
    entity.Add(ShowNarrativeTooltip(entity.Get<TooltipText>().TextId));
}

Filter* ShowNarrativeTooltipSystem::GetFilter(World& world) {
    return &world.CreateFilter<ShowNarrativeTooltip>();
}

void ShowNarrativeTooltipSystem::Execute(Entity& entity) {
    // Done again here, because a ShowNarrativeTooltip can stand beside a request that
    // HandleNarrativeTooltipSystem did not convert.
    entity.Remove<ShowTooltip>();
    IEntity* mapEntity = FindMapEntity(*_context, entity);
    if (!mapEntity)
        return;
    // Copied into the lambda below, which may run after the component has gone.
    const std::string textId = entity.Get<ShowNarrativeTooltip>().TextId;
    // The press does nothing: this tooltip only tells something and closes by itself after
    // NarrativeSeconds.
    auto model = std::make_shared<SimpleTooltipModel>(
        *_context, []() -> Task<> { return {}; }, nullptr, nullptr,
        [textId] { return localization::LocaleData(textId); });
    model->Fade = false;
    model->CloseAfterDuration = NarrativeSeconds;
    Open(*_context, *mapEntity, std::move(model), TextTooltipKey, false, false);
}

Filter* ShowEntityTooltipSystem::GetFilter(World& world) {
    return &world.CreateFilter<ShowTooltip>()
                .Include<IsObstacle>()
                .Exclude<Busy>()
                .Exclude<InProcess>()
                .Exclude<IsDecor>();
}

void ShowEntityTooltipSystem::Execute(Entity& entity) {
    TooltipTapCallback tap = RequestInteraction(*_context, entity.Id());
    const InteractionCost* cost = entity.TryGet<InteractionCost>();
    const bool hasReward = entity.Has<InteractionReward>();
    // Skips the tooltip in two cases: neither price nor reward, or a reward together with
    // IgnoreTooltip, even if there is a price as well. IgnoreTooltip on an obstacle that has only
    // a price changes nothing.
    if ((!cost && !hasReward) || (hasReward && entity.Has<IgnoreTooltip>())) {
        tap().Forget();
        return;
    }
    IEntity* mapEntity = FindMapEntity(*_context, entity);
    if (!mapEntity)
        return;
    const ShowTooltip& request = entity.Get<ShowTooltip>();
    std::shared_ptr<WorldTooltipModel> model;
    std::string_view key = FreeTooltipKey;
    // A price already paid is not shown again.
    const bool paid = _context->State().EntityInteractions().contains(entity.Id());
    // Only an unpaid, non-empty price gets the resource tooltip. A reward without a price, an
    // empty price list and a price already recorded in the state all get the free one, with the
    // same tap.
    if (cost && !cost->Prices.empty() && !paid) {
        model =
            std::make_shared<PriceTooltipModel>(Handle<IEntity>(mapEntity), cost->Prices, *_context, std::move(tap));
        key = ResourceTooltipKey;
    } else {
        model = std::make_shared<SimpleTooltipModel>(*_context, std::move(tap), nullptr);
    }
    Open(*_context, *mapEntity, std::move(model), key, request.IsPermanent, request.IgnoreOtherTooltips);
}

Filter* RenewEntityTooltipSystem::GetFilter(World& world) {
    return &world.CreateFilter<RenewTooltip>().Include<IsObstacle>().Exclude<Busy>().Exclude<InProcess>();
}

// Does not build a model; the controller resets the tooltip that it holds for this target.
void RenewEntityTooltipSystem::Execute(Entity& entity) {
    WorldTooltipsController* tooltips = _context->TooltipsController();
    if (IEntity* mapEntity = FindMapEntity(*_context, entity); mapEntity && tooltips)
        tooltips->ResetTooltip(Handle<ITooltipTarget>(mapEntity));
}

Filter* ClearShowTooltipSystem::GetFilter(World& world) {
    return &world.CreateFilter<ShowTooltip>();
}

// Catches requests that no system took, such as those on a busy or decorative obstacle. Left in
// place, such a request could open a tooltip much later, when Busy is removed.
void ClearShowTooltipSystem::Execute(Entity& entity) {
    entity.Remove<ShowTooltip>();
}

// Not limited to obstacles: the filter takes entities of other kinds too, as soon as their
// interaction is verified.
Filter* RemovePermanentTooltipSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionVerified>();
}

void RemovePermanentTooltipSystem::Execute(Entity& entity) {
    WorldTooltipsController* tooltips = _context->TooltipsController();
    if (IEntity* mapEntity = FindMapEntity(*_context, entity); mapEntity && tooltips)
        tooltips->RemovePermanentTooltip(Handle<ITooltipTarget>(mapEntity)).Forget();
}

} // namespace ember::adventure
