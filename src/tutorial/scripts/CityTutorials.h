#pragma once

#include "advisor/AdvisorManager.h"
#include "quests/QuestEvents.h"
#include "tutorial/TutorialBase.h"
#include "ui/UiEvents.h"

// The tutorials of the first city that need only the city and its quests: the train, the first buildings and their
// workers, the quest book and the kitchen, the end of the city, and two hints about the day's routine.
namespace ember::tutorial {

#define EMBER_TUTORIAL(Class, Id)                                                                                      \
    class Class : public TutorialBase {                                                                                \
    public:                                                                                                            \
        static constexpr std::string_view Id_ = Id;                                                                    \
        std::string_view ID() const override {                                                                         \
            return Id_;                                                                                                \
        }                                                                                                              \
                                                                                                                       \
    protected:                                                                                                         \
        std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;                                           \
    };

EMBER_TUTORIAL(Tutorial02UpgradeTrain, "02UpgradeTrain")
EMBER_TUTORIAL(Tutorial2AssignWorker, "3AssignWorker")
EMBER_TUTORIAL(Tutorial3BuildAgain, "3BuildAgain")
EMBER_TUTORIAL(Tutorial32AssignWorkerAgain, "32AssignWorker")
EMBER_TUTORIAL(Tutorial53AssignWorkerKitchen, "53AssignWorkerKitchen")

#undef EMBER_TUTORIAL

// Also tries to start whenever a quest is activated.
class Tutorial1Build final : public TutorialStartedBy<quests::QuestActivatedEvent> {
public:
    std::string_view ID() const override { return "1Build"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

class Tutorial52QuestGo final : public TutorialStartedBy<quests::QuestActivatedEvent> {
public:
    std::string_view ID() const override { return "52QuestGo"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

// Waits for a done quest while no window is open, so also for the last window to close.
class Tutorial5Quest final : public TutorialStartedBy<quests::QuestCompletedEvent, ui::UIClosedEvent> {
public:
    std::string_view ID() const override { return "5Quest"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

class Tutorial9FinishCity final : public TutorialStartedBy<quests::QuestFinishedEvent, ui::UIShowEvent> {
public:
    std::string_view ID() const override { return "9FinishCity"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

// Started only when the advisor has framed a building's production, at night or at a meal.
class TutorialNightTime final : public TutorialStartedBy<advisor::BuildingProductionHighlightedEvent> {
public:
    std::string_view ID() const override { return "NightTime"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
    bool TryStartOnGameEnter() const override { return false; }
    bool TryStartOnTutorialComplete() const override { return false; }
};

class TutorialMealTime final : public TutorialStartedBy<advisor::BuildingProductionHighlightedEvent> {
public:
    std::string_view ID() const override { return "MealTime"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
    bool TryStartOnGameEnter() const override { return false; }
    bool TryStartOnTutorialComplete() const override { return false; }
};

} // namespace ember::tutorial
