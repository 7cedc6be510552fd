/*
 * Brings stranded people from the map into the city, with the city's free places checked at
 * several points on the way. A tap opens a tooltip, the resulting request goes to the task manager
 * or straight to LogicInteractionRequest, and a survivor whose whole group fits gets
 * InteractionReady. Once the interaction is verified, the group is spawned as citizens and marked
 * with AdventureSurvivorApplied. The room is counted again at that last step, because it can
 * change while the rescue is under way. A refusal adds InteractionFailed and shows a notice over
 * the survivor.
 */
#include "adventure/systems/survivors/SurvivorSystems.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureUtils.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/systems/SystemUtils.h"
#include "adventure/ui/notifications/NotificationsController.h"
#include "adventure/ui/tooltips/TooltipKinds.h"
#include "base/Log.h"
#include "city/root/CityCore.h"
#include "city/simulation/City.h"
#include "engine/render/Sprite.h"

namespace ember::adventure {
namespace {

// Null both when there is no city core and when the core has no simulation yet, so callers need a
// single test.
city::City* CityOf(const IAdventureContext& context) {
    const Handle<city::CityCore>& core = context.CityCore();
    return core && core->HasSimulation() ? &core->GetCity() : nullptr;
}

// The whole group must fit: with 2 free places a group of 2 passes and a group of 3 does not. A
// survivor without items passes even when there is no city, since 0 >= 0.
bool HasRoomFor(const IAdventureContext& context, const Entity& survivor) {
    return FreeCitizenPlaces(context) >= int(survivor.Get<AdventureSurvivor>().Items.size());
}

} // namespace

// The city is full: the player hears so, over the survivor, who waits where it is.
void ShowCitizensLimit(const IAdventureContext& context, const Entity& survivor) {
    // The notice is placed at the map entity, so without one, or without the controller, nothing
    // is shown.
    NotificationsController* notifications = context.NotificationsController();
    const IEntity* mapEntity = FindMapEntity(context, survivor);
    if (notifications && mapEntity)
        notifications
            ->ShowAsync(localization::LocaleData("mainhud.alert.citizenslimit"), NotificationPositionType::World,
                        MiddlePosition(*mapEntity), false)
            .Forget();
}

namespace {

void RefuseForLackOfRoom(const IAdventureContext& context, Entity& survivor) {
    survivor.Add<InteractionFailed>();
    ShowCitizensLimit(context, survivor);
}

} // namespace

// Can be called for an entity of another kind: without AdventureSurvivor it returns false and
// changes nothing.
bool RefuseSurvivorWithoutRoom(const IAdventureContext& context, Entity& survivor) {
    if (!survivor.Has<AdventureSurvivor>() || HasRoomFor(context, survivor))
        return false;
    RefuseForLackOfRoom(context, survivor);
    return true;
}

int FreeCitizenPlaces(const IAdventureContext& context) {
    const city::City* city = CityOf(context);
    // Clamped, because the count can exceed the limit: a limit of 20 with 23 citizens gives 0
    // rather than -3.
    return city ? std::max(0, city->CitizensCountLimit() - int(city->Citizens().Count())) : 0;
}

Filter* SurvivorInitializeSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureSurvivor>().Exclude<EntityWaitReachable>();
}

void SurvivorInitializeSystem::Execute(Entity& entity) {
    entity.Add<SurvivorBrain>();
    // EntityWaitReachableSystem ends this wait when the news of reach comes and adds
    // EntityBecomeReachable, which SurvivorBecomeReachableSystem listens for.
    if (const IEntity* mapEntity = FindMapEntity(*_context, entity); mapEntity && !mapEntity->IsReachable())
        entity.Add<EntityWaitReachable>();
    InitializeDweller(*_context, entity);
}

Filter* SurvivorBecomeReachableSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureSurvivor>().Include<SurvivorBrain>().Include<EntityBecomeReachable>();
}

void SurvivorBecomeReachableSystem::Execute(Entity& entity) {
    const IEntity* mapEntity = FindMapEntity(*_context, entity);
    // A set TooltipModel means that the survivor's tooltip is open, and the marker stays hidden
    // during that time.
    if (mapEntity && !mapEntity->InFog() && !entity.Get<SurvivorBrain>().TooltipModel)
        entity.Add<ShowMarkerRequest>();
}

Filter* SurvivorTapSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureSurvivor>().Include<TapTarget>().Exclude<Removed>();
}

// Unlike a creature's tap, this one does not press an open tooltip; it ends in a ShowTooltip
// request even when no map entity is found.
void SurvivorTapSystem::Execute(Entity& entity) {
    entity.Remove<TapTarget>();
    if (IEntity* mapEntity = FindMapEntity(*_context, entity))
        AdventureUtils::TapReactionEntity(*mapEntity);
    ShowTooltip request;
    request.IsPermanent = entity.Has<PathTarget>();
    entity.Add(request);
}

Filter* SurvivorTooltipSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureSurvivor>().Include<ShowTooltip>();
}

