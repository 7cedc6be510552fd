/*
 * Declares the cards that sell bank items and the groups that clone them. The base fills what the
 * cards share, while each card type adds its price and its answer to a tap. Configs are borrowed
 * by pointer throughout and are not copied.
 */
#pragma once

#include "foundation/GlobalEventManager.h"
#include "ui/UIElement.h"

namespace ember::inline engine {
class Image;
class Text;
} // namespace ember::inline engine

namespace ember::ui {
class UniversalButton;
}

// The shop's cards and their groups. A card's object takes its item's id for a name.
namespace ember::shop {

class BankItemConfigBase;
class InappBankConfig;
class IngameBankConfig;
class PriceTag;
struct InappManagerInitializedEvent;

class BankItemViewBase : public ui::UIElement {
protected:
    // Takes over the click action and shows the card, so derived classes set their own parts
    // first.
    void ShowItem(const BankItemConfigBase& item, Action onClick);

private:
    Handle<Image> _icon;
    // Of the first reward.
    Handle<Text> _count;
    Handle<ui::UniversalButton> _button;
    DESCRIBE(BankItemViewBase, UIElement, _icon, _count, _button);
};

class IngameBankItemView final : public BankItemViewBase {
public:
    void Initialize(const IngameBankConfig& config);

private:
    void OnBuyClick();

    Handle<PriceTag> _price;
    Handle<SceneObject> _badgeMostPopular;
    DESCRIBE(IngameBankItemView, BankItemViewBase, _price, _badgeMostPopular);

    // Null until Initialize, which also installs the button callback, so a tap finds it set.
    const IngameBankConfig* _config = nullptr;
};

class InappBankItemView final : public BankItemViewBase, public ISubscriber<InappManagerInitializedEvent> {
public:
    void Initialize(const InappBankConfig& config);

private:
    // The subscription lasts only while the card is enabled; one enabled later relies on the price
    // that Initialize fetched.
    void OnEnable() override { GlobalEventManager::Subscribe(*this); }
    void OnDisable() override { GlobalEventManager::Unsubscribe(*this); }
    void OnEvent(const InappManagerInitializedEvent& event) override;
    void OnClick();

    Handle<Text> _price;
    DESCRIBE(InappBankItemView, BankItemViewBase, _price);

    // Null until Initialize. The event handler tests it, since the event may come first.
    const InappBankConfig* _config = nullptr;
};

class IngameGroupView final : public ui::UIElement {
public:
    void Initialize(const std::vector<IngameBankConfig>& items);

private:
    Handle<IngameBankItemView> _ingameViewTemplate;
    DESCRIBE(IngameGroupView, UIElement, _ingameViewTemplate);
};

class InappGroupView final : public ui::UIElement {
public:
    // Expected once per group. It ends by working out the bonus slot, which needs the cards to
    // exist.
    void Initialize(const std::vector<InappBankConfig>& items);
    // Shows the card whose place a bonus offer would take.
    void CalculateBonusSlot();

private:
    Handle<InappBankItemView> _inappViewTemplate;
    // The first card, unless one is authored.
    Handle<InappBankItemView> _paidSlotToReplaceWithFree;
    DESCRIBE(InappGroupView, UIElement, _inappViewTemplate, _paidSlotToReplaceWithFree);
};

} // namespace ember::shop
