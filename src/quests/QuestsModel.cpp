/*
 * Runs a city's quest book: it makes the quest models, decides which quests hold the slots, and
 * runs the quests' actions as they change stage. Stages and slots live in the city's record and
 * are changed through commands, while the models and slot lists here are built from that record
 * and the board's config. Initialize builds them, and Update then runs the actions put off
 * meanwhile, handles the queued events and updates the models that need each frame. A finish event
 * leads back to the slot update, which frees the quest's slot and fills it again.
 */
#include "quests/QuestsModel.h"

#include "base/Log.h"
#include "city/screens/notifications/CityNotifications.h"
#include "city/screens/notifications/CityNotificationsManager.h"
#include "foundation/StringUtils.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestCommands.h"
#include "quests/QuestTasks.h"
#include "session/GameSession.h"
#include "session/requirements/RequirementCheckerManager.h"

#include <algorithm>

namespace ember::quests {
namespace {

using Triggers = QuestActionBase::Triggers;

bool RequirementsPass(const QuestConfig& quest) {
    return session::GameSession::GetManager<session::RequirementCheckerManager>().Check(quest.Requirements());
}

// Localized text is looked up at each call, so nothing is kept from an earlier lookup.
std::string TextOf(const QuestNameValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* localized = std::get_if<localization::LocaleData>(&value))
        return localized->GetLocalizedText();
    return "null";
}

} // namespace

// The total counts main and side quests only, the same lists as FinishedQuestCount, so the two can
// be compared. Hidden quests are in neither.
QuestsModel::QuestsModel(const QuestObserveContext& context)
    : _questBoardConfig(Required(context.QuestBoardConfig)),
      _questObserveContext(context),
      _cityId(context.CityId),
      _totalQuestCount(static_cast<int>(_questBoardConfig.Main().size() + _questBoardConfig.Side().size())) {
    // This sets a starting capacity, not a limit.
    _pendingQuestEvents.reserve(8);
    GlobalEventManager::Subscribe(*this);
}

QuestsModel::~QuestsModel() {
    Dispose();
}

// The order matters: slots and hidden chains point to models, so the models come first. While
// _building is set, ExecuteQuestActions only queues, and the queue runs at the next Update, once
// everything is in place.
void QuestsModel::Initialize() {
    _building = true;
    // Actions left over from an earlier Initialize must not run for the new models.
    _actionsAfterBuild.clear();
    CreateModels();
    UpdateQuestSlots();
    UpdateAllHiddenQuestChains();
    _building = false;
    ApplyAllDeferredQuestActionsCommand(_cityId).TryExecute();
    // Listeners find the slots filled, but the actions queued during the build have not run yet.
    GlobalEventManager::Publish(QuestsInitializedEvent{});
}

void QuestsModel::Update(float deltaTime) {
    // The exchange empties the member first and the loop walks its own list, so an action may
    // cause the member to be cleared or refilled.
    for (const auto& [questId, trigger] : std::exchange(_actionsAfterBuild, {}))
        ExecuteQuestActions(questId, trigger);
    ApplyPendingEvents();
    // Coming after the events, this already includes quests that they gave a slot.
    // UpdateQuestSlots must not run inside the loop, as it clears the list being walked.
    for (IUpdatableQuest* model : _updatableSlotModels)
        model->Update(deltaTime);
}

void QuestsModel::Dispose() {
    // The destructor calls this too, so a second call must do nothing.
    if (std::exchange(_disposed, true))
        return;
    _actionsAfterBuild.clear();
    // The slot lists hold plain pointers to models that _models owns, so they are emptied before
    // it.
    _slotModels.clear();
    _updatableSlotModels.clear();
    _hiddenQuestSlots.clear();
    _models.clear();
    GlobalEventManager::Unsubscribe(*this);
}

int QuestsModel::ActiveCompletedQuestCount() const {
    return static_cast<int>(std::ranges::count_if(
        _slotModels, [](const IQuestModel* model) { return model->Stage() == QuestStage::Completed; }));
}

int QuestsModel::ActivatedIncompleteQuestCount() const {
    return static_cast<int>(std::ranges::count_if(
        _slotModels, [](const IQuestModel* model) { return model->Stage() == QuestStage::Activated; }));
}

