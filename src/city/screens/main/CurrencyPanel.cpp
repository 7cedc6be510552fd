/*
 * Shows the player's amount of one item and gives flying icons its icon as their target.
 * Initialize fills it once; after that it changes only when its owner calls in.
 */
#include "city/screens/main/CurrencyPanel.h"

#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "foundation/StringUtils.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/ItemsConfig.h"
#include "session/SessionEvents.h"
#include "session/progress/PlayerProgress.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

using session::GameSession;

void CurrencyPanel::Initialize(Delegate<void(session::ItemId)> onClick) {
    // Without a delegate the button's callback is left alone. The id is copied, so the click
    // doesn't read the panel.
    if (onClick)
        _panelBtn->SetCallback([onClick, itemId = _itemId] { onClick(itemId); });
    if (const session::ItemConfig* item = GameSession::GetConfigs().GetItemsConfig().Get(_itemId))
        _icon->SetSprite(item->Icon);
    UpdateCount();
}

void CurrencyPanel::UpdateCount() {
    const session::ItemsState& items = GameSession::GetPlayerProgress().ItemsState;
    // An infinite item is never counted, and a count below zero, say -3, is shown as 0.
    _count->SetText(
        items.IsInfinite(_itemId) ? "∞" : StringExtensions::ToCounterView(std::max(0, items.GetItemCount(_itemId))));
}

void CurrencyPanel::OnItemCountChanged(const session::ItemCountChangedLogicEvent& event) {
    if (event.Id == _itemId)
        UpdateCount();
}

Vec3 CurrencyPanel::GetFlyEndPosition(std::string_view) const {
    return _icon->Owner().Position();
}

} // namespace ember::city
