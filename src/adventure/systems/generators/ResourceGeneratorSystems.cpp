/*
 * Works out how full a generator is from its saved start and the city's clock, so that no count
 * has to be saved. ResourceGeneratorInitializeSystem adds the brain and marks the generator as
 * working or ready to collect; the working system then updates CurrentTicks, which the tooltip
 * model is given, until it is full. A tap or a pressed tooltip adds InteractionRequest, which
 * restarts the count and leaves a ResourceGeneratorReward. The reward system pays it and puts the
 * working mark back, without which the generator would no longer be counted.
 */
#include "adventure/systems/generators/ResourceGeneratorSystems.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureState.h"
#include "adventure/AdventureUtils.h"
#include "adventure/SavedRecordMends.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "adventure/ui/tooltips/TooltipKinds.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "adventure/ui/world/UIComponent.h"
#include "city/economy/RunningCities.h"
#include "city/simulation/City.h"
#include "city/simulation/CityTime.h"
#include "city/simulation/SavedRanges.h"
#include "session/GameSession.h"

#include <algorithm>

namespace ember::adventure {

// With a start at 10000, now at 25500 and ticks of 5000 ms, 15500 / 5000 gives 3 whole ticks, or 2
// if maxTicks is 2. A start later than now gives 0. A negative maxTicks is read as 0, which also
// keeps the bounds of the clamp in order.
int ResourceGeneratorUtils::CalculateByTimestamp(int64_t startTime, int64_t now, int64_t tickDurationMs, int maxTicks) {
    if (tickDurationMs == 0)
        return 0;
    // Capped before it is narrowed, so that a start long ago still counts as full.
    return int(std::clamp<int64_t>((now - startTime) / tickDurationMs, 0, std::max(maxTicks, 0)));
}

int ResourceGeneratorUtils::CalculateByTicks(int64_t lastTicks, int64_t currentTicks, int64_t tickDurationMs,
                                             int maxTicks) {
    const int64_t tickTicks = city::CityTime::RealTimeToTicks(tickDurationMs);
    // A duration that converts to 0 city ticks counts as never filling, and the division below is
    // spared a zero divisor.
    if (tickTicks == 0)
        return 0;
    return int(std::clamp<int64_t>((currentTicks - lastTicks) / tickTicks, 0, std::max(maxTicks, 0)));
}

int64_t SimulationNow(const IAdventureContext& context) {
    // Started is asked first, so that no manager is looked up without a session.
    if (!session::GameSession::Started() || !session::GameSession::HasManager<city::RunningCities>())
        return 0;
    const city::City* city = session::GameSession::GetManager<city::RunningCities>().Find(context.CityId());
    return city ? city->Time().Timestamp : 0;
}

namespace {

// Nothing has filled a generator that has not started.
int CurrentTicks(const ResourceGenerator& generator, const ResourceGeneratorState& state, int64_t now) {
    if (!state.Started())
        return 0;
    return ResourceGeneratorUtils::CalculateByTimestamp(state.StartTime(), now, generator.TickDurationMs(),
                                                        generator.MaxTicks());
}

// The entity may have gone while the tooltip was open, hence the test. A press ends in the same
// InteractionRequest as a tap.
Task<> CollectFromTooltip(Handle<Entity> twin) {
    if (twin)
        twin->Add<InteractionRequest>();
    return {};
}

// Shows one tooltip until the awaited call returns. Brain and state are held by shared pointer, so
// that the callbacks and the clean-up need not ask the entity for them again.
Task<> RunGeneratorTooltip(Handle<Entity> twin, IAdventureContext* context, CancellationToken token) {
    const std::shared_ptr<ResourceGeneratorBrain> brain = twin->TryGetShared<ResourceGeneratorBrain>();
    const std::shared_ptr<ResourceGenerator> generator = twin->TryGetShared<ResourceGenerator>();
    const Handle<IEntity> mapEntity = MapEntityHandle(*context, *twin);
    WorldTooltipsController* tooltips = context->TooltipsController();
    if (!brain || !generator || !mapEntity || !tooltips)
        co_return;
    // The brain holds one model, so an earlier tooltip is closed before its model is replaced;
    // afterwards it could not be found through the brain.
    if (brain->TooltipModel)
        tooltips->CloseActiveTooltip(*brain->TooltipModel);
    const std::shared_ptr<ResourceGeneratorState> state = brain->State;
    // Start and clock are passed as functions because both change while the tooltip is open:
    // collecting moves the start to now.
    const auto model = std::make_shared<GeneratorTooltipModel>(
        mapEntity, generator->Reward(), *context, Handle<const IObservableProperty<int>>(brain->CurrentTicks.get()),
        [state] { return state->StartTime(); }, [context] { return SimulationNow(*context); },
        generator->TickDurationMs(), generator->MaxTicks(), [twin] { return CollectFromTooltip(twin); });
    brain->TooltipModel = model;
    co_await OpenEntityTooltip(*tooltips, model, "GeneratorTooltip", mapEntity, token);
    // A later call may have stored its own model during the wait, and that one stays.
    if (brain->TooltipModel == model)
        brain->TooltipModel.reset();
}

} // namespace

// Either wait mark sets the generator aside; with both off and ResourceGeneratorStarted still
// missing, Execute runs again.
Filter* ResourceGeneratorInitializeSystem::GetFilter(World& world) {
    return &world.CreateFilter<ResourceGenerator>()
                .Exclude<ResourceGeneratorStarted>()
                .Exclude<EntityWaitReachable>()
                .Exclude<EntityWaitFogUnlock>();
}

void ResourceGeneratorInitializeSystem::Execute(Entity& entity) {
    entity.Add<IgnoreMoveNextTooltip>();
    const ResourceGenerator& generator = entity.Get<ResourceGenerator>();
    std::shared_ptr<ResourceGeneratorState> state = _context->State().GetResourceGeneratorsState().GetItem(entity.Id());
    // Read once, so that a generator started below is counted against its own start and begins at
    // 0 ticks.
    const int64_t now = SimulationNow(*_context);
    const IEntity* mapEntity = FindMapEntity(*_context, entity);
    // A start that the city's clock could not have given would count as long past, and full, or overflow the count.
    if (state->Started() && !city::SavedRanges::IsTimestamp(state->StartTime())) {
        KeepSaveBeforeMending(fmt::format("The generator of entity {} was saved as started at {}, which the city's "
                                          "clock could not have given. It starts again, empty.",
                                          entity.Id(), state->StartTime()));
        state->Start(now);
    }
    // A saved start is kept whatever the reach is now; one that has none gets it only within
    // reach.
    if (!state->Started() && mapEntity && mapEntity->IsReachable())
        state->Start(now);
    const int ticks = CurrentTicks(generator, *state, now);
    // Added ahead of the early returns, so that a generator that has to wait has its brain too.
    entity.Add(ResourceGeneratorBrain(state, ticks));
    if (!state->Started()) {
        entity.Add<EntityWaitReachable>();
        return;
    }
    // Heroes may reach a cache under high fog, which hides it: it counts from then on, but shows itself and its
    // tooltip only once the fog has lifted, when this runs again.
    if (mapEntity && mapEntity->InFog()) {
        entity.Add<EntityWaitFogUnlock>();
        return;
    }
    // With a MaxTicks of 0 the generator is ready at once, yet a request collects nothing from it,
    // as its count stays 0.
    if (ticks < generator.MaxTicks())
        entity.Add<ResourceGeneratorWorking>();
    else
        entity.Add<ResourceGeneratorReadyToCollect>();
    // Ends the set-up, since the filter leaves out generators with this mark.
    entity.Add<ResourceGeneratorStarted>();
    ShowTooltip tooltip;
    tooltip.IsPermanent = true;
    entity.Add(tooltip);
}

Filter* ResourceGeneratorTapSystem::GetFilter(World& world) {
    return &world.CreateFilter<TapTarget>().Include<ResourceGenerator>();
}

void ResourceGeneratorTapSystem::Execute(Entity& entity) {
    // The tap is used up even when it collects nothing.
    entity.Remove<TapTarget>();
    if (IEntity* mapEntity = FindMapEntity(*_context, entity))
        AdventureUtils::TapReactionEntity(*mapEntity);
    if (!entity.Has<PathTarget>())
        entity.Add<InteractionRequest>();
}

Filter* ResourceGeneratorWorkingSystem::GetFilter(World& world) {
    return &world.CreateFilter<ResourceGenerator>()
                .Include<ResourceGeneratorBrain>()
                .Include<ResourceGeneratorWorking>();
}

void ResourceGeneratorWorkingSystem::Update(World&) {
    if (GetCancellationToken().IsCancellationRequested())
        return;
    // One reading of the clock serves the whole pass, so that generators with the same start and
    // settings fill on the same frame.
    const int64_t now = SimulationNow(*_context);
    for (const auto& entity : GetEntities()) {
        const ResourceGenerator& generator = entity->Get<ResourceGenerator>();
        const ResourceGeneratorBrain& brain = entity->Get<ResourceGeneratorBrain>();
        const int ticks = CurrentTicks(generator, *brain.State, now);
        brain.CurrentTicks->SetValue(ticks);
        // The marks are swapped, so the full generator leaves this filter and its count stays at
        // the most until it is collected.
        if (ticks >= generator.MaxTicks()) {
            entity->Remove<ResourceGeneratorWorking>();
            entity->Add<ResourceGeneratorReadyToCollect>();
        }
    }
}

Filter* ResourceGeneratorInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<ResourceGenerator>().Include<InteractionRequest>();
}