void SurvivorTooltipSystem::Initialize(World&) {
    // Only a change of the count looks again; the limit is read with it.
    _subscriptions.Follow(_context->Citizens(), Bind<&SurvivorTooltipSystem::UpdateRoom>(this));
    // Sets the property at the start, without waiting for the count to change.
    UpdateRoom();
}

// Asks for one free place, not for the size of a group. At 49 citizens of 50 the tooltip still
// opens for a group of 3, and SurvivorLogicInteractionRequestSystem refuses it later.
void SurvivorTooltipSystem::UpdateRoom() {
    _hasRoom.SetValue(_context->Citizens().Value() < _context->CitizensCapacity());
}

void SurvivorTooltipSystem::OnDispose() {
    // The subscription calls back into this object, so it has to end before the object is torn
    // down.
    _subscriptions.Clear();
    BaseReactiveSystem::OnDispose();
}

void SurvivorTooltipSystem::Execute(Entity& entity) {
    const ShowTooltip request = entity.Get<ShowTooltip>();
    entity.Remove<ShowTooltip>();
    ShowTooltipAsync(Handle<Entity>(&entity), request.IsPermanent, request.IgnoreOtherTooltips).Forget();
}

Task<> SurvivorTooltipSystem::ShowTooltipAsync(Handle<Entity> entity, bool isPermanent, bool ignoreOther) {
    if (!_hasRoom.Value()) {
        ShowCitizensLimit(*_context, *entity);
        co_return;
    }
    // The lambda captures by value, which copies the asset reference although this local is only a
    // reference into the configuration. The sprite is loaded when the tooltip asks for it. The
    // model is also given a handle to _hasRoom, a member of this system, so it can follow later
    // changes of the room.
    const AssetRef<Sprite>& icon = _context->AdventureConfig().SurvivorUiIcon;
    auto model =
        std::make_shared<SimpleTooltipModel>(*_context, RequestWaitingInteraction(*_context, entity->Id()),
                                             Handle<const IObservableProperty<bool>>(&_hasRoom),
                                             [icon]() -> const Sprite* { return icon ? &icon.Load() : nullptr; });
    co_await ShowWaitingTooltipAsync<SurvivorBrain>(_context, entity, std::move(model), "FreeTooltip", isPermanent,
                                                    ignoreOther, GetCancellationToken());
}

Filter* SurvivorInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureSurvivor>().Include<InteractionRequest>();
}

void SurvivorInteractionRequestSystem::Execute(Entity& entity) {
    entity.Remove<InteractionRequest>();
    // A survivor with a HeroesRequirement skips the task manager and goes straight to its logic.
    // For the others, a request that belongs in the queue is dropped when there is no task
    // manager.
    if (!entity.Has<HeroesRequirement>()) {
        const bool addTask = entity.Remove<AddTaskTarget>();
        if (addTask || entity.Has<TaskTarget>() || entity.Has<PathTarget>()) {
            if (TasksManager* tasks = _context->TasksManager())
                tasks->StartTask(entity.Id());
            return;
        }
    }
    entity.Add<LogicInteractionRequest>();
}

Filter* SurvivorLogicInteractionRequestSystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureSurvivor>().Include<LogicInteractionRequest>();
}

void SurvivorLogicInteractionRequestSystem::Execute(Entity& entity) {
    entity.Remove<LogicInteractionRequest>();
    // Nobody is sent, and nothing is paid, for people that the city could not take in.
    if (!HasRoomFor(*_context, entity)) {
        RefuseForLackOfRoom(*_context, entity);
        return;
    }
    entity.Add<InteractionReady>();
}

// A successful rescue leaves InteractionVerified in place for other systems, so excluding
// AdventureSurvivorApplied is what keeps the same people from being added twice.
Filter* SurvivorInteractionVerifySystem::GetFilter(World& world) {
    return &world.CreateFilter<AdventureSurvivor>().Include<InteractionVerified>().Exclude<AdventureSurvivorApplied>();
}

void SurvivorInteractionVerifySystem::Execute(Entity& entity) {
    city::City* city = CityOf(*_context);
    // The city may have filled while the hero was on the way or at work: then nobody joins, and the survivor stays,
    // free again, rather than leaving the map with its people lost. A price paid on arrival stays recorded as paid, so
    // the next rescue asks nothing more.
    if (!city || !HasRoomFor(*_context, entity)) {
        // Without the verification the interaction no longer counts as done, and without Busy the
        // survivor can be asked for again. The task is completed too, so that it does not stay
        // open for a rescue that has ended.
        entity.Remove<InteractionVerified>();
        entity.Remove<Busy>();
        if (const TaskTarget* target = entity.TryGet<TaskTarget>(); target && target->Task)
            target->Task->Complete();
        RefuseForLackOfRoom(*_context, entity);
        return;
    }
    // One refused citizen is logged and the rest of the group still goes in; the survivor counts
    // as applied either way.
    for (const AdventureSurvivor::Item& item : entity.Get<AdventureSurvivor>().Items)
        if (!city->SpawnCitizen(true, item.Gender == city::CitizenGender::Male, item.SkinId, true))
            Log::Error("The city refused a citizen of '{}' although it had room", entity.Id());
    city->Save();
    entity.Add<AdventureSurvivorApplied>();
}

} // namespace ember::adventure