// Reads the record rather than the models, because a quest that was finished before CreateModels
// ran has no model.
int QuestsModel::FinishedQuestCount() const {
    const auto finished = [&](const QuestConfig& quest) {
        return State().GetStage(quest.Id()) == QuestStage::Finished;
    };
    return static_cast<int>(std::ranges::count_if(_questBoardConfig.Main(), finished) +
                            std::ranges::count_if(_questBoardConfig.Side(), finished));
}

// Compares counts only. A board without progress rewards gives true.
bool QuestsModel::IsAllRewardsTaken() const {
    return State().TakenProgressRewards.size() >= _questBoardConfig.CityProgressRewards().size();
}

// Looks at all models, including hidden quests and those waiting for a slot. The pointers hold
// until CreateModels or Dispose clears _models.
std::vector<IQuestModel*> QuestsModel::GetModels(const std::function<bool(const IQuestModel&)>& predicate) const {
    std::vector<IQuestModel*> models;
    for (const auto& [id, model] : _models)
        if (predicate(*model))
            models.push_back(model.get());
    return models;
}

IQuestModel* QuestsModel::FindModel(const std::string& questId) const {
    return Model(questId);
}

advisor::AdvisorSequence QuestsModel::GetQuestAdvisorActions(const std::string& questId) const {
    const QuestModelBase* model = Model(questId);
    return model ? model->GetAdvisorActions() : advisor::AdvisorSequence();
}

// Null for an unknown id and for a quest that was already finished when the models were made. A
// quest that finishes later keeps its model until the next rebuild.
QuestModelBase* QuestsModel::Model(const std::string& questId) const {
    const auto model = _models.find(questId);
    return model == _models.end() ? nullptr : model->second.get();
}

// The quest's own text key wins over the key of its task's kind. If neither exists, the key is
// empty.
localization::LocaleData QuestsModel::GetQuestLocalizedName(const std::string& questId) const {
    const QuestModelBase* model = Model(questId);
    if (!model)
        return localization::LocaleData(std::vector<localization::TextFunction>{});
    const QuestConfig& config = model->Config();
    std::string key = config.CustomLocale();
    if (key.empty()) {
        const QuestTaskTypesConfig* types = _questBoardConfig.TaskTypesConfig();
        const QuestTaskTypeConfig* type = types ? types->Get(config.Task()) : nullptr;
        key = type ? type->LocaleKey() : std::string();
    }
    QuestNameArgs args = model->GetNameArgs();
    if (args.empty())
        return localization::LocaleData(std::move(key));
    // The replacer owns the arguments, so the name stays usable after the model is gone.
    return localization::LocaleData(std::move(key),
                                    localization::TextReplacer([args = std::move(args)](const std::string& text) {
                                        std::string result = text;
                                        // Arguments are put in one after another: with Count as
                                        // "5", "Collect {Count}" becomes "Collect 5". A later
                                        // argument also sees the text that earlier ones put in.
                                        for (const auto& [name, value] : args)
                                            result = StringUtils::Replace(result, "{" + name + "}", TextOf(value));
                                        return result;
                                    }));
}

// Checks before executing, so that a refusal is logged with its reason.
void QuestsModel::ApplyDeferredAction(const std::string& token) {
    ApplyDeferredQuestActionCommand command(_cityId, token);
    PreconditionResult reason = PreconditionResult::Ok;
    if (command.Check(reason))
        command.Execute();
    else
        Log::Error("Can't apply deferred quest action '{0}': {1}", token, EnumName(reason));
}

// Drops all models and makes them anew from the config and the record.
void QuestsModel::CreateModels() {
    _slotModels.clear();
    _updatableSlotModels.clear();
    _hiddenQuestSlots.clear();
    _models.clear();
    const auto add = [&](const std::vector<QuestConfig>& quests) {
        // Finished quests get no model. If an id appears twice, the later entry replaces the
        // earlier. Models keep a reference to _questObserveContext, which must therefore outlive
        // them.
        for (const QuestConfig& quest : quests)
            if (State().GetStage(quest.Id()) != QuestStage::Finished)
                _models.insert_or_assign(quest.Id(), QuestModelFactory::Create(_questObserveContext, quest));
    };
    add(_questBoardConfig.Main());
    add(_questBoardConfig.Side());
    for (const QuestHiddenChainConfig& chain : _questBoardConfig.Hidden())
        add(chain.Chain());
    // With no previous ids, ApplySlotDifferences treats every slotted quest as new and calls
    // OnSlotAssigned on its new model, which would otherwise never start listening.
    _previousSlotQuestIds.clear();
    // Events from before the rebuild are dropped, along with the actions and notices they would
    // have caused.
    _pendingQuestEvents.clear();
}

