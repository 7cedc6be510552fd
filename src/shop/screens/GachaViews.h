#pragma once

#include "localization/LocaleData.h"
#include "ui/UiBase.h"

namespace ember::inline engine {
class Image;
class Sprite;
class Text;
} // namespace ember::inline engine

namespace ember::city {
class CurrencyPanel;
enum class HeroRarity;
} // namespace ember::city

namespace ember::localization {
class LocalizedText;
}

namespace ember::ui {
class UniversalButton;
}

namespace ember::shop {

class GachaConfig;
class PriceTag;

// How often the draw is free.
localization::LocaleData CooldownDescription(const GachaConfig& gacha);
// Tells `show`, now and then once a second, whether the draw is free and how long there is to wait.
Task<> FollowFreeClaim(const GachaConfig* gacha, Delegate<void(bool, const std::string&)> show,
                       CancellationToken token);

struct RarityBackgrounds {
    const Sprite* GetRarityBgSprite(city::HeroRarity rarity) const;

    const Sprite* Common = nullptr;
    const Sprite* Epic = nullptr;
    const Sprite* Legendary = nullptr;
    DESCRIBE(RarityBackgrounds, void, Common, Epic, Legendary);
};

// A prize draw's card in the shop: its price in gems, or else "free" or the time until it is.
class GachaBankView final : public ui::UIElement {
public:
    void Initialize(const GachaConfig& config);

private:
    void ShowFreeClaim(bool isClaimable, const std::string& wait);
    void OnOpenConfirmUI();

    Handle<localization::LocalizedText> _name;
    Handle<Image> _bg;
    Handle<Image> _icon;
    Handle<ui::UniversalButton> _claimBtn;
    Handle<localization::LocalizedText> _timerDescription;
    Handle<SceneObject> _freeClaimView;
    Handle<SceneObject> _freeTimerView;
    Handle<Text> _timerLabel;
    Handle<PriceTag> _gemsClaimView;
    RarityBackgrounds _backgrounds;
    DESCRIBE(GachaBankView, UIElement, _name, _bg, _icon, _claimBtn, _timerDescription, _freeClaimView, _freeTimerView,
             _timerLabel, _gemsClaimView, _backgrounds);

    const GachaConfig* _config = nullptr;
};

// A card for each draw that the current city's shop has.
class GachaGroupView final : public ui::UIElement {
public:
    // Ends inside the call while the city is loaded.
    Task<> Initialize();

private:
    Handle<GachaBankView> _slotTemplate;
    DESCRIBE(GachaGroupView, UIElement, _slotTemplate);
};

struct GachaClaimUIModel : ui::UIModel {
    explicit GachaClaimUIModel(const GachaConfig& config) : Config(config) {}

    const GachaConfig& Config;
};

// A backdrop in a draw's colours, with the player's gems and energy. Whoever opens it closes it.
class GachaClaimUI final : public ui::UiBase {
    Task<> InitializeInternal() override;

    Handle<Image> _bg;
    Handle<city::CurrencyPanel> _gemsPanel;
    Handle<city::CurrencyPanel> _energyPanel;
    RarityBackgrounds _backgrounds;
    DESCRIBE(GachaClaimUI, UiBase, _bg, _gemsPanel, _energyPanel, _backgrounds);
};

} // namespace ember::shop
