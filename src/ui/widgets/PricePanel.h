#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Image;
}

namespace ember::localization {
class LocalizedText;
}

namespace ember::session {
class IPrice;
class Price;
} // namespace ember::session

namespace ember::ui {

// One item of a price: its icon and amount.
class PriceItemUI final : public Component {
public:
    void Initialize(const session::Price& price, bool showNotEnough);

private:
    Handle<Image> _icon;
    Handle<localization::LocalizedText> _countText;
    // Optional. Lies over the amount while the player cannot pay it.
    Handle<localization::LocalizedText> _notEnoughCountText;
    DESCRIBE(PriceItemUI, Component, _icon, _countText, _notEnoughCountText);
};

// What something costs, as one line for each item. The lines are all its children, and are made anew each time.
class PricePanel final : public Component {
public:
    void Initialize(const session::IPrice& price, bool showNotEnough);

private:
    // Stays in the panel, inactive, and so goes with it.
    Handle<PriceItemUI> _itemTemplate;
    DESCRIBE(PricePanel, Component, _itemTemplate);
};

} // namespace ember::ui
