#pragma once

#include "engine/scene/Component.h"
#include "foundation/GlobalEventManager.h"
#include "session/Price.h"
#include "session/SessionEvents.h"

namespace ember::inline engine {
class Image;
class Text;
} // namespace ember::inline engine

namespace ember::shop {

// The price on a card of the shop. It changes colour for as long as the player cannot pay.
class PriceTag final : public Component, public ISubscriber<session::ItemCountChangedLogicEvent> {
public:
    void Initialize(const session::Price& price);

private:
    void OnEnable() override;
    void OnDisable() override { GlobalEventManager::Unsubscribe(*this); }
    void OnEvent(const session::ItemCountChangedLogicEvent&) override { Refresh(); }
    void Refresh();

    Handle<Image> _priceIcon;
    Handle<Text> _priceCount;
    Color _enoughColor;
    Color _shortColor;
    DESCRIBE(PriceTag, Component, _priceIcon, _priceCount, _enoughColor, _shortColor);

    std::optional<session::Price> _price;
};

} // namespace ember::shop
