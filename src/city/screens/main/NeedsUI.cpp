/*
 * Ties three sliders to the city's average warmth, satiety and stamina for as long as the popup is
 * open. Without a city the popup still opens, with its bars unbound.
 */
#include "city/screens/main/NeedsUI.h"

#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/canvas/Slider.h"
#include "session/GameSession.h"

namespace ember::city {

Task<> NeedsUI::InitializeInternal() {
    SetCloseCallback();
    if (const Handle<CityCore> core = session::GameSession::GetManager<CityCoresManager>().TryGetFirst()) {
        const CityViewModel& city = core->ViewModel();
        _subscriptions.Follow(city.OverallCitizensTemperature(), Bind<&Slider::SetValue>(&*_temperatureBar));
        _subscriptions.Follow(city.OverallCitizensSatiety(), Bind<&Slider::SetValue>(&*_satietyBar));
        _subscriptions.Follow(city.OverallCitizensStamina(), Bind<&Slider::SetValue>(&*_staminaBar));
    }
    co_await TweenInAsync();
}

void NeedsUI::OnBeforeClose() {
    UIPopupBase::OnBeforeClose();
    // The bindings hold plain pointers to the sliders, so they must not outlive the popup.
    _subscriptions.Clear();
}

} // namespace ember::city
