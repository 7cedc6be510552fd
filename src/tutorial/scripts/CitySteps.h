#pragma once

#include "base/Event.h"
#include "city/screens/building/BuildingUI.h"
#include "city/screens/building/ConstructionUI.h"
#include "city/screens/main/CityMainUI.h"
#include "quests/screens/QuestBookUI.h"
#include "session/GameSession.h"
#include "tutorial/ui/TutorUIBase.h"
#include "tutorial/ui/TutorialSteps.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

// The panels of the city's tutorials. Each masked one waits for the screen that owns its target, then lifts the target
// above the veil.
namespace ember::tutorial {

namespace detail {

template <class Screen, auto Target>
Task<Handle<SceneObject>> TargetOf() {
    const Handle<Screen> screen = co_await session::GameSession::GetUiManager().GetUi<Screen>();
    if (!screen)
        throw InvalidOperationError("{} is not open", TypeName<Screen>);
    const auto& button = std::invoke(Target, *screen);
    if (!button)
        throw InvalidOperationError("{} has no target", TypeName<Screen>);
    co_return Handle<SceneObject>(&button->Owner());
}

} // namespace detail

// Masks one control of a screen.
template <class Screen, auto Target>
class MaskedStep : public TutorStepMaskedBase {
public:
    Task<> Enable(Handle<TutorUIBase> root) override {
        const Handle<SceneObject> target = co_await detail::TargetOf<Screen, Target>();
        co_await ShowMask(target, root->SortingOrder());
    }
};

// Masks one control of a screen and points at it, after `Delay` milliseconds.
template <class Screen, auto Target, int Delay>
class PointerStep : public TutorialStepMaskedPointerBase {
public:
    Task<> Enable(Handle<TutorUIBase> root) override {
        const Handle<SceneObject> target = co_await detail::TargetOf<Screen, Target>();
        ShowPointer(target, static_cast<float>(Delay) / 1000).Forget();
        co_await ShowMask(target, root->SortingOrder());
    }
};

// A window whose panels say "tap anywhere to go on".
class TapAnyPlaceUI : public TutorUIBase {
public:
    Event<> TapAnyPlace;

private:
    DESCRIBE(TapAnyPlaceUI, TutorUIBase);
};

class Tutorial1BuildUI final : public TapAnyPlaceUI {
    DESCRIBE(Tutorial1BuildUI, TapAnyPlaceUI);
};
class TutorialNightTimeUI final : public TapAnyPlaceUI {
    DESCRIBE(TutorialNightTimeUI, TapAnyPlaceUI);
};
class TutorialMealTimeUI final : public TapAnyPlaceUI {
    DESCRIBE(TutorialMealTimeUI, TapAnyPlaceUI);
};

// A panel's button that covers the screen and tells its window of a tap.
class TapAnyPlaceLink {
public:
    void Wire(const Handle<ui::UniversalButton>& button, const Handle<TutorUIBase>& window);
    void Unwire(const Handle<ui::UniversalButton>& button);

private:
    void OnTap();

    Handle<TapAnyPlaceUI> _tutorUi;
};

// A step of `Base` with a button over the whole screen whose tap goes on. The step that derives lists
// `_tapAnyPlaceButton` among its described fields and wires it as it is enabled.
template <class Base>
class TapAnyPlace : public Base {
public:
    void Disable() override {
        Base::Disable();
        _tutorUi.Unwire(_tapAnyPlaceButton);
    }

protected:
    void WireTapAnyPlace(const Handle<TutorUIBase>& window) { _tutorUi.Wire(_tapAnyPlaceButton, window); }

