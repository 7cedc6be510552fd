/*
 * Carries a tap on a map entity to a tooltip or a request, and a request on to a verified or
 * failed interaction. The systems don't call one another: they react to components and hand on by
 * adding or removing components on the same entity. The systems that drop a TapTarget must run
 * before those that answer it, or the drop comes too late. An interaction without a hero is
 * verified straight from InteractionReady; a price put up for InteractionCostVerification is
 * tested and then taken in a second step, and its waiter learns the outcome through a completion
 * source.
 */
#include "adventure/systems/interaction/InteractionSystems.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureState.h"
#include "adventure/AdventureUtils.h"
#include "adventure/ResourcesManager.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/processes/EntityProcessController.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/systems/survivors/SurvivorSystems.h"
#include "adventure/ui/notifications/NotificationsController.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "adventure/ui/world/UIComponent.h"
#include "base/Log.h"
#include "city/economy/EnergyManager.h"
#include "session/requirements/RequirementCheckerManager.h"

namespace ember::adventure {
namespace {

// Waiting for a hero, worked on, being destroyed or in a process: a tap on it is dropped.
bool IsOccupied(const Entity& entity) {
    return entity.Has<WaitHero>() || entity.Has<HeroInteraction>() || entity.Has<Busy>() || entity.Has<InProcess>();
}

// The tap reaction needs the map entity, but the tooltip is added even when none is found. It is
// permanent while the entity is a PathTarget.
void ShowEntityTooltip(const IAdventureContext& context, Entity& entity) {
    if (IEntity* mapEntity = FindMapEntity(context, entity))
        AdventureUtils::TapReactionEntity(*mapEntity);
    ShowTooltip tooltip;
    tooltip.IsPermanent = entity.Has<PathTarget>();
    entity.Add(tooltip);
}

// Looks at which items the price names, not at their amounts, and one match is enough: energy
// together with some other item gives true. A price that is not a CityItemPrice has no items to
// look through and gives false.
bool LacksEnergyOrGems(const city::ICityPrice& price) {
    const auto* item = dynamic_cast<const city::CityItemPrice*>(&price);
    if (!item)
        return false;
    return std::ranges::any_of(item->Price().ToDictionary(), [](const auto& count) {
        return count.first == session::ItemId::Energy || count.first == session::ItemId::Gem;
    });
}

// The wait can outlast both the frame and the entity, hence the handle, tested again before use,
// and the shared window. A null window skips the wait. Hiding, cancellation and a logged failure
// all lead to the removal at the end; without it InteractionWindowLockedSystem would go on
// dropping the entity's taps.
Task<> ReleaseWindow(Handle<Entity> twin, std::shared_ptr<IUILifecycle> window) {
    try {
        if (window)
            co_await window->HideCompletion();
    } catch (const CancelledError&) {
        // Hidden with the land: the window goes all the same.
    } catch (const std::exception&) {
        Log::Exception();
    }
    if (twin)
        twin->Remove<InteractionWindow>();
}

} // namespace

Filter* InteractionWindowLockedSystem::GetFilter(World& world) {
    return &world.CreateFilter<TapTarget>().Include<InteractionWindow>();
}

void InteractionWindowLockedSystem::Execute(Entity& entity) {
    entity.Remove<TapTarget>();
}

Filter* InteractionRequirementSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionRequirement>().Include<TapTarget>();
}

void InteractionRequirementSystem::Execute(Entity& entity) {
    const InteractionRequirement& requirement = entity.Get<InteractionRequirement>();
    // An empty list passes without asking the checker. On a pass the tap stays, for the systems
    // after this one.
    if (requirement.Requirements.empty() || _context->Checker().Check(requirement.Requirements))
        return;
    // Both forms of the tap must go: a LogicTapTarget left behind would be turned into a fresh
    // TapTarget by LogicEntityTapSystem.
    entity.Remove<TapTarget>();
    entity.Remove<LogicTapTarget>();
    // The tap is refused whether or not there is a text to explain it.
    const InteractionRequirementText* text = entity.TryGet<InteractionRequirementText>();
    if (!text)
        return;
    if (text->TextType == TextType::Tooltip) {
        entity.Add(ShowNarrativeTooltip(text->TextId));
    } else if (text->TextType == TextType::Notification) {
        if (NotificationsController* notifications = _context->NotificationsController())
            notifications
                ->ShowAsync(localization::LocaleData(text->TextId), NotificationPositionType::LastInputPosition,
                            std::nullopt, false)
                .Forget();
    }
}

Filter* LogicEntityTapSystem::GetFilter(World& world) {
    return &world.CreateFilter<LogicTapTarget>();
}

