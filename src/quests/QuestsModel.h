#pragma once

#include "base/OrderedMap.h"
#include "foundation/GlobalEventManager.h"
#include "localization/LocaleData.h"
#include "quests/QuestActionBase.h"
#include "quests/QuestEvents.h"
#include "quests/QuestModelBase.h"

#include <functional>
#include <variant>

namespace ember::quests {

class QuestHiddenChainConfig;

// The quest book of one loaded city. It owns a model for each unfinished quest of the board, keeps the four slots
// filled from the main and side lists, advances the hidden chains, and on its next update turns what the quest
// commands did into actions, news for the screens and the city's notifications. `CityCore` makes, steps and disposes
// it; it changes the save only through the quest commands.
//
// Slot 0 takes a main quest while slot 1 holds a side one, so two main quests can run at once.
class QuestsModel final
    : public ISubscriber<QuestStateActivateEvent, QuestStateCompleteEvent, QuestStateFinishEvent, AllQuestClearEvent> {
public:
    static constexpr int ExtraMainSlotId = 0;
    static constexpr int MainSlotId = 1;
    static constexpr int SideSlot1Id = 2;
    static constexpr int SideSlot2Id = 3;

    explicit QuestsModel(const QuestObserveContext& context);
    ~QuestsModel() override;

    void Initialize();
    void Update(float deltaTime);
    void Dispose();

    const QuestBoardConfig& Board() const { return _questBoardConfig; }
    const QuestObserveContext& ObserveContext() const { return _questObserveContext; }
    const std::string& CityId() const { return _cityId; }
    // By ascending slot id.
    const std::vector<IQuestModel*>& SlotModels() const { return _slotModels; }
    int TotalQuestCount() const { return _totalQuestCount; }
    int ActiveCompletedQuestCount() const;
    int ActivatedIncompleteQuestCount() const;
    int FinishedQuestCount() const;
    bool IsAllQuestsFinished() const { return FinishedQuestCount() == _totalQuestCount; }
    bool IsAllRewardsTaken() const;
    // Of all models, not only the slots', in the board's order.
    std::vector<IQuestModel*> GetModels(const std::function<bool(const IQuestModel&)>& predicate) const;
    // Null for a quest without a model.
    IQuestModel* FindModel(const std::string& questId) const;
    // Empty for a quest without a model.
    advisor::AdvisorSequence GetQuestAdvisorActions(const std::string& questId) const;
    // Empty for a quest without a model.
    localization::LocaleData GetQuestLocalizedName(const std::string& questId) const;
    // For a cutscene step that names the token.
    void ApplyDeferredAction(const std::string& token);

private:
    using PendingEvent = std::variant<QuestStateActivateEvent, QuestStateCompleteEvent, QuestStateFinishEvent>;

    void OnEvent(const QuestStateActivateEvent& event) override { _pendingQuestEvents.emplace_back(event); }
    void OnEvent(const QuestStateCompleteEvent& event) override { _pendingQuestEvents.emplace_back(event); }
    void OnEvent(const QuestStateFinishEvent& event) override { _pendingQuestEvents.emplace_back(event); }
    void OnEvent(const AllQuestClearEvent&) override { Initialize(); }

    void CreateModels();
    void UpdateQuestSlots();
    void CleanUpSlots();
    void FillSlots();
    void ApplySlotDifferences();
    void UpdateAllHiddenQuestChains();
    void UpdateHiddenQuestChain(const QuestHiddenChainConfig& chain);
    const QuestConfig* GetNextQuestAsStrictChain(const std::vector<QuestConfig>& quests) const;
    const QuestConfig* GetNextQuestAsSoftChain(const std::vector<QuestConfig>& quests) const;
    bool IsInSlot(const std::string& questId) const;
    void Assign(const QuestConfig& quest, int slotId);
    // An action that fails is logged, and the others still run.
    void ExecuteQuestActions(const std::string& questId, QuestActionBase::Triggers trigger);
    void ApplyPendingEvents();
    void ProcessQuestEvent(const PendingEvent& event);
    QuestModelBase* Model(const std::string& questId) const;
    const QuestsState& State() const { return _questObserveContext.GetQuestsState(); }

    const QuestBoardConfig& _questBoardConfig;
    const QuestObserveContext& _questObserveContext;
    std::string _cityId;
    OrderedMap<std::string, std::unique_ptr<QuestModelBase>> _models;
    std::vector<IQuestModel*> _slotModels;
    // Those of the slots' models that look every frame, found when the slots change rather than on every frame.
    std::vector<IUpdatableQuest*> _updatableSlotModels;
    std::vector<PendingEvent> _pendingQuestEvents;
    std::vector<PendingEvent> _processedQuestEvents;
    OrderedSet<std::string> _previousSlotQuestIds;
    OrderedMap<const QuestHiddenChainConfig*, QuestModelBase*> _hiddenQuestSlots;
    int _totalQuestCount;
    bool _disposed = false;
    // The city builds its book before it lays out its land: slot actions met while the book is built wait for its
    // first update, when all of the city runs.
    bool _building = false;
    std::vector<std::pair<std::string, QuestActionBase::Triggers>> _actionsAfterBuild;
};

} // namespace ember::quests
