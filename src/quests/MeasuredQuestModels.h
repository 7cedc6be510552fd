#pragma once

#include "city/viewmodels/SimulationEvents.h"
#include "quests/QuestModelBase.h"
#include "quests/QuestTasks.h"
#include "tutorial/TutorState.h"

// The models that store nothing: each reads a live value of the city whenever it is asked, and its event only says
// when to look again. Most then tell the book's rows that the progress has changed.
namespace ember::quests {

// A model of a live value against the task's count or level, shown as "value/goal": a whole number, or a big one for
// a resource. It looks again at each event about its task's building, hero or resource, and at every event of a
// kind whose task names none. The value and what each kind's name shows are chosen by the task in the source.
template <class TTask, class TEvent, class TValue = int64_t>
class MeasuredQuestModel final : public QuestModelOf<TTask>,
                                 public ISubscriber<TEvent>,
                                 public IQuestDoubleValueProgress {
public:
    using QuestModelOf<TTask>::QuestModelOf;

    void CheckComplete() override;
    float Progress() const override;
    std::string First() const override;
    std::string Second() const override;
    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;
    SpriteTask LoadIconSprite(CancellationToken token) const override;

private:
    TValue Value() const;
    TValue Goal() const;
    // Checks, then tells the rows.
    void OnEvent(const TEvent& event) override;
};

using QuestModelAssignWorker = MeasuredQuestModel<QuestTaskAssignWorker, city::AssignWorkerEvent>;
using QuestModelCitizensCap = MeasuredQuestModel<QuestTaskCitizensCap, city::AddCitizenEvent>;
using QuestModelBuildingLevelUp = MeasuredQuestModel<QuestTaskBuildingLevelUp, city::BuildingLevelUpEvent>;
using QuestModelBuildingUpgrade = MeasuredQuestModel<QuestTaskBuildingUpgrade, city::BuildingUpgradeEvent>;
// With no heroes, the highest level is 0.
using QuestModelHeroAnyLevelUp = MeasuredQuestModel<QuestTaskHeroAnyLevelUp, city::HeroLevelUpEvent>;
using QuestModelHeroIdLevelUp = MeasuredQuestModel<QuestTaskHeroIdLevelUp, city::HeroLevelUpEvent>;
// Stock or total received.
using QuestModelResourceCap = MeasuredQuestModel<QuestTaskResourceCap, city::CollectResourceEvent, BigDouble>;
using QuestModelResourceTotal = MeasuredQuestModel<QuestTaskResourceTotal, city::CollectResourceEvent, BigDouble>;

// Built means level 1 or more.
class QuestModelBuildingConstruct final : public QuestModelOf<QuestTaskBuildingConstruct>,
                                          public ISubscriber<city::BuildingConstructEvent> {
public:
    using QuestModelOf::QuestModelOf;

    void CheckComplete() override;
    float Progress() const override;
    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;
    SpriteTask LoadIconSprite(CancellationToken token) const override;

private:
    int Level() const;
    void OnEvent(const city::BuildingConstructEvent& event) override;
};

class QuestModelCompleteTutorial final : public QuestModelOf<QuestTaskCompleteTutorial>,
                                         public ISubscriber<tutorial::TutorialCompleteEvent> {
public:
    using QuestModelOf::QuestModelOf;

    void CheckComplete() override;
    float Progress() const override { return IsComplete() ? 1.f : 0.f; }
    QuestNameArgs GetNameArgs() const override { return {{"Id", std::string()}}; }
    advisor::AdvisorSequence GetAdvisorActions() const override;
    SpriteTask LoadIconSprite(CancellationToken) const override { return FromResult<Sprite*>(nullptr); }

private:
    bool IsComplete() const;
    void OnEvent(const tutorial::TutorialCompleteEvent& event) override;
};

} // namespace ember::quests
