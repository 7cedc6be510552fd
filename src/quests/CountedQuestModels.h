#pragma once

#include "base/Numeric.h"
#include "city/viewmodels/SimulationEvents.h"
#include "quests/QuestCommands.h"
#include "quests/QuestModelBase.h"
#include "quests/QuestTasks.h"

#include <optional>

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

// A count or a goal as the book shows it.
inline std::string ShownCount(int64_t value) {
    return fmt::format("{}", value);
}
inline std::string ShownCount(const BigDouble& value) {
    return value.ToString();
}

// Value over goal in big numbers, with the goal narrowed to single precision first: one beyond its range gives 0.
float BigRatio(const BigDouble& value, const BigDouble& goal, bool completed);

// A count of whole numbers or of big ones, shown as "count/goal".
template <class TTask, class TEvent, class TValue>
class CountedQuestModel : public QuestModelOf<TTask>, public ISubscriber<TEvent>, public IQuestDoubleValueProgress {
public:
    static constexpr char CountDataId[] = "Count";

    using Incrementer = QuestDataWriter<TValue>;
    using QuestModelOf<TTask>::QuestModelOf;

    void CheckComplete() override {
        if (this->Stage() == QuestStage::Activated && HasGoal() && Count() >= Goal())
            this->ExecuteComplete();
    }
    float Progress() const override {
        if constexpr (std::is_same_v<TValue, BigDouble>)
            return BigRatio(Count(), Goal(), this->Stage() >= QuestStage::Completed);
        else
            return this->Ratio(static_cast<double>(Count()), static_cast<double>(Goal()));
    }
    std::string First() const override { return ShownCount(Count()); }
    std::string Second() const override { return ShownCount(Goal()); }

protected:
    TValue Count() const { return this->template GetData<TValue>(CountDataId); }
    virtual TValue Goal() const = 0;
    // Without a goal the quest cannot complete.
    virtual bool HasGoal() const { return true; }
    // What the event adds to the count; nothing for an event about something else.
    virtual std::optional<TValue> Added(const TEvent& event) const = 0;

private:
    void OnEvent(const TEvent& event) final {
        if (this->Stage() != QuestStage::Activated)
            return;
        const std::optional<TValue> added = Added(event);
        if (!added)
            return;
        // A saved count is outside input, and may stand at the edge of its type.
        TValue count = Count();
        if constexpr (std::is_integral_v<TValue>)
            count = SaturatingAdd(count, *added);
        else
            count += *added;
        const Incrementer incrementer(CountDataId, count);
        QuestIncrementCommand(this->Context().CityId, this->Id(), incrementer).Execute();
        CheckComplete();
    }
};

// What the citizens do, counted against the task's count. The hint looks at the kind of building where they do it.
template <class TTask, class TEvent>
class CitizenCountQuestModel final : public CountedQuestModel<TTask, TEvent, int64_t> {
public:
    using CountedQuestModel<TTask, TEvent, int64_t>::CountedQuestModel;

    QuestNameArgs GetNameArgs() const override { return {{"Count", fmt::format("{}", this->Task().Count())}}; }
    advisor::AdvisorSequence GetAdvisorActions() const override;

private:
    int64_t Goal() const override { return this->Task().Count(); }
    std::optional<int64_t> Added(const TEvent& event) const override;
};

using QuestModelCitizenEat = CitizenCountQuestModel<QuestTaskCitizenEat, city::CitizenEatEvent>;
// Each dawn adds the number of citizens.
using QuestModelSunrise = CitizenCountQuestModel<QuestTaskSunrise, city::CitizenSunriseEvent>;

// The task's resource received.
template <class TTask>
class ResourceCountQuestModel : public CountedQuestModel<TTask, city::CollectResourceEvent, BigDouble> {
public:
    using CountedQuestModel<TTask, city::CollectResourceEvent, BigDouble>::CountedQuestModel;

    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;
    SpriteTask LoadIconSprite(CancellationToken token) const override;

private:
    std::optional<BigDouble> Added(const city::CollectResourceEvent& event) const override;
};

class QuestModelCollectResource final : public ResourceCountQuestModel<QuestTaskCollectResource> {
public:
    // This kind's own name for the key of its count.
    static constexpr const char* CountId = CountDataId;

    using ResourceCountQuestModel::ResourceCountQuestModel;

private:
    BigDouble Goal() const override { return Task().Count(); }
};

// Its goal is what the city makes of the resource in the task's seconds, at the rate of the first slot assignment
// that finds the resource being made. Without a goal it cannot complete.
class QuestModelCollectResourceTimed final : public ResourceCountQuestModel<QuestTaskCollectResourceTimed> {
public:
    static constexpr char GoalDataId[] = "Goal";

    using GoalSetter = QuestDataWriter<BigDouble>;
    using ResourceCountQuestModel::ResourceCountQuestModel;

    void OnSlotAssigned() override;

private:
    BigDouble Goal() const override { return GetData<BigDouble>(GoalDataId); }
    bool HasGoal() const override { return Goal() > BigDouble::Epsilon; }
};

} // namespace ember::quests
