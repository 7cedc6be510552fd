#pragma once

#include "adventure/AdventureEvents.h"
#include "base/Handle.h"
#include "foundation/GlobalEventManager.h"
#include "reactive/Subscriptions.h"
#include "session/SessionEvents.h"
#include "ui/UIElement.h"
#include "ui/effects/IFlyIconDestination.h"

namespace ember::inline engine {
class Animator;
class Image;
} // namespace ember::inline engine

namespace ember::localization {
class LocalizedText;
}

namespace ember::adventure {
class IAdventureContext;
}

namespace ember::ui {
class UniversalButton;
}

namespace ember::city {

class IEnergyModel;

// How full the player's energy is, and how long the next unit will take, as the running adventure's energy model
// tells. While heroes have work queued, a button beside it calls that work off.
class EnergyPanel final : public ui::UIElement,
                          public ui::IFlyIconDestination,
                          public ISubscriber<session::ItemCountChangedLogicEvent, adventure::EntitiesTasksChangeEvent> {
public:
    // Without a context, as in a city with no land, there is nothing to show and the panel is left as it was authored.
    void Initialize(adventure::IAdventureContext* context);
    void Release();

    Vec3 GetFlyEndPosition(std::string_view id) const override;
    void NotifyFlyEnd(std::string_view id, const session::IReward& reward) override;

private:
    void OnStateChanged();
    void OnEvent(const session::ItemCountChangedLogicEvent& event) override;
    void OnEvent(const adventure::EntitiesTasksChangeEvent& event) override;
    void StopHeroesTasks();
    void OpenBank();
    std::string TimerText() const;
    void UpdateEnergySlider();

    // Optional, both.
    Handle<ui::UniversalButton> _stopHeroesTasks;
    Handle<ui::UniversalButton> _bankButton;
    Handle<localization::LocalizedText> _timer;
    // Stands round the time, and round the text for full energy.
    std::string _timerFormat = "<color=#E7DA6B>{0}</color>";
    // A text key.
    std::string _fullTimer = "mainhud.resourcebar.fullenergy";
    Handle<Image> _energySliderImage;
    // Has the trigger "add".
    Handle<Animator> _energyAnimator;
    DESCRIBE(EnergyPanel, UIElement, _stopHeroesTasks, _bankButton, _timer, _timerFormat, _fullTimer,
             _energySliderImage, _energyAnimator);

    // Held by handle: the land may go before the screen does.
    Handle<adventure::IAdventureContext> _context;
    IEnergyModel* _model = nullptr;
    Subscriptions _subscriptions;
};

} // namespace ember::city
