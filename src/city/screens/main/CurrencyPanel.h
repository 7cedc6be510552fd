#pragma once

#include "session/ItemId.h"
#include "ui/UIElement.h"
#include "ui/effects/IFlyIconDestination.h"

namespace ember::inline engine {
class Image;
class Text;
} // namespace ember::inline engine

namespace ember::session {
struct ItemCountChangedLogicEvent;
}

namespace ember::ui {
class UniversalButton;
}

namespace ember::city {

// How much of one item the player has. It listens to nothing: its screen passes the changes on.
class CurrencyPanel final : public ui::UIElement, public ui::IFlyIconDestination {
public:
    void Initialize(Delegate<void(session::ItemId)> onClick = {});
    void UpdateCount();
    void OnItemCountChanged(const session::ItemCountChangedLogicEvent& event);

    Vec3 GetFlyEndPosition(std::string_view id) const override;

private:
    Handle<ui::UniversalButton> _panelBtn;
    Handle<Image> _icon;
    Handle<Text> _count;
    session::ItemId _itemId = session::ItemId::Gem;
    DESCRIBE(CurrencyPanel, UIElement, _panelBtn, _icon, _count, _itemId);
};

} // namespace ember::city