void ResourceGeneratorInteractionRequestSystem::Execute(Entity& entity) {
    entity.Remove<InteractionRequest>();
    const ResourceGeneratorBrain* brain = entity.TryGet<ResourceGeneratorBrain>();
    // A reward still on the entity is an earlier collection not yet cleaned up; a request that
    // comes before that is dropped.
    if (!brain || entity.Has<ResourceGeneratorReward>())
        return;
    const int ticks = brain->CurrentTicks->Value();
    // Before the first whole tick the start is left alone, so that an early tap costs no progress.
    if (ticks <= 0)
        return;
    // With ticks of 5 s, collecting 17 s after the start pays 3 ticks; the next count begins from
    // now, without the odd 2 s.
    brain->State->Start(SimulationNow(*_context));
    brain->CurrentTicks->SetValue(0);
    entity.Remove<ResourceGeneratorReadyToCollect>();
    ResourceGeneratorReward reward;
    reward.Reward = entity.Get<ResourceGenerator>().Reward();
    reward.Multiplier = ticks;
    entity.Add(std::move(reward));
}

Filter* ResourceGeneratorTooltipSystem::GetFilter(World& world) {
    return &world.CreateFilter<ResourceGenerator>().Include<ShowTooltip>().Exclude<Removed>();
}

void ResourceGeneratorTooltipSystem::Execute(Entity& entity) {
    entity.Remove<ShowTooltip>();
    RunGeneratorTooltip(Handle<Entity>(&entity), _context, GetCancellationToken()).Forget();
}

