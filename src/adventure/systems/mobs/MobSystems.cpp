/*
 * Carries a creature from a tap to the end of its battle by handing components from one reactive
 * system to the next. A tap becomes ShowTooltip, the tooltip asks for the fight, and an
 * InteractionRequest turns into a queued task or into InteractionVerified, which starts the
 * battle. MobBattle and InteractionLocked stay on the creature while it is fought and keep further
 * requests out. The battle leaves a MobBattleResult, from which the last system verifies the
 * interaction a second time, now for the outcome, or fails it.
 */
#include "adventure/systems/mobs/MobSystems.h"

#include "adventure/AdventureState.h"
#include "adventure/AdventureUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/ui/tooltips/TooltipKinds.h"
#include "base/Log.h"
#include "base/ScopeExit.h"
#include "battle/BattleConfig.h"
#include "battle/BattleEvents.h"
#include "city/economy/CityPrices.h"
#include "city/root/CityCore.h"
#include "session/ItemId.h"
#include "session/Price.h"

#include <array>

namespace ember::adventure {

Filter* MobLogicInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureMob>().Include<LogicInteractionRequest>();
}

// The request is spent even when it is refused, so one made during a battle does not linger until
// the battle ends. Unlike MobInteractionRequestSystem, this neither queues a task nor asks whether
// the creature can be reached.
void MobLogicInteractionRequestSystem::Execute(Entity& entity) {
    entity.Remove<LogicInteractionRequest>();
    if (!entity.Has<InteractionLocked>() && !entity.Has<MobBattle>())
        entity.Add<InteractionVerified>();
}

Filter* MobInitializeSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureMob>().Exclude<MobBrain>();
}

// The filter excludes MobBrain, so adding it keeps an initialized creature from coming back here.
void MobInitializeSystem::Execute(Entity& entity) {
    entity.Add<MobBrain>();
    InitializeDweller(*_context, entity);
}

Filter* MobTapSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureMob>().Include<TapTarget>().Exclude<MobBattle>().Exclude<Removed>();
}

void MobTapSystem::Execute(Entity& entity) {
    // Removed before the checks, so a tap that is ignored is used up as well.
    entity.Remove<TapTarget>();
    if (entity.Has<WaitHero>() || entity.Has<HeroInteraction>())
        return;
    IEntity* mapEntity = FindMapEntity(*_context, entity);
    // When the tap has pressed a tooltip that was already open, it must not ask for another one.
    if (!mapEntity || PressOpenTooltip(*_context, *mapEntity))
        return;
    AdventureUtils::TapReactionEntity(*mapEntity);
    ShowTooltip request;
    request.IsPermanent = entity.Has<PathTarget>();
    entity.Add(request);
}

Filter* MobTooltipSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureMob>().Include<ShowTooltip>();
}

void MobTooltipSystem::Execute(Entity& entity) {
    // Copied, because the component is removed before its values are passed on.
    const ShowTooltip request = entity.Get<ShowTooltip>();
    entity.Remove<ShowTooltip>();
    ShowTooltipAsync(Handle<Entity>(&entity), request.IsPermanent, request.IgnoreOtherTooltips).Forget();
}

Task<> MobTooltipSystem::ShowTooltipAsync(Handle<Entity> entity, bool isPermanent, bool ignoreOther) {
    auto model =
        std::make_shared<SimpleTooltipModel>(*_context, RequestWaitingInteraction(*_context, entity->Id()), nullptr);
    co_await ShowWaitingTooltipAsync<MobBrain>(_context, entity, std::move(model), "BattleTooltip", isPermanent,
                                               ignoreOther, GetCancellationToken());
}

Filter* MobInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureMob>().Include<InteractionRequest>();
}

void MobInteractionRequestSystem::Execute(Entity& entity) {
    entity.Remove<InteractionRequest>();
    if (entity.Has<InteractionLocked>() || entity.Has<MobBattle>())
        return;
    // Taken out before the condition is evaluated, so the mark is cleared even when TaskTarget or
    // PathTarget alone would have led to a task.
    const bool addTask = entity.Remove<AddTaskTarget>();
    if (addTask || entity.Has<TaskTarget>() || entity.Has<PathTarget>()) {
        if (TasksManager* tasks = _context->TasksManager())
            tasks->StartTask(entity.Id());
        return;
    }
    // Only this direct way tests reach; a creature that went to the task manager above has already
    // returned.
    if (const IEntity* mapEntity = FindMapEntity(*_context, entity); mapEntity && mapEntity->IsReachable())
        entity.Add<InteractionVerified>();
}