bool QuestsModel::IsInSlot(const std::string& questId) const {
    return std::ranges::any_of(State().Slots, [&](const auto& slot) { return slot.second == questId; });
}

// Returns the first quest in authored order that is unfinished, passes its requirements and has no
// slot. A quest that fails its requirements is passed over: with A finished, B failing and C
// passing, the result is C. FillSlots gives hidden quests no slot, so a running hidden quest is
// returned again until it finishes or fails its requirements.
const QuestConfig* QuestsModel::GetNextQuestAsStrictChain(const std::vector<QuestConfig>& quests) const {
    for (const QuestConfig& quest : quests)
        if (State().GetStage(quest.Id()) < QuestStage::Finished && RequirementsPass(quest) && !IsInSlot(quest.Id()))
            return &quest;
    return nullptr;
}

// A quest that was activated or completed before and lost its slot comes back before any new one.
const QuestConfig* QuestsModel::GetNextQuestAsSoftChain(const std::vector<QuestConfig>& quests) const {
    std::vector<const QuestConfig*> open;
    for (const QuestConfig& quest : quests)
        if (State().GetStage(quest.Id()) < QuestStage::Finished && RequirementsPass(quest))
            open.push_back(&quest);
    // Higher stages come first, and the stable sort keeps authored order among equals: if only B
    // of A, B, C is activated, the order is B, A, C.
    std::ranges::stable_sort(open, std::greater<>(),
                             [&](const QuestConfig* quest) { return State().GetStage(quest->Id()); });
    // Slotted quests are skipped only here: if B already has a slot, A is next.
    const auto next = std::ranges::find_if(open, [&](const QuestConfig* quest) { return !IsInSlot(quest->Id()); });
    return next == open.end() ? nullptr : *next;
}

void QuestsModel::Assign(const QuestConfig& quest, int slotId) {
    AssignQuestToSlotCommand(_cityId, quest.Id(), slotId).Execute();
}

// Brings slots, models and lists in line with the record. Stale slots go first so that FillSlots
// can use them again, and the lists are rebuilt last, from the final slots.
void QuestsModel::UpdateQuestSlots() {
    CleanUpSlots();
    // Asks all models, not just the slotted ones, before the slots are filled, because the choice
    // of the next quest depends on the stages that this may change.
    for (const auto& [id, model] : _models)
        model->CheckComplete();
    FillSlots();
    ApplySlotDifferences();
    _slotModels.clear();
    _updatableSlotModels.clear();
    // Sorted by slot id, so the order of _slotModels does not depend on how the record stores its
    // slots.
    std::vector<std::pair<int, std::string>> slots(State().Slots.begin(), State().Slots.end());
    std::ranges::sort(slots);
    for (const auto& [slotId, questId] : slots) {
        if (QuestModelBase* model = Model(questId)) {
            _slotModels.push_back(model);
            // IUpdatableQuest is not a base of QuestModelBase, so only a dynamic_cast can find it.
            // It gives null for models that need no update.
            if (auto* updatable = dynamic_cast<IUpdatableQuest*>(model))
                _updatableSlotModels.push_back(updatable);
        }
    }
    GlobalEventManager::Publish(QuestSlotsUpdatedEvent{});
}

void QuestsModel::CleanUpSlots() {
    // The ids are gathered first, so that the command does not change the slots while they are
    // being walked.
    std::vector<int> stale;
    // A completed quest keeps its slot until it is finished. Quests that the board no longer has
    // lose theirs.
    for (const auto& [slotId, questId] : State().Slots)
        if (State().GetStage(questId) == QuestStage::Finished || !_questBoardConfig.Get(questId))
            stale.push_back(slotId);
    if (!stale.empty())
        CleanupQuestSlotsCommand(_cityId, std::move(stale)).Execute();
}