Filter* ResourceGeneratorRewardSystem::GetFilter(World& world) {
    return &world.CreateFilter<ResourceGenerator>().Include<ResourceGeneratorReward>();
}

void ResourceGeneratorRewardSystem::Execute(Entity& entity) {
    // Comes ahead of the test below, so that the generator fills again even when there is nothing
    // to pay.
    entity.Add<ResourceGeneratorWorking>();
    const ResourceGeneratorReward& collected = entity.Get<ResourceGeneratorReward>();
    if (collected.Multiplier <= 0 || !collected.Reward)
        return;
    std::shared_ptr<city::ResourceContext> place = RewardPlace(*_context, entity);
    // For a Multiplier of 3 the one-tick reward is cloned at three times its size, and the
    // generator keeps its own for the next collection.
    city::RewardContext context(collected.Reward->CloneMultiplied(collected.Multiplier), 0, place);
    entity.Add<FlyRewardsVerified>();
    entity.Add(ApplyRewards(context));
    Animation animation;
    animation.CompletionSource = *place->AnimationSource;
    entity.Add(std::move(animation));
    // Has to come last, because the context is moved into the event.
    GlobalEventManager::Publish(AdventureRewardEvent{MapEntityHandle(*_context, entity), std::move(context)});
}

} // namespace ember::adventure
