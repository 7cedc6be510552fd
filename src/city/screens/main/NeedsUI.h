#pragma once

#include "reactive/Subscriptions.h"
#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Slider;
}

namespace ember::city {

// How warm, fed and rested the citizens of the current city are, on average.
class NeedsUI final : public ui::UIPopupBase {
private:
    Task<> InitializeInternal() override;
    void OnBeforeClose() override;

    Handle<Slider> _temperatureBar;
    Handle<Slider> _satietyBar;
    Handle<Slider> _staminaBar;
    DESCRIBE(NeedsUI, UIPopupBase, _temperatureBar, _satietyBar, _staminaBar);

    Subscriptions _subscriptions;
};

} // namespace ember::city
