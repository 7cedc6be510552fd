/*
 * Keeps an ECS world of twins for the map's entities and drives the adventure's systems over it.
 * The world is made with the controller, so twins can be added before `Initialize` turns the table
 * of factories into a feature of running systems. While started, an update runs that feature and
 * then clears the one-frame markers, so what one system marks can be read by those further down in
 * the same pass. Systems, twins and markers share the one world, and `Dispose` ends them together.
 */
#include "adventure/ecs/AdventureECSController.h"

#include "adventure/AdventureContext.h"
#include "adventure/ecs/AdventureSystems.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/processes/EntityProcessController.h"
#include "adventure/systems/blockers/BlockerSystems.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "adventure/systems/generators/ResourceGeneratorSystems.h"
#include "adventure/systems/heroes/HeroSystems.h"
#include "adventure/systems/interaction/InteractionSystems.h"
#include "adventure/systems/interaction/OutcomeSystems.h"
#include "adventure/systems/mobs/MobSystems.h"
#include "adventure/systems/reachability/ReachabilitySystems.h"
#include "adventure/systems/survivors/SurvivorSystems.h"
#include "adventure/systems/tooltips/TooltipSystems.h"

#include <array>

namespace ember::adventure {
namespace {

// The markers that live one frame, in the order the world clears them.
std::vector<CleanupRule> AdventureCleanupRules() {
    // The world applies these rules in its clean-up, which runs after the systems' pass. A marker
    // added between two frames is therefore still there for the whole of the next pass, while one
    // added during a pass is seen that frame just by the systems that come later in the order. A
    // new one-frame marker has to be listed here, or these rules will not clear it.
    return CleanupRulesOf<ToDelete, TapTarget, PlayVfxEffect, EntityFogUnlocked, EntityBecomeReachable,
                          FlyRewardsVerified, ResourceGeneratorReward, WaitHero, FocusEntity, ShowNarrativeTooltip,
                          AfterProcess, InteractionRequest, InteractionReady, InteractionVerified, InteractionFailed,
                          NoAnimation, LackOfResources, LackOfHeroes, EntityPostInteraction>();
}

// A twin of an entity that only counts once it can be reached waits for that first.
bool WaitsForReachability(ComponentType type) {
    // Compares the type that a component is stored under, so these two are recognised whether the
    // configuration or the placement brought them.
    return type == ComponentTypeOf<EntityReachableTarget>() || type == ComponentTypeOf<InvisibleInLowFog>();
}

// Gives each system class a factory of the same function type, so that the constant table can hold
// plain pointers and no system is made until `Initialize` calls them. The class needs a default
// constructor; the context comes afterwards.
template <class System>
std::unique_ptr<BaseAdventureSystem> Make() {
    return std::make_unique<System>();
}

// The update systems among them are the rotation, the generators' working and the heroes' brain; the survivors'
// tooltips and the heroes' brain also start once on the first pass.
constexpr std::array<AdventureSystemEntry, 95> SystemsOrder{{
    {"EntityWaitReachableSystem", Make<EntityWaitReachableSystem>},
    {"EntityFogChangedSystem", Make<EntityFogChangedSystem>},
    {"EntityRotationSystem", Make<EntityRotationSystem>},
    {"InteractionWindowLockedSystem", Make<InteractionWindowLockedSystem>},
    {"InteractionRequirementSystem", Make<InteractionRequirementSystem>},
    {"LogicEntityTapSystem", Make<LogicEntityTapSystem>},
    {"BlockerLogicInteractionRequestSystem", Make<BlockerLogicInteractionRequestSystem>},
    {"BlockerInitializeSystem", Make<BlockerInitializeSystem>},
    {"BlockerTapSystem", Make<BlockerTapSystem>},
    {"BlockerWorkingSystem", Make<BlockerWorkingSystem>},
    {"BlockerReachableSystem", Make<BlockerReachableSystem>},
    {"BlockerTooltipSystem", Make<BlockerTooltipSystem>},
    {"BlockerInteractionRequestSystem", Make<BlockerInteractionRequestSystem>},
    {"BlockerUiSystem", Make<BlockerUiSystem>},
    {"MobLogicInteractionRequestSystem", Make<MobLogicInteractionRequestSystem>},
    {"MobInitializeSystem", Make<MobInitializeSystem>},
    {"MobFogUnlockedSystem", Make<MobFogUnlockedSystem>},
    {"MobTapSystem", Make<MobTapSystem>},
    {"MobTooltipSystem", Make<MobTooltipSystem>},
    {"MobMarkerRequirementSystem", Make<MobMarkerRequirementSystem>},
    {"MobShowMarkerRequestSystem", Make<MobShowMarkerRequestSystem>},
    {"MobShowMarkerSystem", Make<MobShowMarkerSystem>},
    {"MobHideMarkerSystem", Make<MobHideMarkerSystem>},
    {"MobInteractionRequestSystem", Make<MobInteractionRequestSystem>},
    {"ResourceGeneratorInitializeSystem", Make<ResourceGeneratorInitializeSystem>},
    {"ResourceGeneratorTapSystem", Make<ResourceGeneratorTapSystem>},
    {"ResourceGeneratorWorkingSystem", Make<ResourceGeneratorWorkingSystem>},
    {"ResourceGeneratorInteractionRequestSystem", Make<ResourceGeneratorInteractionRequestSystem>},
    {"ResourceGeneratorReadyToCollectSystem", nullptr},
    {"ResourceGeneratorTooltipSystem", Make<ResourceGeneratorTooltipSystem>},
    {"AdventureHeroTapSystem", Make<AdventureHeroTapSystem>},
    {"SurvivorInitializeSystem", Make<SurvivorInitializeSystem>},
    {"SurvivorBecomeReachableSystem", Make<SurvivorBecomeReachableSystem>},
    {"SurvivorFogUnlockedSystem", Make<SurvivorFogUnlockedSystem>},
    {"ShowTooltipRequirementSystem", Make<ShowTooltipRequirementSystem>},
    {"DoubleTapEntitySystem", Make<DoubleTapEntitySystem>},
    {"SurvivorTapSystem", Make<SurvivorTapSystem>},
    {"DecorEntityTapSystem", Make<DecorEntityTapSystem>},
    {"DefaultEntityTapSystem", Make<DefaultEntityTapSystem>},
    {"SurvivorTooltipSystem", Make<SurvivorTooltipSystem>},
    {"SurvivorMarkerRequirementSystem", Make<SurvivorMarkerRequirementSystem>},
    {"SurvivorShowMarkerRequestSystem", Make<SurvivorShowMarkerRequestSystem>},
    {"SurvivorShowMarkerSystem", Make<SurvivorShowMarkerSystem>},
    {"SurvivorHideMarkerSystem", Make<SurvivorHideMarkerSystem>},
    {"HandleNarrativeTooltipSystem", Make<HandleNarrativeTooltipSystem>},
    {"ShowNarrativeTooltipSystem", Make<ShowNarrativeTooltipSystem>},
    {"ShowEntityTooltipSystem", Make<ShowEntityTooltipSystem>},
    {"RenewEntityTooltipSystem", Make<RenewEntityTooltipSystem>},
    {"ClearShowTooltipSystem", Make<ClearShowTooltipSystem>},
    {"SurvivorInteractionRequestSystem", Make<SurvivorInteractionRequestSystem>},
    {"SurvivorLogicInteractionRequestSystem", Make<SurvivorLogicInteractionRequestSystem>},
    {"UpgradeInteractionRequestSystem", Make<UpgradeInteractionRequestSystem>},
    {"DefaultInteractionRequestSystem", Make<DefaultInteractionRequestSystem>},
    {"HeroInteractionCostVerificationSystem", Make<HeroInteractionCostVerificationSystem>},
    {"HeroInteractionReadySystem", Make<HeroInteractionReadySystem>},
    {"InteractionFreeNoHeroesSystem", Make<InteractionFreeNoHeroesSystem>},
    {"InteractionCostVerificationSystem", Make<InteractionCostVerificationSystem>},
    {"ApplyInteractionCostSystem", Make<ApplyInteractionCostSystem>},
    {"LogicInteractionVerificationSystem", Make<LogicInteractionVerificationSystem>},
    {"SurvivorInteractionVerifySystem", Make<SurvivorInteractionVerifySystem>},
    {"BlockerInteractionVerifySystem", Make<BlockerInteractionVerifySystem>},
    {"DefaultVerifyInteractionSystem", Make<DefaultVerifyInteractionSystem>},
    {"MobStartBattleSystem", Make<MobStartBattleSystem>},
    {"MobFinishBattleSystem", Make<MobFinishBattleSystem>},
    {"RemovePermanentTooltipSystem", Make<RemovePermanentTooltipSystem>},
    {"HandleLackOfResourceSystem", Make<HandleLackOfResourceSystem>},
    {"InteractionVerifySystem", Make<InteractionVerifySystem>},
    {"HandleInteractionProcessSystem", Make<HandleInteractionProcessSystem>},
    {"GiveRewardSystem", Make<GiveRewardSystem>},
    {"ResourceGeneratorRewardSystem", Make<ResourceGeneratorRewardSystem>},
    {"UpgradeMapEntitySystem", Make<UpgradeMapEntitySystem>},
    {"DestroyMapEntitySystem", Make<DestroyMapEntitySystem>},
    {"StartCooldownSystem", Make<StartCooldownSystem>},
    {"HandleHeroActionSystem", Make<HandleHeroActionSystem>},
    {"RunForgetAnimationSystem", Make<RunForgetAnimationSystem>},
    {"DestroyMapEntityAnimationSystem", Make<DestroyMapEntityAnimationSystem>},
    {"CompleteUpgradeMapEntitySystem", Make<CompleteUpgradeMapEntitySystem>},
    {"DestroySfxEntitySystem", nullptr},
    {"WaitShowingRewardSystem", Make<WaitShowingRewardSystem>},
    {"RunUseMultipleEntityAnimationSystem", Make<RunUseMultipleEntityAnimationSystem>},
    {"MoveTooltipOnNextEntitySystem", nullptr},
    {"InteractionWindowSystem", Make<InteractionWindowSystem>},
    {"FlyRewardsSystem", Make<FlyRewardsSystem>},
    {"ApplyInteractionRewardsSystem", Make<ApplyInteractionRewardsSystem>},
    {"HeroInitializeSystem", Make<HeroInitializeSystem>},
    {"HeroMoveToSystem", Make<HeroMoveToSystem>},
    {"HeroInteractionWithEntitySystem", Make<HeroInteractionWithEntitySystem>},
    {"HeroBrainSystem", Make<HeroBrainSystem>},
    {"FocusEntitySystem", Make<FocusEntitySystem>},
    {"UnlockHighFogSystem", Make<UnlockHighFogSystem>},
    {"EntityPostInteractionSystem", Make<EntityPostInteractionSystem>},
    {"PlayVfxEffectSystem", Make<PlayVfxEffectSystem>},
    {"ClearAddTasksSystem", Make<ClearAddTasksSystem>},
    {"ClearEntityReachabilitySystem", Make<ClearEntityReachabilitySystem>},
    {"BlockerReleaseSystem", Make<BlockerReleaseSystem>},
}};

} // namespace

// A view of the constant table, not a copy. It stays valid for the whole run.
std::span<const AdventureSystemEntry> AdventureSystemsOrder() {
    return SystemsOrder;
}

// The clean-up rules are handed to the world here, before any twin or system exists.
AdventureECSController::AdventureECSController(IAdventureContext& context)
    : _context(&context), _world(std::make_unique<World>(AdventureCleanupRules())) {}

// Covers an owner that never called `Dispose`; after an earlier call this one finds both pointers
// null and does nothing more.
AdventureECSController::~AdventureECSController() {
    Dispose();
}

// Needs the world, so it comes after construction and before `Dispose`. Nothing runs yet: `Start`
// must also be called, in either order, before an update does any work.
void AdventureECSController::Initialize(std::span<const AdventureSystemEntry> systems) {
    _interactionFeature = std::make_unique<Feature>(*_world);
    for (const AdventureSystemEntry& entry : systems) {
        // With the default table, 3 of the 95 places have no factory, so 92 systems are made and
        // keep their relative order.
        if (!entry.Create)
            continue;
        std::unique_ptr<BaseAdventureSystem> system = entry.Create();
        // Must come before the hand-over below, which moves the pointer away and leaves `system`
        // empty.
        system->Initialize(*_context);
        _interactionFeature->AddSystem(std::move(system));
    }
}

// Twins are made in the order of the span, whose pointers must not be null.
void AdventureECSController::AddEntities(std::span<MapEntity* const> entities) {
    for (MapEntity* entity : entities)
        AddEntity(*entity);
}

// The twin takes the map entity's own instance id, so either can be found from the other by that
// number. Whether it has to wait is read once, before any component goes on.
Entity& AdventureECSController::AddEntity(MapEntity& entity) {
    Entity& twin = _world->CreateEntity(entity.InstanceId());
    twin.Add(EntityLink(entity.InstanceId()));
    // A reachable entity never hears that it became reachable, so it must not wait for it.
    const bool waits = !entity.IsReachable();
    // Used for both sets of components. An unreachable entity with `InvisibleInLowFog` gets
    // `EntityWaitReachable` and then that component; a reachable one gets the component alone. An
    // unreachable entity with neither of the two awaited types gets no wait mark at all.
    const auto addAll = [&](const ComponentMap& components) {
        for (const auto& [type, component] : components) {
            if (waits && WaitsForReachability(type))
                twin.Add<EntityWaitReachable>();
            // Passes the stored type along, since the static type of `component` would not tell
            // one class from another.
            twin.Add(type, component);
        }
    };
    // An entity may have no runtime configuration; its twin then starts from its own components.
    if (entity.RuntimeConfig())
        addAll(entity.RuntimeConfig()->Components());
    addAll(entity.Components());
    // Restores the mark for a process that was already running when the twin is made. Without a
    // process controller the twin is simply left unmarked.
    if (EntityProcessController* processes = _context->EntityProcessController();
        processes && processes->TryGetProcessItem(entity.InstanceId()))
        twin.Add<InProcess>();
    // The link goes on last, so a twin that carries it already has its components and any process
    // mark.
    twin.Add(WorldEntityLink(Handle<city::IWorldEntity>(&entity.AsWorldEntity())));
    return twin;
}

namespace {

// Adds in the order of the span and returns the same entity, so the callers can create and fill in
// one expression. None of the pointers may be null.
Entity& AddAll(Entity& entity, std::span<const std::shared_ptr<IComponent>> components) {
    for (const auto& component : components) {
        const IComponent& value = *component;
        // `typeid` on a reference gives the object's real class, so a `TagsComponent` held as an
        // `IComponent` is filed under `TagsComponent`. Filed under the pointer's type, all of them
        // would share one key.
        entity.Add(ComponentType(typeid(value)), component);
    }
    return entity;
}

} // namespace

// The world chooses the id here, and no link to a map entity is added, unlike in `AddEntity`.
Entity& AdventureECSController::CreateEntity(std::span<const std::shared_ptr<IComponent>> components) {
    return AddAll(_world->CreateEntity(), components);
}

Entity& AdventureECSController::CreateRootEntity(std::span<const std::shared_ptr<IComponent>> components) {
    return AddAll(_world->CreateRootEntity(), components);
}

// Tolerates a call after `Dispose`, when the world is gone. The reference itself must still be
// valid, because its id is read from it.
void AdventureECSController::DeleteEntity(const Entity& entity) {
    if (_world)
        _world->DeleteEntity(entity.Id());
}

// Does nothing before `Initialize`, while stopped or after `Dispose`. The clean-up is skipped
// along with the systems, so one-frame markers set during a stop wait for the first pass after it.
void AdventureECSController::Update() {
    if (!_ready || !_interactionFeature)
        return;
    // The systems go first: cleared any earlier, the markers would be gone before the systems
    // could act on them.
    _interactionFeature->Execute();
    _world->Cleanup();
}

// May be called more than once. Both objects are ended while both still exist, and freed only
// after that, so neither end meets a freed partner.
void AdventureECSController::Dispose() {
    _ready = false;
    if (_world)
        _world->Dispose();
    if (_interactionFeature)
        _interactionFeature->Dispose();
    _interactionFeature.reset();
    _world.reset();
}

// Finds the system by its class. Before `Initialize` there is no feature, and the request is
// dropped rather than kept for later.
void AdventureECSController::EnableSystem(const std::type_info& system) {
    if (_interactionFeature)
        _interactionFeature->EnableSystem(system);
}

// The same holds here: a system disabled before `Initialize` is not remembered as disabled, so the
// call has to follow it.
void AdventureECSController::DisableSystem(const std::type_info& system) {
    if (_interactionFeature)
        _interactionFeature->DisableSystem(system);
}

} // namespace ember::adventure
