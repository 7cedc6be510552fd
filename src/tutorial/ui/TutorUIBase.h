#pragma once

#include "tutorial/TutorialUIModel.h"

#include <vector>

namespace ember::tutorial {

class StepBase;

// A tutorial's window: it lies over every other screen and holds the steps of one script, shown one at a time by
// index. Its steps are inactive until shown. Closing all windows spares it; its script closes it.
class TutorUIBase : public ui::UiBase {
public:
    ui::ScreenRole Role() const override { return ui::ScreenRole::Tutorial; }

    // Its tutorial's id, or empty when it was opened without one.
    const std::string& ID() const;
    // The order in which its canvas is drawn; a lifted target is drawn right above it.
    int SortingOrder() const;

    // Starts the step's `Enable` without waiting for it, and says which step began.
    void ShowStep(size_t index);
    void HideStep(size_t index);

    const std::vector<Handle<StepBase>>& Steps() const { return _steps; }

protected:
    Task<> InitializeInternal() override;
    void OnDoDestroy() override;

private:
    std::vector<Handle<StepBase>> _steps;
    DESCRIBE(TutorUIBase, UiBase, _steps);
};

// The windows of the tutorials, one class each so that each has its own template. They have no members.
#define EMBER_TUTORIAL_WINDOW(Name)                                                                                    \
    class Name final : public TutorUIBase {                                                                            \
        DESCRIBE(Name, TutorUIBase);                                                                                   \
    };

EMBER_TUTORIAL_WINDOW(Tutorial02UpgradeTrainUI)
EMBER_TUTORIAL_WINDOW(Tutorial2AssignWorkerUI)
EMBER_TUTORIAL_WINDOW(Tutorial3BuildAgainUI)
EMBER_TUTORIAL_WINDOW(Tutorial32AssignWorkerAgainUI)
EMBER_TUTORIAL_WINDOW(Tutorial52QuestGoUI)
EMBER_TUTORIAL_WINDOW(Tutorial5QuestUI)
EMBER_TUTORIAL_WINDOW(Tutorial53AssignWorkerKitchenUI)
EMBER_TUTORIAL_WINDOW(Tutorial9FinishCityUI)
EMBER_TUTORIAL_WINDOW(Tutorial01CollectIronUI)
EMBER_TUTORIAL_WINDOW(Tutorial4CollectUI)

#undef EMBER_TUTORIAL_WINDOW

} // namespace ember::tutorial