void LogicEntityTapSystem::Execute(Entity& entity) {
    // Read first, because the component that holds the flag is removed on the next line. The new
    // TapTarget carries it on, so a tap made by logic can still be told from the player's.
    const bool userInput = entity.Get<LogicTapTarget>().UserInput;
    entity.Remove<LogicTapTarget>();
    entity.Add(TapTarget(userInput));
}

Filter* DoubleTapEntitySystem::GetFilter(World& world) {
    return &world.CreateFilter<TapTarget>().Exclude<Busy>().Exclude<Removed>();
}

// The tap is consumed when PressOpenTooltip reports true. Otherwise it stays for the decor and
// default systems.
void DoubleTapEntitySystem::Execute(Entity& entity) {
    if (entity.Has<WaitHero>() || entity.Has<HeroInteraction>() || entity.Has<PathTarget>())
        return;
    if (EntityProcessController* processes = _context->EntityProcessController();
        processes && processes->HasProcess(entity.Id()))
        return;
    if (IEntity* mapEntity = FindMapEntity(*_context, entity); mapEntity && PressOpenTooltip(*_context, *mapEntity))
        entity.Remove<TapTarget>();
}

Filter* DecorEntityTapSystem::GetFilter(World& world) {
    return &world.CreateFilter<TapTarget>().Include<IsDecor>().Exclude<Removed>();
}

void DecorEntityTapSystem::Execute(Entity& entity) {
    // Removed before the test below, so a tap on occupied decor is lost and not answered later.
    entity.Remove<TapTarget>();
    if (IsOccupied(entity))
        return;
    if (entity.Has<TooltipText>())
        ShowEntityTooltip(*_context, entity);
    else
        entity.Add<InteractionRequest>();
}

Filter* DefaultEntityTapSystem::GetFilter(World& world) {
    return &world.CreateFilter<TapTarget>().Exclude<IsDecor>().Exclude<Removed>();
}

// Unlike the decor system, this one leaves the TapTarget on the entity and raises no
// InteractionRequest.
void DefaultEntityTapSystem::Execute(Entity& entity) {
    if (!IsOccupied(entity))
        ShowEntityTooltip(*_context, entity);
}

// This filter and that of DefaultInteractionRequestSystem differ in Upgradable alone, so a
// requested obstacle matches one of the two. An upgradable one becomes ready even if it is decor
// or a spawner.
Filter* UpgradeInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionRequest>().Include<IsObstacle>().Include<Upgradable>();
}

void UpgradeInteractionRequestSystem::Execute(Entity& entity) {
    entity.Add<InteractionReady>();
}

Filter* DefaultInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionRequest>().Include<IsObstacle>().Exclude<Upgradable>();
}

void DefaultInteractionRequestSystem::Execute(Entity& entity) {
    // Decor and spawners keep their request but are not made ready here.
    if (!entity.Has<IsDecor>() && !entity.Has<IsSpawner>())
        entity.Add<InteractionReady>();
}

// Takes the interactions that need neither a price nor a hero. Those with a price and no hero fall
// to DefaultVerifyInteractionSystem.
Filter* InteractionFreeNoHeroesSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionReady>()
                .Exclude<InteractionCost>()
                .Exclude<HeroesRequirement>()
                .Exclude<IgnoreDefaultInteractionVerification>();
}

void InteractionFreeNoHeroesSystem::Execute(Entity& entity) {
    entity.Add<InteractionVerified>();
}

// InteractionVerifiedCost outlives the payment, so excluding it keeps an accepted price from being
// tested and charged again.
Filter* InteractionCostVerificationSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionCostVerification>()
                .Include<InteractionCost>()
                .Exclude<InteractionVerifiedCost>()
                .Exclude<InteractionFailed>();
}