// Prices of other kinds are skipped and energy is not summed: with item prices of 5 wood, 10
// energy and 3 energy the result is 10. No InteractionCost, or no energy in it, gives 0.
int MobStartBattleSystem::GetEnergyCost(const Entity& entity) {
    const InteractionCost* cost = entity.TryGet<InteractionCost>();
    if (!cost)
        return 0;
    for (const auto& price : cost->Prices) {
        const auto* itemPrice = dynamic_cast<const city::CityItemPrice*>(price.get());
        if (!itemPrice)
            continue;
        for (const auto& [item, count] : itemPrice->Price().ToDictionary())
            if (item == session::ItemId::Energy)
                return count;
    }
    return 0;
}

Filter* MobStartBattleSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureMob>()
                .Include<InteractionVerified>()
                .Exclude<DestroyImmediately>()
                .Exclude<Removed>();
}

void MobStartBattleSystem::Execute(Entity& entity) {
    // The outcome further down the pass must not see this verification: the battle verifies the creature again.
    entity.Remove<InteractionVerified>();
    if (entity.Has<MobBattle>())
        return;
    // Both request systems refuse a locked creature. The lock is lifted by MobFinishBattleSystem,
    // or by BattleAsync when the battle throws.
    entity.Add<InteractionLocked>();
    BattleAsync(Handle<Entity>(&entity)).Forget();
}

Task<> MobStartBattleSystem::BattleAsync(Handle<Entity> entity) {
    try {
        entity->Add<MobBattle>();
        const Handle<city::CityCore>& city = _context->CityCore();
        if (!city)
            throw InvalidOperationError("No city to fight the battle of '{}' from", entity->Id());
        // Held in a local, so the battle's configuration does not hang on the entity during the
        // wait.
        const AssetRef<battle::BattleConfig> battle = entity->Get<AdventureMob>().BattleConfig;
        // OnEvent reads this handle while the battle is awaited. The scope guard clears it on a
        // normal end and on an exception alike.
        _fighting = entity;
        const ScopeExit settled([this] { _fighting = {}; });
        const battle::BattleResult result = co_await city->StartBattle(battle, GetEnergyCost(*entity));
        // The creature may have gone during the wait, so the handle is tested again before it is
        // used.
        if (entity)
            entity->Add(MobBattleResult(result == battle::BattleResult::Win));
    } catch (const std::exception& error) {
        // A cancelled battle is not logged as an error, but it still gives the creature back
        // below.
        if (!dynamic_cast<const CancelledError*>(&error))
            Log::Error("The battle of '{}' failed: {}", entity ? entity->Id() : 0, error.what());
        // Without its battle mark the creature can be fought again.
        if (entity) {
            entity->Remove<InteractionLocked>();
            entity->Remove<MobBattle>();
        }
    }
}

void MobStartBattleSystem::OnEvent(const battle::BattleWonEvent& /*event*/) {
    if (const IEntity* creature = _fighting ? FindMapEntity(*_context, *_fighting) : nullptr)
        _context->State().AddPendingRemovedEntities(std::array{creature->InstanceId()});
}

Filter* MobFinishBattleSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureMob>().Include<MobBattle>().Include<MobBattleResult>();
}

// MobBattle is gone once this returns, so a won creature has to be handled by the outcome before
// MobStartBattleSystem looks at it again: that system would take the new InteractionVerified for a
// fresh fight.
void MobFinishBattleSystem::Execute(Entity& entity) {
    if (entity.Get<MobBattleResult>().Success)
        entity.Add<InteractionVerified>();
    else
        entity.Add<InteractionFailed>();
    entity.Remove<InteractionLocked>();
    entity.Remove<MobBattle>();
    entity.Remove<MobBattleResult>();
}

} // namespace ember::adventure
