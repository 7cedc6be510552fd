#pragma once

#include "quests/QuestActionBase.h"
#include "session/commands/BaseCommand.h"

#include <memory>
#include <string>
#include <vector>

// The only way that a city's quest progress changes. Each command publishes the quest's state event while it runs,
// which the quest book only queues.
namespace ember::quests {

struct QuestsState;

namespace QuestRequirementChecks {

PreconditionResult QuestExistsInCity(std::string_view cityId, std::string_view questId);
PreconditionResult IsHiddenQuest(std::string_view cityId, std::string_view questId);
PreconditionResult IsNotHiddenQuest(std::string_view cityId, std::string_view questId);
PreconditionResult QuestIsNotActivated(std::string_view cityId, const std::string& questId);
PreconditionResult QuestIsActivated(std::string_view cityId, const std::string& questId);
PreconditionResult QuestIsNotCompleted(std::string_view cityId, const std::string& questId);
PreconditionResult QuestIsCompleted(std::string_view cityId, const std::string& questId);
PreconditionResult QuestIsNotFinished(std::string_view cityId, const std::string& questId);
PreconditionResult QuestSlotIsFree(std::string_view cityId, int slotId);
PreconditionResult QuestSlotIsBusy(std::string_view cityId, int slotId);
PreconditionResult QuestAnyDeferredActionExists(std::string_view cityId);
PreconditionResult QuestDeferredActionExistsInCity(std::string_view cityId, std::string_view token);
PreconditionResult IsValidQuestProgressReward(std::string_view cityId, int index);
PreconditionResult IsQuestProgressRewardNotTaken(std::string_view cityId, int index);

} // namespace QuestRequirementChecks

// The steps that several commands share.
namespace QuestCommandsHelper {

void ActivateQuest(session::PlayerProgress& progress, const std::string& cityId, const std::string& questId);
void CompleteQuest(session::PlayerProgress& progress, const std::string& cityId, const std::string& questId);
// Pays the reward and forgets what the quest counted.
void FinishQuest(session::PlayerProgress& progress, const std::string& cityId, const std::string& questId);
void DeferQuestActions(session::PlayerProgress& progress, const std::string& cityId, const std::string& questId,
                       QuestActionBase::Triggers trigger);

} // namespace QuestCommandsHelper

// The steps of one quest's life, each a command of its own with its own checks.
enum class QuestStep {
    ActivateHidden,
    // A hidden quest has no reward to claim, so it is finished at once.
    CompleteHidden,
    Complete,
    // Claims a completed quest's reward.
    Finish,
};

template <QuestStep Step>
class QuestStepCommand final : public session::BaseCommand {
public:
    QuestStepCommand(std::string cityId, std::string questId)
        : _cityId(std::move(cityId)), _questId(std::move(questId)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    std::string _questId;
};

using ActivateHiddenQuestCommand = QuestStepCommand<QuestStep::ActivateHidden>;
using CompleteHiddenQuestCommand = QuestStepCommand<QuestStep::CompleteHidden>;
using CompleteQuestCommand = QuestStepCommand<QuestStep::Complete>;
using FinishQuestCommand = QuestStepCommand<QuestStep::Finish>;

// Also activates a quest that has no stage yet.
class AssignQuestToSlotCommand final : public session::BaseCommand {
public:
    AssignQuestToSlotCommand(std::string cityId, std::string questId, int slotId)
        : _cityId(std::move(cityId)), _questId(std::move(questId)), _slotId(slotId) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    std::string _questId;
    int _slotId;
};

class CleanupQuestSlotsCommand final : public session::BaseCommand {
public:
    CleanupQuestSlotsCommand(std::string cityId, std::vector<int> slotIds)
        : _cityId(std::move(cityId)), _slotIds(std::move(slotIds)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    std::vector<int> _slotIds;
};

// Forgets slots, stages and data, for a new city. The taken milestones and the deferred records stay.
class ClearAllQuestsCommand final : public session::BaseCommand {
public:
    explicit ClearAllQuestsCommand(std::string cityId) : _cityId(std::move(cityId)) {}

private:
    void ExecuteInternal() override;

    std::string _cityId;
};

// Stores a quest's new count. The incrementer carries the new value, not a difference.
class QuestIncrementCommand final : public session::BaseCommand {
public:
    class IIncrementer {
    public:
        virtual ~IIncrementer() = default;
        virtual void Apply(const std::string& questId, QuestsState& setter) const = 0;
    };

    QuestIncrementCommand(std::string cityId, std::string questId, const IIncrementer& incrementer)
        : _cityId(std::move(cityId)), _questId(std::move(questId)), _incrementer(incrementer) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    std::string _questId;
    const IIncrementer& _incrementer;
};

// Stores a quest's goal. Tells nobody.
class QuestSetGoalCommand final : public session::BaseCommand {
public:
    class ISetter {
    public:
        virtual ~ISetter() = default;
        virtual void Set(const std::string& questId, QuestsState& setter) const = 0;
    };

    QuestSetGoalCommand(std::string cityId, std::string questId, const ISetter& setter)
        : _cityId(std::move(cityId)), _questId(std::move(questId)), _setter(setter) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    std::string _questId;
    const ISetter& _setter;
};

// Opens a milestone's chest of the quest book.
class TakeQuestProgressRewardCommand final : public session::BaseCommand {
public:
    TakeQuestProgressRewardCommand(std::string cityId, int index) : _cityId(std::move(cityId)), _index(index) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    int _index;
};

// Runs and drops the saved records of one token, the latest first.
class ApplyDeferredQuestActionCommand final : public session::BaseCommand {
public:
    ApplyDeferredQuestActionCommand(std::string cityId, std::string token)
        : _cityId(std::move(cityId)), _token(std::move(token)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    std::string _token;
};

class ApplyAllDeferredQuestActionsCommand final : public session::BaseCommand {
public:
    explicit ApplyAllDeferredQuestActionsCommand(std::string cityId) : _cityId(std::move(cityId)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
};

} // namespace ember::quests
