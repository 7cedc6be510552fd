#pragma once

#include "city/viewmodels/SimulationEvents.h"
#include "quests/QuestCommands.h"
#include "quests/QuestModelBase.h"
#include "quests/QuestTasks.h"

// The models that keep a count of their own in the quest's data, under "Count": each matching event adds to it while
// the quest is active and in a slot. What happens at other times is never seen.
namespace ember::quests {

// Stores a new count, not a difference.
template <class T>
class QuestDataWriter final : public QuestIncrementCommand::IIncrementer, public QuestSetGoalCommand::ISetter {
public:
    QuestDataWriter(std::string dataId, T value) : _dataId(std::move(dataId)), _value(std::move(value)) {}

    void Apply(const std::string& questId, QuestsState& setter) const override { Set(questId, setter); }
    void Set(const std::string& questId, QuestsState& setter) const override {
        setter.SetData(questId, _dataId, _value);
    }

private:
    std::string _dataId;
    T _value;
};

class QuestModelCitizenEat final : public QuestModelOf<QuestTaskCitizenEat>,
                                   public ISubscriber<city::CitizenEatEvent>,
                                   public IQuestDoubleValueProgress {
public:
    static constexpr char CountDataId[] = "Count";

    using Incrementer = QuestDataWriter<int64_t>;
    using QuestModelOf::QuestModelOf;

    void CheckComplete() override;
    float Progress() const override;
    std::string First() const override;
    std::string Second() const override;
    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;

private:
    void OnEvent(const city::CitizenEatEvent& event) override;
};

class QuestModelSunrise final : public QuestModelOf<QuestTaskSunrise>,
                                public ISubscriber<city::CitizenSunriseEvent>,
                                public IQuestDoubleValueProgress {
public:
    static constexpr char CountDataId[] = "Count";

    using Incrementer = QuestDataWriter<int64_t>;
    using QuestModelOf::QuestModelOf;

    void CheckComplete() override;
    float Progress() const override;
    std::string First() const override;
    std::string Second() const override;
    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;

private:
    void OnEvent(const city::CitizenSunriseEvent& event) override;
};

class QuestModelCollectResource final : public QuestModelOf<QuestTaskCollectResource>,
                                        public ISubscriber<city::CollectResourceEvent>,
                                        public IQuestDoubleValueProgress {
public:
    static constexpr char CountId[] = "Count";

    using Incrementer = QuestDataWriter<BigDouble>;
    using QuestModelOf::QuestModelOf;

    void CheckComplete() override;
    float Progress() const override;
    std::string First() const override;
    std::string Second() const override;
    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;
    SpriteTask LoadIconSprite(CancellationToken token) const override;

private:
    void OnEvent(const city::CollectResourceEvent& event) override;
};

// Its goal is what the city makes of the resource in the task's seconds, at the rate of the first slot assignment
// that finds the resource being made. Without a goal it cannot complete.
class QuestModelCollectResourceTimed final : public QuestModelOf<QuestTaskCollectResourceTimed>,
                                             public ISubscriber<city::CollectResourceEvent>,
                                             public IQuestDoubleValueProgress {
public:
    static constexpr char CountDataId[] = "Count";
    static constexpr char GoalDataId[] = "Goal";

    using Incrementer = QuestDataWriter<BigDouble>;
    using GoalSetter = QuestDataWriter<BigDouble>;
    using QuestModelOf::QuestModelOf;

    void OnSlotAssigned() override;
    void CheckComplete() override;
    float Progress() const override;
    std::string First() const override;
    std::string Second() const override;
    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;
    SpriteTask LoadIconSprite(CancellationToken token) const override;

private:
    void OnEvent(const city::CollectResourceEvent& event) override;
};

// Value over goal in big numbers, with the goal narrowed to single precision first: one beyond its range gives 0.
float BigRatio(const BigDouble& value, const BigDouble& goal, bool completed);

} // namespace ember::quests
