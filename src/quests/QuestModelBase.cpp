/*
 * Holds the behaviour that quest models share, and picks the model that fits a quest's task. A
 * model keeps no stage of its own: it reads the stage from the player's progress and changes it by
 * executing quest commands. It listens to events between subscribing and completing, with one flag
 * keeping the two calls paired. `MockQuestModel` stands in for several task kinds and completes by
 * elapsed time alone. `QuestModelFactory::Create` tries a table of task types in order and throws
 * if none matches.
 */
#include "quests/QuestModelBase.h"

#include "engine/render/Sprite.h"

#include "advisor/AdvisorActions.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "city/config/BuildingStructure.h"
#include "city/economy/CityState.h"
#include "engine/Engine.h"
#include "quests/AdventureQuestModels.h"
#include "quests/CountedQuestModels.h"
#include "quests/MeasuredQuestModels.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestCommands.h"
#include "quests/QuestEvents.h"
#include "quests/QuestTasks.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

#include <cmath>

namespace ember::quests {
namespace {

// The engine's first look at the clock stands for the program's start.
struct ProgramStart {
    // Read once, when the object is constructed, so the value stays fixed for as long as the
    // service lives.
    double Seconds = Engine::Current().GetClock().ElapsedSeconds();
};

double SecondsSinceProgramStart() {
    return Engine::Current().GetClock().ElapsedSeconds() - Engine::Service<ProgramStart>().Seconds;
}

// Returns null when the task is of another type or missing, as `dynamic_cast` gives null for both.
// `Create` takes that as a sign to try its next entry.
template <class Model, class Task>
std::unique_ptr<QuestModelBase> TryCreate(const QuestObserveContext& context, const QuestConfig& config) {
    const auto* task = dynamic_cast<const Task*>(config.Task());
    return task ? std::make_unique<Model>(config.Id(), context, *task) : nullptr;
}

} // namespace

// Returns a reference, so a city without a record needs an object that outlives the call. The
// static empty state serves all such cities and is const, so nobody can fill it by accident.
const QuestsState& QuestObserveContext::GetQuestsState() const {
    static const QuestsState none;
    const city::CityState* record = session::GameSession::GetPlayerProgress().CitiesState.GetCityState(CityId);
    return record ? record->GetQuestsState() : none;
}

// The configuration is looked up by the member `_id`, because the parameter has been moved from by
// then. Members are initialised in declaration order, so `_id` must be declared ahead of
// `_config`. A missing task type configuration is allowed and leaves `_taskTypeConfig` null.
QuestModelBase::QuestModelBase(std::string id, const QuestObserveContext& context, const QuestTaskBase& task)
    : _id(std::move(id)),
      _context(context),
      _taskBase(task),
      _config(&Required(Required(context.QuestBoardConfig).Get(_id))),
      _taskTypeConfig(context.QuestBoardConfig->TaskTypesConfig()
                          ? context.QuestBoardConfig->TaskTypesConfig()->Get(&task)
                          : nullptr) {
    // The result is ignored: the call is there to have the start time recorded by now, not at the
    // first time measurement.
    Engine::Service<ProgramStart>();
}

QuestModelBase::~QuestModelBase() {
    UnsubscribeFromEventBus();
}

QuestStage QuestModelBase::Stage() const {
    return _context.GetQuestsState().GetStage(_id);
}

// The command brings its own checks, so this succeeds only for a quest that is not hidden and
// stands exactly at `Completed`.
void QuestModelBase::ClaimCompleted() {
    FinishQuestCommand(_context.CityId, _id).Execute();
}

// Prefers the big icon and falls back to the ordinary one. With neither, the task yields a null
// sprite, which the caller has to expect.
SpriteTask QuestModelBase::LoadIconSprite(CancellationToken token) const {
    if (_taskTypeConfig && _taskTypeConfig->BigIcon())
        return _taskTypeConfig->BigIcon().LoadAsync(token);
    if (_taskTypeConfig && _taskTypeConfig->Icon())
        return _taskTypeConfig->Icon().LoadAsync(token);
    return FromResult<Sprite*>(nullptr);
}

void QuestModelBase::SubscribeToEvents() {
    // `std::exchange` sets the flag and returns its former value, so repeated calls subscribe
    // once. `UnsubscribeFromEventBus` mirrors this, and calling it without a subscription does
    // nothing.
    if (!std::exchange(_subscribed, true))
        Subscribe();
}

void QuestModelBase::UnsubscribeFromEvents() {
    UnsubscribeFromEventBus();
}

void QuestModelBase::UnsubscribeFromEventBus() {
    if (std::exchange(_subscribed, false))
        Unsubscribe();
}

void QuestModelBase::ExecuteComplete() {
    // A quest without a stage is logged and left alone, and the model stays subscribed.
    if (Stage() == QuestStage::Undefined) {
        Log::Error("Attempt to complete not activated quest {}", _taskBase.KindName());
        return;
    }
    // A hidden quest goes straight to `Finished`, while any other stops at `Completed` until
    // `ClaimCompleted` is called.
    if (_config->Type() == QuestType::Hidden)
        CompleteHiddenQuestCommand(_context.CityId, _id).Execute();
    else
        CompleteQuestCommand(_context.CityId, _id).Execute();
    UnsubscribeFromEventBus();
}

// A goal of zero, infinity or NaN cannot be divided by sensibly, so the stage decides between
// empty and full. Otherwise the result is not clamped: 3 of 4 gives 0.75, and 15 of 10 gives 1.5.
float QuestModelBase::Ratio(double value, double goal) const {
    if (goal == 0 || !std::isfinite(goal))
        return Stage() >= QuestStage::Completed ? 1.f : 0.f;
    return static_cast<float>(value / goal);
}

void MockQuestModel::OnSlotAssigned() {
    QuestModelBase::OnSlotAssigned();
    _assignTime = SecondsSinceProgramStart();
}

// Both readings count from the same start, so it cancels out: assigned at 10 and asked at 25 gives
// 15 seconds. The assign time lives in the model and is not written to the quest state.
double MockQuestModel::SinceAssigned() const {
    return SecondsSinceProgramStart() - _assignTime;
}

void MockQuestModel::CheckComplete() {
    if (Stage() == QuestStage::Activated && SinceAssigned() > Duration)
        ExecuteComplete();
}

void MockQuestModel::Update(float /*deltaTime*/) {
    if (Stage() != QuestStage::Activated)
        return;
    CheckComplete();
    // Elapsed time is this model's progress, so it reports a change on each update while
    // activated. The stage was tested before `CheckComplete`, so the update that completes the
    // quest still publishes once.
    GlobalEventManager::Publish(QuestIncrementEvent{Id()});
}

std::string MockQuestModel::First() const {
    // The cast drops the fraction, so 7.9 seconds is shown as 7.
    return fmt::format("{}", static_cast<int64_t>(SinceAssigned()));
}

float MockQuestModel::Progress() const {
    return static_cast<float>(SinceAssigned() / Duration);
}

QuestNameArgs MockQuestModel::GetNameArgs() const {
    return {{"Debug", fmt::format("[Fake] {} - {}", Task().KindName(), Task().DebugLabel())}};
}

advisor::AdvisorSequence MockQuestModel::GetAdvisorActions() const {
    return QuestHints::FocusOnBuildingType(Context().CityId, city::BuildingType::Train);
}

// The sequence holds functions that build the advisor action later, on demand. The city id is
// copied into them, but `building` is a bare pointer and must still be valid when they are called;
// the same holds for `resource` in `FindResource`.
advisor::AdvisorSequence QuestHints::FocusOnBuilding(const std::string& cityId, const city::BuildingConfig* building) {
    return {[cityId, building] {
        return std::make_shared<advisor::AdvisorFocusBuilding>(cityId, building, true, 0, 0.5f);
    }};
}

advisor::AdvisorSequence QuestHints::FocusOnBuildingType(const std::string& cityId, city::BuildingType type) {
    return {[cityId, type] { return std::make_shared<advisor::AdvisorFocusBuildingType>(cityId, type, false); }};
}

advisor::AdvisorSequence QuestHints::FindResource(const std::string& cityId, const city::CityResourceConfig* resource) {
    return {[cityId, resource] { return std::make_shared<advisor::AdvisorFindCityResource>(cityId, resource); }};
}

std::unique_ptr<QuestModelBase> QuestModelFactory::Create(const QuestObserveContext& context,
                                                          const QuestConfig& config) {
    using Factory = std::unique_ptr<QuestModelBase> (*)(const QuestObserveContext&, const QuestConfig&);
    // A new task type needs an entry here, or `Create` throws for its quests. The cast also
    // accepts derived types, so a task deriving from another listed one would have to come before
    // it.
    static constexpr Factory factories[] = {
        &TryCreate<QuestModelAssignWorker, QuestTaskAssignWorker>,
        &TryCreate<QuestModelCitizensCap, QuestTaskCitizensCap>,
        &TryCreate<QuestModelCitizenEat, QuestTaskCitizenEat>,
        &TryCreate<QuestModelCollectResource, QuestTaskCollectResource>,
        &TryCreate<QuestModelCollectResourceTimed, QuestTaskCollectResourceTimed>,
        &TryCreate<QuestModelResourceCap, QuestTaskResourceCap>,
        &TryCreate<QuestModelResourceTotal, QuestTaskResourceTotal>,
        &TryCreate<QuestModelSunrise, QuestTaskSunrise>,
        &TryCreate<QuestModelBuildingConstruct, QuestTaskBuildingConstruct>,
        &TryCreate<QuestModelBuildingLevelUp, QuestTaskBuildingLevelUp>,
        &TryCreate<QuestModelBuildingUpgrade, QuestTaskBuildingUpgrade>,
        &TryCreate<QuestModelHeroAnyLevelUp, QuestTaskHeroAnyLevelUp>,
        &TryCreate<QuestModelHeroIdLevelUp, QuestTaskHeroIdLevelUp>,
        &TryCreate<MockQuestModel, QuestTaskWinBattleCount>,
        &TryCreate<MockQuestModel, QuestTaskWinBattleId>,
        &TryCreate<MockQuestModel, QuestTaskOpenChestCount>,
        &TryCreate<MockQuestModel, QuestTaskOpenChestId>,
        &TryCreate<MockQuestModel, QuestTaskWatchAds>,
        &TryCreate<QuestModelCompleteTutorial, QuestTaskCompleteTutorial>,
        &TryCreate<QuestModelAdventureDestroyByTag, QuestTaskAdventureDestroyByTag>,
        &TryCreate<QuestModelAdventureEnergySpent, QuestTaskAdventureEnergySpent>,
        &TryCreate<QuestModelAdventureUnlockFogByZoneId, QuestTaskAdventureUnlockFogByZoneId>,
    };
    for (const Factory factory : factories)
        if (auto model = factory(context, config))
            return model;
    // A quest without a task ends here as well, since each factory returns null for it, and so the
    // message tests the pointer before asking for the kind name.
    throw InvalidOperationError("No quest model is implemented for {}",
                                config.Task() ? std::string(config.Task()->KindName()) : std::string("a missing task"));
}

} // namespace ember::quests