    Handle<ui::UniversalButton> _tapAnyPlaceButton;

private:
    TapAnyPlaceLink _tutorUi;
};

// Words, and a button over the whole screen whose tap goes on.
class TapAnyPlaceTextStep : public TapAnyPlace<TutorialStepText> {
public:
    Task<> Enable(Handle<TutorUIBase> window) override;

private:
    DESCRIBE(TapAnyPlaceTextStep, TutorialStepText, _tapAnyPlaceButton);
};

namespace detail {
using City = city::CityMainUI;
using Building = city::BuildingUI;
using Construction = city::ConstructionUI;
using Book = quests::QuestBookUI;
} // namespace detail

#define EMBER_MASKED_STEP(Class, Screen, Target)                                                                       \
    class Class final : public MaskedStep<detail::Screen, &detail::Screen::Target> {                                   \
        DESCRIBE(Class, TutorStepMaskedBase);                                                                          \
    };
#define EMBER_POINTER_STEP(Class, Screen, Target, Delay)                                                               \
    class Class final : public PointerStep<detail::Screen, &detail::Screen::Target, Delay> {                           \
        DESCRIBE(Class, TutorialStepMaskedPointerBase);                                                                \
    };
#define EMBER_TEXT_STEP(Class)                                                                                         \
    class Class final : public TutorialStepText {                                                                      \
        DESCRIBE(Class, TutorialStepText);                                                                             \
    };

EMBER_MASKED_STEP(Tutorial02UpgradeTrainStep1, Building, GetMainUpgradeButton)
EMBER_MASKED_STEP(Tutorial02UpgradeTrainStep2, Building, Veil)
EMBER_TEXT_STEP(Tutorial1BuildStep2)
EMBER_MASKED_STEP(Tutorial1BuildStep3, Construction, GetBuildButton)
EMBER_MASKED_STEP(Tutorial2AssignWorkerStep1, Building, GetAssignWorkerButton)
EMBER_MASKED_STEP(Tutorial2AssignWorkerStep2, Building, Veil)
EMBER_TEXT_STEP(Tutorial3BuildAgainStep1)
EMBER_MASKED_STEP(Tutorial3BuildAgainStep2, Construction, GetBuildButton)
EMBER_MASKED_STEP(Tutorial32AssignWorkerAgainStep1, Building, GetAssignWorkerButton)
EMBER_MASKED_STEP(Tutorial32AssignWorkerAgainStep2, Building, Veil)
EMBER_MASKED_STEP(Tutorial53AssignWorkerKitchenStep1, Building, GetAssignWorkerButton)
EMBER_MASKED_STEP(Tutorial53AssignWorkerKitchenStep2, Building, Veil)
EMBER_POINTER_STEP(Tutorial52QuestGoStep1, City, GetQuestButton, 0)
EMBER_POINTER_STEP(Tutorial52QuestGoStep2, Book, GetShowButton, 300)
EMBER_MASKED_STEP(Tutorial52QuestGoStep3, Construction, GetBuildButton)
EMBER_POINTER_STEP(Tutorial5QuestStep1, City, GetQuestButton, 0)
EMBER_POINTER_STEP(Tutorial5QuestStep2, Book, GetTakeRewardButton, 300)
EMBER_POINTER_STEP(Tutorial5QuestStep3, Book, GetShowButton, 400)
EMBER_POINTER_STEP(Tutorial9FinishCityStep1, City, GetQuestButton, 0)
EMBER_POINTER_STEP(Tutorial9FinishCityStep2, Book, GetCompleteCityButton, 400)

#undef EMBER_MASKED_STEP
#undef EMBER_POINTER_STEP
#undef EMBER_TEXT_STEP

// "Tap anywhere" over the city, before the first building.
class Tutorial1BuildTutStep1 final : public TapAnyPlaceTextStep {
    DESCRIBE(Tutorial1BuildTutStep1, TapAnyPlaceTextStep);
};

class TutorialNightTimeStep1 final : public TapAnyPlaceTextStep {
    DESCRIBE(TutorialNightTimeStep1, TapAnyPlaceTextStep);
};

// The overtime switch of the open building's window.
class TutorialNightTimeStep2 final : public TapAnyPlace<TutorStepMaskedBase> {
public:
    Task<> Enable(Handle<TutorUIBase> window) override;

private:
    DESCRIBE(TutorialNightTimeStep2, TutorStepMaskedBase, _tapAnyPlaceButton);
};

// The clock of the main screen.
class TutorialMealTimeStep1 final : public TapAnyPlace<TutorialStepMaskedPointerBase> {
public:
    Task<> Enable(Handle<TutorUIBase> window) override;

private:
    DESCRIBE(TutorialMealTimeStep1, TutorialStepMaskedPointerBase, _tapAnyPlaceButton);
};

} // namespace ember::tutorial