// Main quests go first. If the main slot is empty, the next main quest takes it. If a side quest
// sits there, the main quest goes to the extra slot when that is free. With no main quest to give,
// a side quest may fill the main slot.
void QuestsModel::FillSlots() {
    // Null means either an empty slot or a quest that the board lacks, so the code below tests for
    // an empty slot separately.
    const auto slotQuest = [&](int slotId) -> const QuestConfig* {
        const auto slot = State().Slots.find(slotId);
        return slot == State().Slots.end() ? nullptr : _questBoardConfig.Get(slot->second);
    };
    if (const QuestConfig* main = GetNextQuestAsStrictChain(_questBoardConfig.Main())) {
        const QuestConfig* inMain = slotQuest(MainSlotId);
        if (!State().Slots.contains(MainSlotId))
            Assign(*main, MainSlotId);
        else if (inMain && inMain->Type() != QuestType::Main && !State().Slots.contains(ExtraMainSlotId))
            Assign(*main, ExtraMainSlotId);
    } else if (!State().Slots.contains(MainSlotId)) {
        if (const QuestConfig* side = GetNextQuestAsSoftChain(_questBoardConfig.Side()))
            Assign(*side, MainSlotId);
    }
    // The next side quest is looked up anew for each slot, so the second slot sees what the first
    // was given and does not repeat it.
    for (const int slotId : {SideSlot1Id, SideSlot2Id})
        if (!State().Slots.contains(slotId))
            if (const QuestConfig* side = GetNextQuestAsSoftChain(_questBoardConfig.Side()))
                Assign(*side, slotId);
}

// Compares quest ids, not slot numbers, so a quest that only moved to another slot is neither
// unassigned nor assigned again.
void QuestsModel::ApplySlotDifferences() {
    OrderedSet<std::string> current;
    for (const auto& [slotId, questId] : State().Slots)
        current.insert(questId);
    // Leaving quests go first, so their OnSlotUnAssigned actions come before the actions of the
    // quests that enter.
    for (const std::string& questId : _previousSlotQuestIds) {
        if (current.contains(questId))
            continue;
        if (QuestModelBase* model = Model(questId)) {
            model->OnSlotUnassigned();
            ExecuteQuestActions(questId, Triggers::OnSlotUnAssigned);
        }
    }
    for (const std::string& questId : current) {
        if (_previousSlotQuestIds.contains(questId))
            continue;
        if (QuestModelBase* model = Model(questId)) {
            // The model starts listening before it is checked. The check may complete the quest at
            // once, so the stage is read again before the actions meant for an incomplete quest.
            model->OnSlotAssigned();
            ExecuteQuestActions(questId, Triggers::OnSlotAssigned);
            model->CheckComplete();
            if (model->Stage() == QuestStage::Activated)
                ExecuteQuestActions(questId, Triggers::OnSlotAssignedNotComplete);
        }
    }
    _previousSlotQuestIds = std::move(current);
}

void QuestsModel::UpdateAllHiddenQuestChains() {
    for (const QuestHiddenChainConfig& chain : _questBoardConfig.Hidden())
        UpdateHiddenQuestChain(chain);
}

// Keeps one quest of the chain running. When H1 finishes and H2 is next, H1 stops listening and
// gets its unassign actions, then H2 is activated and starts. Calling this again with nothing
// changed does nothing.
void QuestsModel::UpdateHiddenQuestChain(const QuestHiddenChainConfig& chain) {
    const QuestConfig* next = GetNextQuestAsStrictChain(chain.Chain());
    // Chains are keyed by their address in the board's config, so the config must not move or be
    // rebuilt while entries exist.
    const auto entry = _hiddenQuestSlots.find(&chain);
    QuestModelBase* current = entry == _hiddenQuestSlots.end() ? nullptr : entry->second;
    if (current && (!next || next->Id() != current->Id())) {
        current->OnSlotUnassigned();
        ExecuteQuestActions(current->Id(), Triggers::OnSlotUnAssigned);
        _hiddenQuestSlots.erase(&chain);
        current = nullptr;
    }
    if (!next)
        return;
    QuestModelBase* model = Model(next->Id());
    if (!model) {
        Log::Error("No quest model for hidden quest {}", next->Id());
        return;
    }
    // Only an untouched quest is activated. One that the record already has as activated just gets
    // its model attached again.
    if (State().GetStage(next->Id()) == QuestStage::Undefined)
        ActivateHiddenQuestCommand(_cityId, next->Id()).Execute();
    // The quest is already running, and a second OnSlotAssigned would repeat its actions.
    if (current == model)
        return;
    _hiddenQuestSlots.insert_or_assign(&chain, model);
    model->OnSlotAssigned();
    ExecuteQuestActions(next->Id(), Triggers::OnSlotAssigned);
    if (model->Stage() == QuestStage::Activated)
        ExecuteQuestActions(next->Id(), Triggers::OnSlotAssignedNotComplete);
}

