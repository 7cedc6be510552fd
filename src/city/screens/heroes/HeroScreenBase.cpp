/*
 * Sets up what the roster and the hero screen share: the city, the close callback and a gems
 * panel. The panel's callback publishes a bank event with Heroes as its source, and item count
 * events are passed on to the panel.
 */
#include "city/screens/heroes/HeroScreenBase.h"

#include "city/root/CityCore.h"
#include "city/screens/main/CurrencyPanel.h"
#include "shop/BankEvents.h"

namespace ember::city {

void HeroScreenBase::InitializeFrame(const Handle<CityCore>& core) {
    _cityCore = core;
    SetCloseCallback();
    _gemsPanel->Initialize(Bind<&HeroScreenBase::OpenBank>());
}

void HeroScreenBase::OpenBank(session::ItemId itemId) {
    GlobalEventManager::Publish(
        shop::OpenBankEvent{.GroupId = shop::ItemIdToBankGroupId(itemId), .Source = shop::BankSourceType::Heroes});
}

void HeroScreenBase::OnEvent(const session::ItemCountChangedLogicEvent& event) {
    _gemsPanel->OnItemCountChanged(event);
}

} // namespace ember::city
