#pragma once

#include "reactive/Subscriptions.h"
#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Slider;
}

namespace ember::city {

// How warm, fed and rested the citizens of the current city are, on average, and how many of them are well.
class NeedsUI final : public ui::UIPopupBase {
private:
    Task<> InitializeInternal() override;
    void OnBeforeClose() override;

    Handle<Slider> _temperatureBar;
    Handle<Slider> _satietyBar;
    Handle<Slider> _staminaBar;
    Handle<Slider> _healthBar;
    DESCRIBE(NeedsUI, UIPopupBase, _temperatureBar, _satietyBar, _staminaBar, _healthBar);

    Subscriptions _subscriptions;
};

} // namespace ember::city