void QuestsModel::ExecuteQuestActions(const std::string& questId, Triggers trigger) {
    const QuestConfig* quest = _questBoardConfig.Get(questId);
    if (!quest)
        return;
    // Only the id and trigger are kept, and the quest is looked up again when the queue runs.
    if (_building) {
        _actionsAfterBuild.emplace_back(questId, trigger);
        return;
    }
    // Empty entries in the config's list are skipped.
    for (const auto& action : quest->Actions())
        if (action && action->Trigger() == trigger)
            Log::Guarded([&] { action->Execute(); });
}

void QuestsModel::ApplyPendingEvents() {
    if (_pendingQuestEvents.empty())
        return;
    // Events that this raises wait for the next update.
    std::swap(_processedQuestEvents, _pendingQuestEvents);
    for (const PendingEvent& event : _processedQuestEvents) {
        // An action or listener may dispose the book, and the remaining events are then dropped.
        if (_disposed)
            break;
        Log::Guarded([&] { ProcessQuestEvent(event); });
    }
    // Must be empty before the next swap, or these events would return to the pending list and be
    // handled twice.
    _processedQuestEvents.clear();
}

// Actions of the quest run before the public event, so listeners see their effects. Hidden quests
// raise the events but show no notification.
void QuestsModel::ProcessQuestEvent(const PendingEvent& event) {
    if (const auto* activated = std::get_if<QuestStateActivateEvent>(&event)) {
        ExecuteQuestActions(activated->Id, Triggers::OnActivate);
        GlobalEventManager::Publish(QuestActivatedEvent{activated->Id});
        const QuestConfig* quest = _questBoardConfig.Get(activated->Id);
        if (quest && quest->Type() != QuestType::Hidden)
            city::CityNotificationsManager::Notify<city::QuestSpawnedNotification>();
    } else if (const auto* completed = std::get_if<QuestStateCompleteEvent>(&event)) {
        ExecuteQuestActions(completed->Id, Triggers::OnComplete);
        GlobalEventManager::Publish(QuestCompletedEvent{completed->Id});
        const QuestConfig* quest = _questBoardConfig.Get(completed->Id);
        if (quest && quest->Type() != QuestType::Hidden)
            city::CityNotificationsManager::Notify<city::QuestCompletedNotification>();
    } else if (const auto* finished = std::get_if<QuestStateFinishEvent>(&event)) {
        const QuestConfig* quest = _questBoardConfig.Get(finished->Id);
        if (!quest)
            return;
        // Runs before the slot update, so a quest's OnFinish actions come before its
        // OnSlotUnAssigned ones.
        ExecuteQuestActions(finished->Id, Triggers::OnFinish);
        if (quest->Type() == QuestType::Hidden) {
            const auto chain =
                std::ranges::find_if(_questBoardConfig.Hidden(), [&](const QuestHiddenChainConfig& chain) {
                    return chain.ContainsId(finished->Id);
                });
            if (chain != _questBoardConfig.Hidden().end()) {
                UpdateHiddenQuestChain(*chain);
                // Follows the chain update so that its CheckComplete pass also reaches the hidden
                // quest that has just started.
                UpdateQuestSlots();
            }
        } else {
            UpdateQuestSlots();
        }
        // Published last, so listeners find the next quests already in their slots.
        GlobalEventManager::Publish(QuestFinishedEvent{finished->Id});
    }
}

} // namespace ember::quests
