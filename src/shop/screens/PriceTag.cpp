/*
 * Shows a price's icon and amount, and recolours the amount when item counts change while the
 * component is enabled.
 */
#include "shop/screens/PriceTag.h"

#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/ItemsConfig.h"

namespace ember::shop {

void PriceTag::Initialize(const session::Price& price) {
    _price = price;
    _priceIcon->SetSprite(Required(session::GameSession::GetConfigs().GetItemsConfig().Get(price.GetItemId())).Icon);
    _priceCount->SetText(std::to_string(price.Count()));
    Refresh();
}

void PriceTag::OnEnable() {
    GlobalEventManager::Subscribe(*this);
    Refresh();
}

void PriceTag::Refresh() {
    // OnEnable and the item event can come before Initialize, when there is no price to check.
    if (_price)
        _priceCount->SetColor(_price->Check() ? _enoughColor : _shortColor);
}

} // namespace ember::shop
