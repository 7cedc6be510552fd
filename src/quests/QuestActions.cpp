/*
 * Runs quest actions against the live game. Cities and adventures are looked up by id when an
 * action runs, not kept in it. RequireCityCore throws when a city is not loaded, while
 * FindAdventure gives null, so a map action can tell a missing city, which is an error, from a map
 * that is not running, which it logs and skips. Entity actions find their targets by tag, and
 * arrows are shown and hidden under a shared key. ShowHeroesNoQuestWillShow works apart from the
 * actions: it searches the board for a hero-showing action that the recorded quest stages still
 * leave to run.
 */
#include "quests/QuestActions.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/markers/MarkersController.h"
#include "adventure/ui/tooltips/TooltipKinds.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "base/Error.h"
#include "base/Log.h"
#include "city/config/BuildingConfig.h"
#include "city/config/CityHeroRuntimeConfig.h"
#include "city/economy/CityState.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/WorldEntity.h"
#include "city/screens/popups/FadingPopups.h"
#include "city/simulation/City.h"
#include "city/view/BuildingView.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "engine/scene/SceneManager.h"
#include "foundation/AsyncTaskExtensions.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestsState.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/OpeningLoot.h"
#include "ui/UiManager.h"

#include <algorithm>

namespace ember::quests {
namespace {

// The first pivot of that type, or null.
std::shared_ptr<const city::IPivot> FirstPivot(const city::PivotList& pivots, city::PivotType type) {
    const auto found =
        std::ranges::find_if(pivots, [type](const auto& pivot) { return pivot->GetPivotType() == type; });
    return found == pivots.end() ? nullptr : *found;
}

// The markers of the city's running adventure; null, with a log line, when there are none.
adventure::MarkersController* RunningMarkers(const std::string& cityId, std::string_view kind) {
    // A missing adventure and an adventure without a markers controller end alike, in null.
    // Callers rely on the reverse too: markers that are not null mean that FindAdventure gives an
    // adventure.
    adventure::IAdventureContext* adventure = FindAdventure(cityId);
    adventure::MarkersController* markers = adventure ? adventure->MarkersController() : nullptr;
    if (!markers)
        Log::Error("{} skipped: the map round {} is not running", kind, cityId);
    return markers;
}

// The map of the city's running adventure; null, with a log line, when there is none.
adventure::IAdventureMap* RunningMap(const std::string& cityId, std::string_view kind) {
    adventure::IAdventureContext* adventure = FindAdventure(cityId);
    adventure::IAdventureMap* map = adventure ? adventure->Map() : nullptr;
    if (!map)
        Log::Error("{} skipped: the map round {} is not running", kind, cityId);
    return map;
}

// Throws through RequireCityCore when the city is not loaded, but only logs an unknown id. The
// pointer is borrowed from the view model's list; callers use it at once and do not keep it.
city::WeatherTriggerDisasterViewModel* FindTriggerDisaster(const std::string& cityId, int disasterId) {
    for (const auto& disaster : RequireCityCore(cityId).ViewModel().TriggerDisasters())
        if (disaster->DisasterId() == disasterId)
            return disaster.get();
    Log::Error("No trigger disaster with id {0}", disasterId);
    return nullptr;
}

} // namespace

adventure::IAdventureContext* FindAdventure(const std::string& cityId) {
    adventure::AdventureManager* manager = adventure::AdventureManager::Of(cityId);
    return manager ? &manager->Context() : nullptr;
}

// Several actions call this and drop the result: they want only the throw, so that an unloaded
// city is not taken for a map that is not running.
city::CityCore& RequireCityCore(const std::string& cityId) {
    const Handle<city::CityCore> core = session::GameSession::GetManager<city::CityCoresManager>().TryGet(cityId);
    if (!core)
        throw InvalidOperationError("No active city core for " + cityId);
    return *core;
}

void QuestActionChangeHeroHidden::Execute() const {
    city::City& city = RequireCityCore(CityId()).GetCity();
    for (const auto& hero : city.Heroes().UnlockedHeroes()) {
        // Configs are compared by address, so the action must point at the very object the hero's
        // runtime config holds. An equal copy would not match.
        if (hero->Config().Balance == _hero) {
            city.Heroes().ChangeHeroHidden(*hero, _hidden);
            // Saved only when a hero was found; the warning path below leaves the city as it was.
            city.Save();
            return;
        }
    }
    Log::Warning("The hero {} is not among the unlocked heroes of {}.", _hero ? _hero->Key() : "null", CityId());
}

namespace {

// Whether the quest's action, at the quest's stage, is still to run.
bool StillToRun(QuestActionBase::Triggers trigger, QuestStage stage) {
    // The comparisons need the QuestStage values to rise as a quest advances. An OnActivate action
    // is pending only at Undefined, an OnComplete one at any stage before Completed, and the
    // others until Finished. So for a quest at Completed, an OnComplete action counts as past.
    switch (trigger) {
    case QuestActionBase::Triggers::OnActivate: return stage == QuestStage::Undefined;
    case QuestActionBase::Triggers::OnComplete: return stage < QuestStage::Completed;
    default: return stage < QuestStage::Finished;
    }
}

// Looks through the main list, the side list and then each hidden chain, stopping at the first
// match. A quest's requirements are not weighed: a pending action counts even if its quest cannot
// start yet. Actions that hide the hero do not count.
bool AQuestWillShow(const QuestBoardConfig& board, const QuestsState& record, const city::HeroConfig& hero) {
    const auto willShow = [&](const std::vector<QuestConfig>& quests) {
        return std::ranges::any_of(quests, [&](const QuestConfig& quest) {
            return std::ranges::any_of(quest.Actions(), [&](const std::shared_ptr<QuestActionBase>& action) {
                // The cast gives null for other kinds of action and for a null pointer, so both
                // are passed over.
                const auto* change = dynamic_cast<const QuestActionChangeHeroHidden*>(action.get());
                return change && change->Hero() == &hero && !change->Hidden() &&
                       StillToRun(change->Trigger(), record.GetStage(quest.Id()));
            });
        });
    };
    return willShow(board.Main()) || willShow(board.Side()) ||
           std::ranges::any_of(board.Hidden(),
                               [&](const QuestHiddenChainConfig& chain) { return willShow(chain.Chain()); });
}

} // namespace

// Changes the heroes but does not save, unlike QuestActionChangeHeroHidden; the result tells the
// caller whether there is anything new to keep.
bool ShowHeroesNoQuestWillShow(city::City& city, const QuestBoardConfig* board, const QuestsState& record) {
    bool shown = false;
    for (const auto& hero : city.Heroes().UnlockedHeroes()) {
        // Testing Hidden first spares visible heroes the search of the board. With no board, no
        // quest can show anyone, so every hidden unlocked hero is shown.
        if (!hero->Config().Hidden || (board && AQuestWillShow(*board, record, *hero->Config().Balance)))
            continue;
        Log::Warning("The hero {} was kept hidden, and no quest is left to show it again: it is shown.", hero->Id());
        city.Heroes().ChangeHeroHidden(*hero, false);
        shown = true;
    }
    return shown;
}

void QuestActionCutscene::Execute() const {
    // The queue manager comes from the session; the action's city id plays no part here.
    session::GameSession::GetManager<session::CityActionQueueManager>().AddAction(
        std::make_shared<cutscenes::CutsceneQueueAction>(_cutscene));
}

void QuestActionDebugLog::Execute() const {
    // The message goes in as an argument, not as the format, so braces in it are printed as they
    // stand.
    Log::Info("[QuestActionDebugLog]: {}", _message);
}

// An id the city does not know is logged by the lookup, and nothing starts.
void QuestActionStartDisaster::Execute() const {
    if (auto* disaster = FindTriggerDisaster(CityId(), _disasterId))
        disaster->Start();
}

void QuestActionStopDisaster::Execute() const {
    if (auto* disaster = FindTriggerDisaster(CityId(), _disasterId))
        disaster->Stop();
}

// The state gets its own copies of the token, city id and zone, so it can run later without the
// action that made it.
std::shared_ptr<QuestActionDeferredBase::StateBase> QuestActionDeferredUnlockHighFog::CreateDeferredState() const {
    return std::make_shared<State>(DeferredActionToken(), CityId(), _zoneId);
}

void QuestActionDeferredUnlockHighFog::State::Execute() const {
    // Needed even for the path that only writes to the record: without a loaded city this throws
    // before either path is taken.
    RequireCityCore(CityId);
    adventure::IAdventureContext* adventure = FindAdventure(CityId);
    if (adventure::IAdventureMap* map = adventure ? adventure->Map() : nullptr) {
        // The second argument is the animation delay. The state carries none, so the fog starts to
        // lift at once.
        map->UnlockHighFog(ZoneId, 0);
        return;
    }
    // The book applies these as the city loads, perhaps before its map runs: the map lifts what the record says.
    const city::CityState& record =
        Required(session::GameSession::GetPlayerProgress().CitiesState.GetCityState(CityId));
    record.GetAdventureState().AddUnlockedHighFog(ZoneId);
}

// A city without land fits no zone. With high fog zones 1 and 2 on the land, a ZoneId of 2 fits
// and 3 does not.
bool QuestActionDeferredUnlockHighFog::State::Fits(const city::CityConfig& city) const {
    const adventure::MapGrid* land = tutorial::OpeningLoot::LandOf(city);
    return land && land->HighFog().find(ZoneId) != land->HighFog().end();
}

// Removes nothing itself: it marks the ECS twin of each tagged entity as having a verified
// interaction. An entity without a twin is passed over.
void QuestActionDestroyEntity::Execute() const {
    RequireCityCore(CityId());
    adventure::IAdventureContext* adventure = FindAdventure(CityId());
    // The null test on the adventure must come first, since the other two go through it. The tags
    // find the entities and the ECS controller finds their twins, so both are needed.
    if (!adventure || !adventure->MapEntitiesTags() || !adventure->EcsController()) {
        Log::Error("{} skipped: the map round {} is not running", DescribedName, CityId());
        return;
    }
    // The pipeline carries each interaction out from its verification on, and removes the entities later.
    for (const adventure::IEntity* entity : adventure->MapEntitiesTags()->Get<adventure::IEntity>(_tagSelector))
        if (adventure::Entity* twin = adventure->EcsController()->TryGetEntity(entity->InstanceId()))
            twin->Add<adventure::InteractionVerified>();
}

// Puts one arrow over each tagged entity and notes its key in the twin's PermanentArrow component,
// which is where the matching hide action looks for it.
void QuestActionShowEntityPermanentArrowEntity::Execute() const {
    RequireCityCore(CityId());
    adventure::MarkersController* markers = RunningMarkers(CityId(), DescribedName);
    adventure::IAdventureContext* adventure = FindAdventure(CityId());
    // The adventure needs no null test of its own: markers that are not null came from it. Keep
    // the markers test first.
    if (!markers || !adventure->MapEntitiesTags() || !adventure->EcsController())
        return;
    for (adventure::IEntity* entity : adventure->MapEntitiesTags()->Get<adventure::IEntity>(_tagSelector)) {
        adventure::Entity* twin = adventure->EcsController()->TryGetEntity(entity->InstanceId());
        // Without a twin there is nowhere to note the key, and the hide action could not find the
        // arrow again, so none is shown.
        if (!twin)
            continue;
        const adventure::MarkerKey key = entity->InstanceId();
        twin->Add<adventure::PermanentArrow>().Key = key;
        markers->Show(std::make_shared<adventure::WorldArrowModel>(
            *adventure, key, adventure::EntityUtils::GetPivot(entity->AsWorldEntity(), city::PivotType::Top), 0.f, true,
            adventure::MarkerType::Arrow));
    }
}

// Reads each arrow's key from the component left by the show action. Tagged entities that never
// got an arrow have no such component and are passed over.
void QuestActionHideEntityPermanentArrowEntity::Execute() const {
    RequireCityCore(CityId());
    adventure::MarkersController* markers = RunningMarkers(CityId(), DescribedName);
    adventure::IAdventureContext* adventure = FindAdventure(CityId());
    if (!markers || !adventure->MapEntitiesTags() || !adventure->EcsController())
        return;
    // The component stays: it only says which arrow was the entity's.
    for (const adventure::IEntity* entity : adventure->MapEntitiesTags()->Get<adventure::IEntity>(_tagSelector))
        if (const adventure::Entity* twin = adventure->EcsController()->TryGetEntity(entity->InstanceId()))
            if (const auto* arrow = twin->TryGet<adventure::PermanentArrow>())
                markers->Hide(arrow->Key);
}

// The arrow's key is the building config's Guid, not an entity's instance id, and the hide action
// must use the same one. The way the pivot is made depends on whether the city's view exists yet.
void QuestActionShowBuildingPermanentArrowEntity::Execute() const {
    city::CityCore& core = RequireCityCore(CityId());
    adventure::MarkersController* markers = RunningMarkers(CityId(), DescribedName);
    if (!markers || !_building)
        return;
    const std::string buildingId = _building->Guid();
    std::shared_ptr<const city::IPivot> pivot;
    if (!core.CityView()) {
        // The city's view comes later: the arrow finds the building's top once it is there.
        const Handle<city::CityCore> city = &core;
        // The lambda may run after this method has returned, so it captures the handle and the id
        // by value and tests the handle on each call.
        pivot = std::make_shared<city::FallbackGetterPivot>(
            city::PivotType::Top,
            city::FallbackGetterPivot::Getter(
                {&core, [city, buildingId]() -> std::shared_ptr<const city::IPivot> {
                     // Gives null until the city, its view, the building's view and its top pivot
                     // are all there.
                     const Handle<city::BuildingView> view =
                         city && city->CityView() ? city->GetBuildingView(buildingId) : nullptr;
                     const auto top = view ? FirstPivot(view->Pivots(), city::PivotType::Top) : nullptr;
                     return top ? std::make_shared<city::FallbackPivot>(city::PivotType::Top, top->WorldPosition())
                                : nullptr;
                 }}));
    } else {
        // With the view already present, a building that has no view or no top pivot gets no
        // arrow: the method returns without a log line and does not try again later.
        const Handle<city::BuildingView> view = core.GetBuildingView(buildingId);
        const auto top = view ? FirstPivot(view->Pivots(), city::PivotType::Top) : nullptr;
        if (!top)
            return;
        pivot = std::make_shared<city::FallbackPivot>(city::PivotType::Top, top->WorldPosition());
    }
    // FindAdventure can be dereferenced because the markers found above came from it.
    markers->ShowOverCity(std::make_shared<adventure::WorldArrowModel>(
        *FindAdventure(CityId()), buildingId, std::move(pivot), 0.f, true, adventure::MarkerType::Arrow));
}

void QuestActionHideBuildingPermanentArrowEntity::Execute() const {
    RequireCityCore(CityId());
    // RunningMarkers is called before the building is tested, so a map that is not running is
    // logged even when no building is set.
    if (adventure::MarkersController* markers = RunningMarkers(CityId(), DescribedName); markers && _building)
        markers->Hide(_building->Guid());
}

// Takes the goal from the loaded scenes and the adventure from the current manager, not from the
// action's city id. A missing goal is logged; missing tooltips end the action quietly.
void QuestActionShowGoalTooltip::Execute() const {
    const Handle<city::LocationGoalEntity> goal = Scenes().FindComponent<city::LocationGoalEntity>();
    if (!goal) {
        Log::Error("Goal Entity not found!");
        return;
    }
    adventure::AdventureManager* manager = adventure::AdventureManager::Instance();
    adventure::WorldTooltipsController* tooltips = manager ? manager->Context().TooltipsController() : nullptr;
    if (!tooltips)
        return;
    // The tap handler is a static method, so the tooltip, which outlasts this call, holds nothing
    // of the action.
    auto model = std::make_shared<adventure::SimpleTooltipModel>(manager->Context(),
                                                                 &QuestActionShowGoalTooltip::OnGoalsTap, nullptr);
    // Execute cannot wait for a task, so the opening is started and left to finish by itself.
    SafeForget(tooltips->OpenPermanentTooltip(std::move(model), "GoalTooltip",
                                              FirstPivot(goal->Pivots(), city::PivotType::Middle),
                                              Handle<adventure::ITooltipTarget>(goal.Get())));
}

// The returned task is already complete: whoever awaits the tap does not wait for the window to
// open.
Task<> QuestActionShowGoalTooltip::OnGoalsTap() {
    SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<city::LocationGoalUI>(
        std::make_shared<city::LocationGoalUIModel>(
            localization::LocaleData("city1.name"), localization::LocaleData("tasks.city1.goal.title"),
            localization::LocaleData("tasks.city1.goal.text"), AssetRef<Sprite>())));
    return {};
}

// Unlike the deferred kind, this writes nothing to the city's record when the map is not running:
// the unlock is logged as skipped and not kept for later.
void QuestActionUnlockHighFog::Execute() const {
    RequireCityCore(CityId());
    if (adventure::IAdventureMap* map = RunningMap(CityId(), DescribedName))
        map->UnlockHighFog(_zoneId, _animationDelay);
}

void QuestActionUnlockLowFog::Execute() const {
    RequireCityCore(CityId());
    // UnlockLowFog takes a list of zones, so the single zone is wrapped in an array that lives
    // until the call is over.
    const uint8_t zones[] = {_zoneId};
    if (adventure::IAdventureMap* map = RunningMap(CityId(), DescribedName))
        map->UnlockLowFog(zones, _animationDelay);
}

} // namespace ember::quests