void InteractionCostVerificationSystem::Execute(Entity& entity) {
    // Copied out because the component goes on the next line. Every return below must settle the
    // source, or its waiter would hang: true means go on, and a refusal is a cancellation, not
    // false.
    const TaskCompletionSource<bool> source = entity.Get<InteractionCostVerification>().CompletionSource;
    entity.Remove<InteractionCostVerification>();
    // The city may have filled while the hero walked to a survivor: then nothing is paid for people it cannot take.
    // A price paid before a quit stays recorded for the next attempt.
    if (RefuseSurvivorWithoutRoom(*_context, entity)) {
        source.TrySetCancelled();
        return;
    }
    // Paid before a quit cut the work short, or, for a blocker, slot by slot in its popup: the hero finishes it for
    // nothing.
    if (_context->State().EntityInteractions().contains(entity.Id()) || entity.Has<AdventureBlocker>()) {
        source.TrySetResult(true);
        return;
    }
    const city::CityPrices& prices = entity.Get<InteractionCost>().Prices;
    ResourcesManager* resources = _context->ResourcesManager();
    // Without a ResourcesManager the price counts as one that cannot be paid.
    if (resources && resources->Test(prices)) {
        const IEntity* mapEntity = FindMapEntity(*_context, entity);
        const Vec3 position = mapEntity ? MiddlePosition(*mapEntity) : Vec3(0);
        std::shared_ptr<city::ResourceContext> place;
        // A request that names its Source ties the payment to that anchor as well as to the
        // position; otherwise the position stands alone. With no map entity the position is the
        // origin.
        if (const InteractionRequest* request = entity.TryGet<InteractionRequest>();
            request && !request->Source.empty())
            place = std::make_shared<city::AnchorLocationResourceContext>(request->Source, position);
        else
            place = std::make_shared<city::LocationResourceContext>(position);
        // The first component keeps the accepted price, and the second is a one-time order to take
        // it. Nothing has been taken yet at this point: ApplyInteractionCostSystem does that.
        entity.Add(InteractionVerifiedCost(city::PriceContext(prices, std::move(place))));
        entity.Add<ApplyInteractionVerifiedCost>();
        source.TrySetResult(true);
        return;
    }
    FailForLackOf(entity, prices);
    source.TrySetCancelled();
}

Filter* ApplyInteractionCostSystem::GetFilter(World& world) {
    return &world.CreateFilter<ApplyInteractionVerifiedCost>().Include<InteractionVerifiedCost>();
}

void ApplyInteractionCostSystem::Execute(Entity& entity) {
    // The order goes first, so it is carried out at most once, and one on a failed interaction is
    // dropped unpaid.
    entity.Remove<ApplyInteractionVerifiedCost>();
    if (entity.Has<InteractionFailed>())
        return;
    // The price is taken with or without a hero, but an entity without HeroesRequirement gets no
    // interaction state from the step below.
    if (ResourcesManager* resources = _context->ResourcesManager())
        resources->Apply(entity.Get<InteractionVerifiedCost>().Context);
    // A hero's price is kept as paid, with the entity, until the entity goes: saved with the price, it is never asked
    // twice, whenever the game is quit during the work.
    if (entity.Has<HeroesRequirement>())
        _context->State().GetEntityInteractionState(entity.Id());
}

Filter* LogicInteractionVerificationSystem::GetFilter(World& world) {
    return &world.CreateFilter<LogicInteractionVerified>();
}

// Passes on a verification that came from logic, with no test of price, hero or earlier failure.
void LogicInteractionVerificationSystem::Execute(Entity& entity) {
    entity.Remove<LogicInteractionVerified>();
    entity.Add<InteractionVerified>();
}

// A free interaction without a hero also matches InteractionFreeNoHeroesSystem. Excluding
// InteractionVerified leaves it alone once that system has dealt with it.
Filter* DefaultVerifyInteractionSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionReady>()
                .Exclude<InteractionFailed>()
                .Exclude<HeroesRequirement>()
                .Exclude<InteractionVerified>()
                .Exclude<IgnoreDefaultInteractionVerification>();
}

void DefaultVerifyInteractionSystem::Execute(Entity& entity) {
    entity.Add<InteractionVerified>();
}

// An entity with an InteractionWindow is passed over while that component is on it.
Filter* HandleLackOfResourceSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionFailed>().Include<LackOfResources>().Exclude<InteractionWindow>();
}

void HandleLackOfResourceSystem::Execute(Entity& entity) {
    city::EnergyManager* energy = _context->EnergyManager();
    if (!energy)
        return;
    // Null entries are skipped. Missing gems lead to the same call as missing energy, and the
    // first match ends the loop, so a lack of both makes one call.
    for (const auto& price : entity.Get<LackOfResources>().Lack)
        if (price && LacksEnergyOrGems(*price)) {
            energy->HandleLackOfEnergy();
            return;
        }
}

Filter* InteractionWindowSystem::GetFilter(World& world) {
    return &world.CreateFilter<InteractionWindow>();
}

void InteractionWindowSystem::Execute(Entity& entity) {
    // Started and not awaited: the component stays on the entity until the window has hidden.
    ReleaseWindow(Handle<Entity>(&entity), entity.Get<InteractionWindow>().Lifecycle).Forget();
}

Filter* ClearAddTasksSystem::GetFilter(World& world) {
    return &world.CreateFilter<AddTaskTarget>();
}

void ClearAddTasksSystem::Execute(Entity& entity) {
    // AddTaskTarget lasts until this system runs, so whatever reads it has to run earlier.
    entity.Remove<AddTaskTarget>();
}

} // namespace ember::adventure
