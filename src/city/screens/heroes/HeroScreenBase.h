#pragma once

#include "session/ItemId.h"
#include "session/SessionEvents.h"
#include "ui/UIPopupBase.h"

namespace ember::city {

class CityCore;
class CurrencyPanel;

// The roster and the hero screen, which both show the player's gems and lead to the shop.
class HeroScreenBase : public ui::UIPopupBase, public ISubscriber<session::ItemCountChangedLogicEvent> {
protected:
    void InitializeFrame(const Handle<CityCore>& core);

    Handle<CityCore> _cityCore;

private:
    static void OpenBank(session::ItemId itemId);
    void OnEvent(const session::ItemCountChangedLogicEvent& event) override;

    Handle<CurrencyPanel> _gemsPanel;
    DESCRIBE(HeroScreenBase, UIPopupBase, _gemsPanel);
};

} // namespace ember::city
