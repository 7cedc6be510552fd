#include "tutorial/scripts/CitySteps.h"

#include "ui/widgets/ToggleComponent.h"

namespace ember::tutorial {

void TapAnyPlaceLink::Wire(const Handle<ui::UniversalButton>& button, const Handle<TutorUIBase>& window) {
    _tutorUi = window.As<TapAnyPlaceUI>();
    if (button)
        button->SetCallback([this] { OnTap(); });
}

void TapAnyPlaceLink::Unwire(const Handle<ui::UniversalButton>& button) {
    _tutorUi = {};
    if (button)
        button->SetCallback({});
}

void TapAnyPlaceLink::OnTap() {
    if (const Handle<TapAnyPlaceUI> window = _tutorUi)
        window->TapAnyPlace();
}

Task<> TapAnyPlaceTextStep::Enable(Handle<TutorUIBase> window) {
    _tutorUi.Wire(_tapAnyPlaceButton, window);
    co_return;
}

void TapAnyPlaceTextStep::Disable() {
    _tutorUi.Unwire(_tapAnyPlaceButton);
}

Task<> TutorialNightTimeStep2::Enable(Handle<TutorUIBase> window) {
    _tutorUi.Wire(_tapAnyPlaceButton, window);
    const Handle<city::BuildingUI> building = co_await session::GameSession::GetUiManager().GetUi<city::BuildingUI>();
    if (!building || !building->GetOvertimeWorkButton())
        throw InvalidOperationError("no overtime switch to show");
    co_await ShowMask(&building->GetOvertimeWorkButton()->Owner(), window->SortingOrder());
}

void TutorialNightTimeStep2::Disable() {
    TutorStepMaskedBase::Disable();
    _tutorUi.Unwire(_tapAnyPlaceButton);
}

Task<> TutorialMealTimeStep1::Enable(Handle<TutorUIBase> window) {
    _tutorUi.Wire(_tapAnyPlaceButton, window);
    const Handle<city::CityMainUI> main = session::GameSession::GetUiManager().TryGetUi<city::CityMainUI>();
    if (!main || !main->DaytimeBtn())
        co_return;
    const Handle<SceneObject> clock = &main->DaytimeBtn()->Owner();
    ShowPointer(clock).Forget();
    co_await ShowMask(clock, window->SortingOrder());
}

void TutorialMealTimeStep1::Disable() {
    TutorialStepMaskedPointerBase::Disable();
    _tutorUi.Unwire(_tapAnyPlaceButton);
}

} // namespace ember::tutorial
