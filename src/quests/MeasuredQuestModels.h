#pragma once

#include "city/viewmodels/SimulationEvents.h"
#include "quests/QuestModelBase.h"
#include "quests/QuestTasks.h"
#include "tutorial/TutorState.h"

// The models that store nothing: each reads a live value of the city whenever it is asked, and its event only says
// when to look again. Most then tell the book's rows that the progress has changed.
namespace ember::quests {

// A model whose value and goal are whole numbers, shown as "value/goal".
template <class TTask>
class MeasuredQuestModel : public QuestModelOf<TTask>, public IQuestDoubleValueProgress {
public:
    using QuestModelOf<TTask>::QuestModelOf;

    void CheckComplete() override {
        if (this->Stage() == QuestStage::Activated && Value() >= Goal())
            this->ExecuteComplete();
    }
    float Progress() const override { return this->Ratio(static_cast<double>(Value()), Goal()); }
    std::string First() const override { return fmt::format("{}", Value()); }
    std::string Second() const override { return fmt::format("{}", Goal()); }

protected:
    virtual int64_t Value() const = 0;
    virtual int64_t Goal() const = 0;
    // Checks, then tells the rows.
    void Look();
};

class QuestModelAssignWorker final : public MeasuredQuestModel<QuestTaskAssignWorker>,
                                     public ISubscriber<city::AssignWorkerEvent> {
public:
    using MeasuredQuestModel::MeasuredQuestModel;

    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;
    SpriteTask LoadIconSprite(CancellationToken token) const override;

private:
    int64_t Value() const override;
    int64_t Goal() const override { return Task().Count(); }
    void OnEvent(const city::AssignWorkerEvent& event) override;
};

class QuestModelCitizensCap final : public MeasuredQuestModel<QuestTaskCitizensCap>,
                                    public ISubscriber<city::AddCitizenEvent> {
public:
    using MeasuredQuestModel::MeasuredQuestModel;

    QuestNameArgs GetNameArgs() const override;

private:
    int64_t Value() const override;
    int64_t Goal() const override { return Task().Count(); }
    void OnEvent(const city::AddCitizenEvent&) override { Look(); }
};

class QuestModelBuildingLevelUp final : public MeasuredQuestModel<QuestTaskBuildingLevelUp>,
                                        public ISubscriber<city::BuildingLevelUpEvent> {
public:
    using MeasuredQuestModel::MeasuredQuestModel;

    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;
    SpriteTask LoadIconSprite(CancellationToken token) const override;

private:
    int64_t Value() const override;
    int64_t Goal() const override { return Task().Level(); }
    void OnEvent(const city::BuildingLevelUpEvent& event) override;
};

class QuestModelBuildingUpgrade final : public MeasuredQuestModel<QuestTaskBuildingUpgrade>,
                                        public ISubscriber<city::BuildingUpgradeEvent> {
public:
    using MeasuredQuestModel::MeasuredQuestModel;

    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;
    SpriteTask LoadIconSprite(CancellationToken token) const override;

private:
    int64_t Value() const override;
    int64_t Goal() const override { return Task().Level(); }
    void OnEvent(const city::BuildingUpgradeEvent& event) override;
};

// With no heroes, the highest level is 0.
class QuestModelHeroAnyLevelUp final : public MeasuredQuestModel<QuestTaskHeroAnyLevelUp>,
                                       public ISubscriber<city::HeroLevelUpEvent> {
public:
    using MeasuredQuestModel::MeasuredQuestModel;

    QuestNameArgs GetNameArgs() const override;

private:
    int64_t Value() const override;
    int64_t Goal() const override { return Task().Level(); }
    void OnEvent(const city::HeroLevelUpEvent&) override { Look(); }
};

class QuestModelHeroIdLevelUp final : public MeasuredQuestModel<QuestTaskHeroIdLevelUp>,
                                      public ISubscriber<city::HeroLevelUpEvent> {
public:
    using MeasuredQuestModel::MeasuredQuestModel;

    QuestNameArgs GetNameArgs() const override;
    SpriteTask LoadIconSprite(CancellationToken token) const override;

private:
    int64_t Value() const override;
    int64_t Goal() const override { return Task().Level(); }
    void OnEvent(const city::HeroLevelUpEvent& event) override;
};

// Stock or total received, in big numbers.
template <class TTask>
class MeasuredResourceQuestModel : public QuestModelOf<TTask>,
                                   public ISubscriber<city::CollectResourceEvent>,
                                   public IQuestDoubleValueProgress {
public:
    using QuestModelOf<TTask>::QuestModelOf;

    void CheckComplete() override;
    float Progress() const override;
    std::string First() const override { return Value().ToString(); }
    std::string Second() const override { return this->Task().Count().ToString(); }
    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override {
        return QuestHints::FindResource(this->Context().CityId, this->Task().Id());
    }
    SpriteTask LoadIconSprite(CancellationToken token) const override;

private:
    BigDouble Value() const;
    void OnEvent(const city::CollectResourceEvent& event) override;
};

using QuestModelResourceCap = MeasuredResourceQuestModel<QuestTaskResourceCap>;
using QuestModelResourceTotal = MeasuredResourceQuestModel<QuestTaskResourceTotal>;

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
