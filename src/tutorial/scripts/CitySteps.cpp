/*
 * Connects a panel's covering button to its window's `TapAnyPlace` event and enables the steps
 * that need more than masking one control.
 */
#include "tutorial/scripts/CitySteps.h"

#include "ui/widgets/ToggleComponent.h"

namespace ember::tutorial {

// The callback holds a bare `this`, so `Unwire` must run before the link goes;
// `TapAnyPlace::Disable` does that.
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
    WireTapAnyPlace(window);
    co_return;
}

Task<> TutorialNightTimeStep2::Enable(Handle<TutorUIBase> window) {
    WireTapAnyPlace(window);
    const Handle<city::BuildingUI> building = co_await session::GameSession::GetUiManager().GetUi<city::BuildingUI>();
    if (!building || !building->GetOvertimeWorkButton())
        throw InvalidOperationError("no overtime switch to show");
    co_await ShowMask(&building->GetOvertimeWorkButton()->Owner(), window->SortingOrder());
}

Task<> TutorialMealTimeStep1::Enable(Handle<TutorUIBase> window) {
    WireTapAnyPlace(window);
    const Handle<city::CityMainUI> main = session::GameSession::GetUiManager().TryGetUi<city::CityMainUI>();
    // The tap is already wired, so without a clock the step shows no mask but can still be passed.
    // The overtime step throws instead.
    if (!main || !main->DaytimeBtn())
        co_return;
    const Handle<SceneObject> clock = &main->DaytimeBtn()->Owner();
    // Not awaited, so that the mask does not have to wait for the pointer.
    ShowPointer(clock).Forget();
    co_await ShowMask(clock, window->SortingOrder());
}

} // namespace ember::tutorial
