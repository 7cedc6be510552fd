/*
 * Registers the classes that make up the tutorials' windows so that content can refer to them. The
 * single function passes three groups to `RegisterTypes`: the shared bases and general steps, then
 * the windows, then the steps that belong to one window. A class is known here only by being
 * listed, so a new window or step has to be added to its group by hand.
 */
#include "tutorial/TutorialTypes.h"

#include "base/TypeOf.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Template.h"
#include "tutorial/scripts/BattleTutorial.h"
#include "tutorial/scripts/CitySteps.h"
#include "tutorial/scripts/MapTutorials.h"
#include "tutorial/scripts/ObstacleTutorials.h"
#include "tutorial/ui/TutorUIBase.h"
#include "tutorial/ui/TutorialCheatUI.h"
#include "tutorial/ui/TutorialSteps.h"

namespace ember::tutorial {

void RegisterTutorialTypes() {
    // The bases stand here because the classes below name them in their `DESCRIBE`. The templates
    // `MaskedStep`, `PointerStep` and `TapAnyPlace` are not listed: a step made from one describes
    // the plain class beneath it, as `Tutorial8BattleStep1` names `TutorStepMaskedBase`.
    RegisterTypes<TutorUIBase, StepBase, TutorialStepText, TutorStepMaskedBase, TutorialStepMaskedPointerBase,
                  TutorialArrow, TapAnyPlaceUI, TapAnyPlaceTextStep, TutorialCheatUI>();
    RegisterTypes<Tutorial02UpgradeTrainUI, Tutorial1BuildUI, Tutorial2AssignWorkerUI, Tutorial3BuildAgainUI,
                  Tutorial32AssignWorkerAgainUI, Tutorial52QuestGoUI, Tutorial5QuestUI, Tutorial53AssignWorkerKitchenUI,
                  Tutorial9FinishCityUI, TutorialNightTimeUI, TutorialMealTimeUI, Tutorial01CollectIronUI,
                  Tutorial4CollectUI, Tutorial6EnergyUI, Tutorial8BattleUI, Tutorial7BlockerUI,
                  TutorialRepairFunicularUI, Tutorial72BlockerBuildUI>();
    // Listed apart from their windows, since a step is a class of its own that a window's content
    // refers to.
    RegisterTypes<Tutorial02UpgradeTrainStep1, Tutorial02UpgradeTrainStep2, Tutorial1BuildTutStep1, Tutorial1BuildStep2,
                  Tutorial1BuildStep3, Tutorial2AssignWorkerStep1, Tutorial2AssignWorkerStep2, Tutorial3BuildAgainStep1,
                  Tutorial3BuildAgainStep2, Tutorial32AssignWorkerAgainStep1, Tutorial32AssignWorkerAgainStep2,
                  Tutorial53AssignWorkerKitchenStep1, Tutorial53AssignWorkerKitchenStep2, Tutorial52QuestGoStep1,
                  Tutorial52QuestGoStep2, Tutorial52QuestGoStep3, Tutorial5QuestStep1, Tutorial5QuestStep2,
                  Tutorial5QuestStep3, Tutorial9FinishCityStep1, Tutorial9FinishCityStep2, TutorialNightTimeStep1,
                  TutorialNightTimeStep2, TutorialMealTimeStep1, Tutorial01CollectIronStep1, Tutorial4CollectStep1,
                  Tutorial6EnergyStep1, Tutorial8BattleStep1, Tutorial8BattleStep2, Tutorial7BlockerStep1,
                  TutorialRepairFunicularStep1, Tutorial72BlockerBuildUIStep0, Tutorial72BlockerBuildUIStep1,
                  Tutorial72BlockerBuildUIStep2>();
}

} // namespace ember::tutorial
