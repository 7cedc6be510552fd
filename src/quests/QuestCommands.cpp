/*
 * Checks and carries out changes to a city's quest progress: stages, slots, counts, milestone
 * chests and deferred actions. The requirement checks read configuration and saved state without
 * changing either, and the commands return them as preconditions. The execute methods then write
 * to the city's `QuestsState`, relying on what those checks established when they look up quests
 * or milestones. Stage changes go through shared helpers that store the stage, save the matching
 * deferred actions and publish an event, in that order. Saved actions wait in the state until one
 * of the two apply commands runs them through `ApplyRecords`.
 */
#include "quests/QuestCommands.h"

#include "base/Log.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityChestReward.h"
#include "city/economy/CityState.h"
#include "city/root/CityCoresManager.h"
#include "foundation/GlobalEventManager.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestEvents.h"
#include "quests/QuestsState.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "shop/GachaCommands.h"
#include "shop/GachaConfig.h"

#include <algorithm>
#include <array>

namespace ember::quests {
namespace {

using enum PreconditionResult;
using session::GameSession;

// Asks whether the city exists before fetching it, so an unknown id comes back as null and callers
// can turn it into `CityNotExists`.
const city::CityConfig* ConfigOf(std::string_view cityId) {
    const city::AllCityConfigs& all = GameSession::GetConfigs().AllCitiesConfig();
    return all.IsCityExists(cityId) ? &all.Get(cityId) : nullptr;
}

// Null means that the player has no record of this city, which is separate from the city having no
// configuration. A city can be configured and still give null here.
const QuestsState* StateOf(std::string_view cityId) {
    const city::CityState* record = GameSession::GetPlayerProgress().CitiesState.GetCityState(cityId);
    return record ? &record->GetQuestsState() : nullptr;
}

// Gives null at the first gap: no such city, a city without a quest board, or a board without this
// quest. `QuestExistsInCity` tells the first gap from the other two.
const QuestConfig* QuestOf(std::string_view cityId, std::string_view questId) {
    const city::CityConfig* city = ConfigOf(cityId);
    const QuestBoardConfig* board = city ? city->QuestBoard() : nullptr;
    return board ? board->Get(questId) : nullptr;
}

// For use once the quest is known to exist. The checks in this file call it after
// `QuestExistsInCity` has returned `Ok`, and the commands that reach it list that check among
// their preconditions.
const QuestConfig& RequireQuest(std::string_view cityId, std::string_view questId) {
    return Required(QuestOf(cityId, questId));
}

// The write path takes the caller's `progress`, while the checks read the session's own through
// `StateOf`. It does not report a missing city, so callers settle that beforehand.
QuestsState& WritableStateOf(session::PlayerProgress& progress, std::string_view cityId) {
    return progress.CitiesState.Get(cityId).GetQuestsState();
}

// Shared body of the stage checks. `holds` is a plain function pointer, so the lambdas passed in
// must not capture. The checks that compare with `<` depend on `QuestStage` being declared in the
// order of a quest's life: for `QuestIsNotCompleted`, an activated quest gives `Ok`, while a
// finished one gives `QuestCompletedAlready`.
PreconditionResult StageCheck(std::string_view cityId, const std::string& questId, PreconditionResult failure,
                              bool (*holds)(QuestStage stage)) {
    const QuestsState* state = StateOf(cityId);
    if (!state)
        return CityNotExists;
    return holds(state->GetStage(questId)) ? Ok : failure;
}

// A milestone's place on its board: `CityNotExists` without the city's configuration, then the range.
PreconditionResult MilestoneCheck(std::string_view cityId, int index, const CityProgressRewardConfig** milestone) {
    const city::CityConfig* city = ConfigOf(cityId);
    if (!city)
        return CityNotExists;
    const QuestBoardConfig* board = city->QuestBoard();
    // With three milestones the valid indexes are 0 to 2, so -1 and 3 both end here. A city
    // without a board gets the same answer as an index out of range.
    if (!board || index < 0 || index >= static_cast<int>(board->CityProgressRewards().size()))
        return QuestProgressRewardNotExists;
    *milestone = &board->CityProgressRewards()[index];
    // `*milestone` is already set by now, even if the player has no record of the city, so callers
    // must look at the result and not at the pointer.
    return StateOf(cityId) ? Ok : CityNotExists;
}

} // namespace

namespace QuestRequirementChecks {

PreconditionResult QuestExistsInCity(std::string_view cityId, std::string_view questId) {
    const city::CityConfig* city = ConfigOf(cityId);
    if (!city)
        return CityNotExists;
    const QuestBoardConfig* board = city->QuestBoard();
    // A city that has no board counts as not having the quest, rather than as a missing city.
    return board && board->Get(questId) ? Ok : QuestIdNotFoundInCityConfig;
}

PreconditionResult IsHiddenQuest(std::string_view cityId, std::string_view questId) {
    // Existence is checked again here although the commands also list it as a separate
    // precondition, because `RequireQuest` below depends on it whoever the caller is.
    const PreconditionResult exists = QuestExistsInCity(cityId, questId);
    if (exists != Ok)
        return exists;
    return RequireQuest(cityId, questId).Type() == QuestType::Hidden ? Ok : QuestNotHidden;
}

PreconditionResult IsNotHiddenQuest(std::string_view cityId, std::string_view questId) {
    const PreconditionResult exists = QuestExistsInCity(cityId, questId);
    if (exists != Ok)
        return exists;
    return RequireQuest(cityId, questId).Type() == QuestType::Hidden ? QuestHidden : Ok;
}

PreconditionResult QuestIsNotActivated(std::string_view cityId, const std::string& questId) {
    return StageCheck(cityId, questId, QuestActivatedAlready,
                      [](QuestStage stage) { return stage == QuestStage::Undefined; });
}

PreconditionResult QuestIsActivated(std::string_view cityId, const std::string& questId) {
    return StageCheck(cityId, questId, QuestNotActivated,
                      [](QuestStage stage) { return stage != QuestStage::Undefined; });
}

// A quest without a stage also passes, since `Undefined` sorts below `Completed`. The completing
// steps therefore ask `QuestIsActivated` as well.
PreconditionResult QuestIsNotCompleted(std::string_view cityId, const std::string& questId) {
    return StageCheck(cityId, questId, QuestCompletedAlready,
                      [](QuestStage stage) { return stage < QuestStage::Completed; });
}

// Exact equality, so a quest that has moved on to `Finished` fails too. That keeps a reward from
// being claimed a second time.
PreconditionResult QuestIsCompleted(std::string_view cityId, const std::string& questId) {
    return StageCheck(cityId, questId, QuestNotCompleted,
                      [](QuestStage stage) { return stage == QuestStage::Completed; });
}

PreconditionResult QuestIsNotFinished(std::string_view cityId, const std::string& questId) {
    return StageCheck(cityId, questId, QuestFinishedAlready,
                      [](QuestStage stage) { return stage < QuestStage::Finished; });
}

PreconditionResult QuestSlotIsFree(std::string_view cityId, int slotId) {
    const QuestsState* state = StateOf(cityId);
    if (!state)
        return CityNotExists;
    return state->Slots.contains(slotId) ? QuestSlotBusy : Ok;
}

PreconditionResult QuestSlotIsBusy(std::string_view cityId, int slotId) {
    const QuestsState* state = StateOf(cityId);
    if (!state)
        return CityNotExists;
    return state->Slots.contains(slotId) ? Ok : QuestSlotFreeAlready;
}

// Counts empty records as well: a list holding nothing but nulls passes, and `ApplyRecords` then
// clears it out.
PreconditionResult QuestAnyDeferredActionExists(std::string_view cityId) {
    const QuestsState* state = StateOf(cityId);
    if (!state)
        return CityNotExists;
    return state->DeferredActions.empty() ? QuestDeferredActionNotExists : Ok;
}

// Skips null records, which have no token to compare. It looks neither at whether the record's
// city is running nor at whether the action still fits, so passing does not promise that the
// action will run.
PreconditionResult QuestDeferredActionExistsInCity(std::string_view cityId, std::string_view token) {
    const QuestsState* state = StateOf(cityId);
    if (!state)
        return CityNotExists;
    const bool exists = std::ranges::any_of(
        state->DeferredActions, [&](const auto& record) { return record && record->DeferredActionToken == token; });
    return exists ? Ok : QuestDeferredActionNotExists;
}

PreconditionResult IsValidQuestProgressReward(std::string_view cityId, int index) {
    const CityProgressRewardConfig* milestone = nullptr;
    const PreconditionResult place = MilestoneCheck(cityId, index, &milestone);
    if (place != Ok)
        return place;
    if (!milestone->Reward())
        return QuestProgressRewardNotExists;
    // The milestone's chest must also be a gacha id that the shop checks accept for this city,
    // because taking the reward opens it by that id.
    return shop::GachaRequirementChecks::GachaIdValid(milestone->Reward()->Guid(), cityId);
}

PreconditionResult IsQuestProgressRewardNotTaken(std::string_view cityId, int index) {
    const CityProgressRewardConfig* milestone = nullptr;
    const PreconditionResult place = MilestoneCheck(cityId, index, &milestone);
    if (place != Ok)
        return place;
    // `MilestoneCheck` returned `Ok`, which includes that the state exists, so the pointer can be
    // dereferenced without another test.
    const std::vector<int>& taken = StateOf(cityId)->TakenProgressRewards;
    return std::ranges::find(taken, index) != taken.end() ? QuestProgressRewardTakenAlready : Ok;
}

} // namespace QuestRequirementChecks

namespace QuestCommandsHelper {

void ActivateQuest(session::PlayerProgress& progress, const std::string& cityId, const std::string& questId) {
    // The stage is stored before the event goes out, so whoever handles `QuestStateActivateEvent`
    // and reads the state finds the quest activated. `CompleteQuest` and `FinishQuest` keep the
    // same order.
    WritableStateOf(progress, cityId).Stage[questId] = QuestStage::Activated;
    DeferQuestActions(progress, cityId, questId, QuestActionBase::Triggers::OnActivate);
    GlobalEventManager::Publish(QuestStateActivateEvent{questId});
}

void CompleteQuest(session::PlayerProgress& progress, const std::string& cityId, const std::string& questId) {
    WritableStateOf(progress, cityId).Stage[questId] = QuestStage::Completed;
    DeferQuestActions(progress, cityId, questId, QuestActionBase::Triggers::OnComplete);
    GlobalEventManager::Publish(QuestStateCompleteEvent{questId});
}

void FinishQuest(session::PlayerProgress& progress, const std::string& cityId, const std::string& questId) {
    // A quest may have no reward, in which case finishing only moves the stage on and clears its
    // data.
    if (const session::RewardBase* reward = RequireQuest(cityId, questId).Reward())
        reward->Apply(progress, session::ItemChangeReason::Quest);
    // The writable state is fetched after the reward has been applied, since the reward works on
    // the same `progress`.
    QuestsState& state = WritableStateOf(progress, cityId);
    state.Stage[questId] = QuestStage::Finished;
    state.Data.erase(questId);
    DeferQuestActions(progress, cityId, questId, QuestActionBase::Triggers::OnFinish);
    GlobalEventManager::Publish(QuestStateFinishEvent{questId});
}

// Only saves records; nothing runs here. Actions that are not deferred, or that have another
// trigger, are passed over. Records are appended in configured order while `ApplyRecords` walks
// from the end, so actions A and B with the same trigger are stored as A, B and run as B, A.
void DeferQuestActions(session::PlayerProgress& progress, const std::string& cityId, const std::string& questId,
                       QuestActionBase::Triggers trigger) {
    QuestsState& state = WritableStateOf(progress, cityId);
    for (const auto& action : RequireQuest(cityId, questId).Actions()) {
        const auto* deferred = dynamic_cast<const QuestActionDeferredBase*>(action.get());
        if (deferred && deferred->Trigger() == trigger)
            state.DeferredActions.push_back(deferred->CreateDeferredState());
    }
}

} // namespace QuestCommandsHelper

using namespace QuestRequirementChecks;

namespace {

using QuestCheck = PreconditionResult (*)(std::string_view cityId, const std::string& questId);

// Gives the checks one common signature. Some take the quest id as a `string_view` and others as a
// `std::string`, so their addresses have different types and could not share the `checks` array
// directly.
template <auto Check>
PreconditionResult Ask(std::string_view cityId, const std::string& questId) {
    return Check(cityId, questId);
}

// A step's checks, asked in order, and its work.
struct QuestStepRule {
    // A rule may list fewer than four checks. The remaining places are null, as in the first rule,
    // and `GetPreconditionFuncs` skips them.
    std::array<QuestCheck, 4> checks;
    void (*run)(session::PlayerProgress& progress, const std::string& cityId, const std::string& questId);
};

// By `QuestStep`.
constexpr QuestStepRule StepRules[] = {
    {{&Ask<QuestExistsInCity>, &Ask<IsHiddenQuest>, &Ask<QuestIsNotActivated>},
     [](session::PlayerProgress& progress, const std::string& cityId, const std::string& questId) {
         QuestCommandsHelper::ActivateQuest(progress, cityId, questId);
     }},
    {{&Ask<QuestExistsInCity>, &Ask<IsHiddenQuest>, &Ask<QuestIsActivated>, &Ask<QuestIsNotCompleted>},
     [](session::PlayerProgress& progress, const std::string& cityId, const std::string& questId) {
         // Both transitions run within one command: the `OnComplete` records are saved ahead of
         // the `OnFinish` ones, and both state events are published. The quest ends in `Finished`
         // without stopping at `Completed`.
         QuestCommandsHelper::CompleteQuest(progress, cityId, questId);
         QuestCommandsHelper::FinishQuest(progress, cityId, questId);
     }},
    {{&Ask<QuestExistsInCity>, &Ask<IsNotHiddenQuest>, &Ask<QuestIsActivated>, &Ask<QuestIsNotCompleted>},
     [](session::PlayerProgress& progress, const std::string& cityId, const std::string& questId) {
         QuestCommandsHelper::CompleteQuest(progress, cityId, questId);
         services::AnalyticsHelper::QuestCompleted(questId, cityId);
     }},
    {{&Ask<QuestExistsInCity>, &Ask<IsNotHiddenQuest>, &Ask<QuestIsCompleted>, &Ask<QuestIsNotFinished>},
     [](session::PlayerProgress& progress, const std::string& cityId, const std::string& questId) {
         QuestCommandsHelper::FinishQuest(progress, cityId, questId);
         services::AnalyticsHelper::QuestGetReward(questId, cityId);
     }},
};

// Catches a step added without a rule, or the reverse, as long as `Finish` stays the last
// enumerator. It compares counts only, so rules in the wrong order would still compile.
static_assert(std::size(StepRules) == static_cast<size_t>(QuestStep::Finish) + 1);

constexpr const QuestStepRule& RuleOf(QuestStep step) {
    return StepRules[static_cast<size_t>(step)];
}

} // namespace

template <QuestStep Step>
session::Preconditions QuestStepCommand<Step>::GetPreconditionFuncs() const {
    session::Preconditions preconditions;
    // `check` is captured by value because the loop variable changes, but the ids are read through
    // `this`, so the returned functions must not outlive the command.
    for (const QuestCheck check : RuleOf(Step).checks)
        if (check)
            preconditions.emplace_back([this, check] { return check(_cityId, _questId); });
    return preconditions;
}

template <QuestStep Step>
void QuestStepCommand<Step>::ExecuteInternal() {
    RuleOf(Step).run(Progress(), _cityId, _questId);
}

// The member definitions are in this source file, so other translation units can link only against
// the steps instantiated here. A new `QuestStep` needs its own line.
template class QuestStepCommand<QuestStep::ActivateHidden>;
template class QuestStepCommand<QuestStep::CompleteHidden>;
template class QuestStepCommand<QuestStep::Complete>;
template class QuestStepCommand<QuestStep::Finish>;

// A quest that is already activated or completed may be put into a slot; only hidden and finished
// ones are refused. The target slot must be empty, so an assignment does not replace another
// quest.
session::Preconditions AssignQuestToSlotCommand::GetPreconditionFuncs() const {
    return {
        [this] { return QuestExistsInCity(_cityId, _questId); }, [this] { return IsNotHiddenQuest(_cityId, _questId); },
        [this] { return QuestIsNotFinished(_cityId, _questId); }, [this] { return QuestSlotIsFree(_cityId, _slotId); }};
}

void AssignQuestToSlotCommand::ExecuteInternal() {
    QuestsState& state = WritableStateOf(Progress(), _cityId);
    // The slot is filled before activation, so a handler of the activation event can already see
    // the quest in its slot.
    state.Slots[_slotId] = _questId;
    // A quest that already has a stage keeps it. Assigning it again to a slot neither repeats its
    // `OnActivate` actions nor reports it to analytics as received.
    if (state.GetStage(_questId) == QuestStage::Undefined) {
        QuestCommandsHelper::ActivateQuest(Progress(), _cityId, _questId);
        services::AnalyticsHelper::QuestReceived(_questId, _cityId);
    }
}

session::Preconditions CleanupQuestSlotsCommand::GetPreconditionFuncs() const {
    session::Preconditions preconditions;
    // One check per slot, so a single free slot among those named makes its check fail. An empty
    // list gives no checks, and the command then changes nothing.
    for (const int slotId : _slotIds)
        preconditions.emplace_back([this, slotId] { return QuestSlotIsBusy(_cityId, slotId); });
    return preconditions;
}

void CleanupQuestSlotsCommand::ExecuteInternal() {
    QuestsState& state = WritableStateOf(Progress(), _cityId);
    for (const int slotId : _slotIds)
        state.Slots.erase(slotId);
}

void ClearAllQuestsCommand::ExecuteInternal() {
    // This command declares no preconditions, so it looks for the city's record itself. Without
    // one it changes nothing and publishes no event.
    if (!Progress().CitiesState.GetCityState(_cityId))
        return;
    QuestsState& state = WritableStateOf(Progress(), _cityId);
    state.Slots.clear();
    state.Stage.clear();
    state.Data.clear();
    GlobalEventManager::Publish(AllQuestClearEvent{});
}

session::Preconditions QuestIncrementCommand::GetPreconditionFuncs() const {
    return {[this] { return QuestExistsInCity(_cityId, _questId); }};
}

void QuestIncrementCommand::ExecuteInternal() {
    // The incrementer is held by reference, so the caller has to keep it alive until the command
    // has run. The event follows the write so that listeners read the new count.
    _incrementer.Apply(_questId, WritableStateOf(Progress(), _cityId));
    GlobalEventManager::Publish(QuestIncrementEvent{_questId});
}

session::Preconditions QuestSetGoalCommand::GetPreconditionFuncs() const {
    return {[this] { return QuestExistsInCity(_cityId, _questId); }};
}

void QuestSetGoalCommand::ExecuteInternal() {
    // The setter is held by reference too and must still exist at this point.
    _setter.Set(_questId, WritableStateOf(Progress(), _cityId));
}

session::Preconditions TakeQuestProgressRewardCommand::GetPreconditionFuncs() const {
    return {[this] { return IsValidQuestProgressReward(_cityId, _index); },
            [this] { return IsQuestProgressRewardNotTaken(_cityId, _index); }};
}

void TakeQuestProgressRewardCommand::ExecuteInternal() {
    // The board, the index and the reward are used without further tests:
    // `IsValidQuestProgressReward` has covered all three.
    const CityProgressRewardConfig& milestone = Required(ConfigOf(_cityId)).QuestBoard()->CityProgressRewards()[_index];
    city::CityChestReward(_cityId, Required(milestone.Reward()).Guid(), 1)
        .Apply(Progress(), session::ItemChangeReason::Quest);
    // Marks the milestone as taken, which is what `IsQuestProgressRewardNotTaken` looks for. The
    // mark is written only after the chest has been applied, so an exception there leaves the
    // milestone open.
    WritableStateOf(Progress(), _cityId).TakenProgressRewards.push_back(_index);
}

session::Preconditions ApplyDeferredQuestActionCommand::GetPreconditionFuncs() const {
    return {[this] { return QuestDeferredActionExistsInCity(_cityId, _token); }};
}

namespace {

// A saved record runs in its own city while that city runs, waits while it does not, and is dropped when it names no
// city or nothing of its city: it could never run, and would fail each time the book started.
enum class DeferredFate { Run, Wait, Drop };

// The order of the questions matters: the null test guards the use of `CityId`, and `Fits` needs
// the loaded configuration of a running city. A record for a known city that is not running
// therefore waits, even if it would turn out not to fit.
DeferredFate FateOf(const QuestActionDeferredBase::StateBase* record) {
    if (!record || !GameSession::GetConfigs().AllCitiesConfig().IsCityExists(record->CityId))
        return DeferredFate::Drop;
    // Only a running city's configuration is sure to be loaded.
    if (!GameSession::GetManager<city::CityCoresManager>().TryGet(record->CityId))
        return DeferredFate::Wait;
    return record->Fits(Required(ConfigOf(record->CityId))) ? DeferredFate::Run : DeferredFate::Drop;
}

// Runs, from the last to the first, the records that `chosen` picks and whose city runs, and removes them and those
// that could never run: each as it is passed, or, with `removeAtEnd`, all once the walk is over, so that a record that
// fails leaves the list as it was. Says once how many were dropped.
template <class Chosen>
void ApplyRecords(std::vector<std::shared_ptr<QuestActionDeferredBase::StateBase>>& records, const std::string& cityId,
                  Chosen chosen, bool removeAtEnd) {
    int dropped = 0;
    std::vector<std::shared_ptr<QuestActionDeferredBase::StateBase>> passed;
    // Tests and then decrements, so three records are visited as 2, 1, 0, and an empty list is not
    // entered. Records that an action appends land behind the current position and stay for a
    // later command.
    for (size_t index = records.size(); index-- > 0;) {
        // Executing a record may have shortened the list, hence the repeated bounds test. A null
        // record is not shown to `chosen`; it goes on to `FateOf` and is dropped, whichever token
        // was asked for.
        if (index >= records.size() || (records[index] && !chosen(*records[index])))
            continue;
        // A copy of the shared pointer, which keeps the record alive while it executes even if the
        // list lets go of it meanwhile.
        const auto record = records[index];
        const DeferredFate fate = FateOf(record.get());
        if (fate == DeferredFate::Wait)
            continue;
        if (fate == DeferredFate::Run)
            record->Execute();
        else
            ++dropped;
        if (removeAtEnd)
            passed.push_back(record);
        else if (index < records.size() && records[index] == record)
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Looks records up by pointer, because their positions may have shifted during the walk. One
    // that is already gone is skipped.
    for (const auto& record : passed)
        if (const auto found = std::ranges::find(records, record); found != records.end())
            records.erase(found);
    if (dropped > 0)
        Log::Warning("Dropped {} saved quest action(s) of {} that name no city, or nothing of their city.", dropped,
                     cityId);
}

} // namespace

// Records of other tokens stay, and so do matching ones whose city is not running. Each record is
// removed as soon as it has run, so if a later one throws, those before it are not run again.
void ApplyDeferredQuestActionCommand::ExecuteInternal() {
    ApplyRecords(
        WritableStateOf(Progress(), _cityId).DeferredActions, _cityId,
        [this](const QuestActionDeferredBase::StateBase& record) { return record.DeferredActionToken == _token; },
        false);
}

session::Preconditions ApplyAllDeferredQuestActionsCommand::GetPreconditionFuncs() const {
    return {[this] { return QuestAnyDeferredActionExists(_cityId); }};
}

// Picks all records but removes them only after the walk. If one throws, the whole list remains,
// including those that had already run.
void ApplyAllDeferredQuestActionsCommand::ExecuteInternal() {
    ApplyRecords(
        WritableStateOf(Progress(), _cityId).DeferredActions, _cityId,
        [](const QuestActionDeferredBase::StateBase&) { return true; }, true);
}

} // namespace ember::quests
