#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/tween/Tween.h"
#include "localization/LocaleData.h"
#include "ui/UiBase.h"

#include <optional>

namespace ember::inline engine {
class Image;
class Sprite;
class Text;
} // namespace ember::inline engine

namespace ember::ui {
class UniversalButton;
}

namespace ember::city {

// A small window that fades in, and fades out at the first press of its veil, its close button or a button of its own.
// Its root has a `CanvasGroup`.
class FadingPopup : public ui::UiBase {
protected:
    // For the end of `InitializeInternal`.
    void TweenIn();
    // Later calls do nothing.
    void Dismiss();
    virtual void OnDismissed() {}

private:
    Tween FadeTo(float alpha);

    Handle<ui::UniversalButton> _veilButton;
    Handle<ui::UniversalButton> _closeButton;
    DESCRIBE(FadingPopup, UiBase, _veilButton, _closeButton);

    Tween _tweener;
    bool _isDismissed = false;
};

struct FreeEnergyUIModel : ui::UIModel {
    FreeEnergyUIModel(int energyCount, int maxFreeEnergyAttempts)
        : EnergyCount(energyCount), MaxFreeEnergyAttempts(maxFreeEnergyAttempts) {}

    // Claims the energy, which flies from that point of the interface.
    void Confirm(Vec3 sourcePosition) const;

    int EnergyCount;
    int MaxFreeEnergyAttempts;
};

// A gift of energy. Every way of leaving claims it.
class FreeEnergyUI final : public FadingPopup {
    Task<> InitializeInternal() override;
    void OnDismissed() override;

    Handle<Text> _energyCount;
    Handle<ui::UniversalButton> _confirmButton;
    DESCRIBE(FreeEnergyUI, FadingPopup, _energyCount, _confirmButton);
};

// What is left out stays as it was authored.
struct LocationGoalUIModel : ui::UIModel {
    using OptionalText = std::optional<localization::LocaleData>;

    LocationGoalUIModel(OptionalText title, OptionalText goal, OptionalText text, AssetRef<Sprite> banner)
        : TitleLocale(std::move(title)),
          GoalLocale(std::move(goal)),
          TextLocale(std::move(text)),
          BannerSpriteReference(std::move(banner)) {}

    OptionalText TitleLocale;
    OptionalText GoalLocale;
    OptionalText TextLocale;
    AssetRef<Sprite> BannerSpriteReference;
};

// Tells the player what is to be achieved in this city.
class LocationGoalUI final : public FadingPopup {
    Task<> InitializeInternal() override;
    Task<> LoadBannerAsync(AssetRef<Sprite> banner);

    Handle<Text> _title;
    Handle<Text> _text;
    Handle<Text> _goalText;
    // May be left out.
    Handle<Image> _bannerImage;
    Handle<ui::UniversalButton> _tasksButton;
    DESCRIBE(LocationGoalUI, FadingPopup, _title, _text, _goalText, _bannerImage, _tasksButton);
};

struct InfoPopupUIModel : ui::UIModel {
    InfoPopupUIModel(localization::LocaleData title, localization::LocaleData text)
        : TitleLocale(std::move(title)), TextLocale(std::move(text)) {}
    InfoPopupUIModel(std::string titleKey, std::string textKey)
        : TitleLocale(std::move(titleKey)), TextLocale(std::move(textKey)) {}

    localization::LocaleData TitleLocale;
    localization::LocaleData TextLocale;
};

// A title and a text.
class InfoPopupUI final : public FadingPopup {
    Task<> InitializeInternal() override;

    Handle<Text> _title;
    Handle<Text> _text;
    DESCRIBE(InfoPopupUI, FadingPopup, _title, _text);
};

} // namespace ember::city
