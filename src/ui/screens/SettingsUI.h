/*
 * Declares the settings popup, whose widgets are all reached through handles. Its own methods
 * never assign these handles: they are named in DESCRIBE and have to be filled before
 * InitializeInternal runs, since it uses them without checks.
 */
#pragma once

#include "session/progress/SettingsState.h"
#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Text;
}

namespace ember::ui {

class ToggleComponent;

// Empty, because the popup takes its values from the session and needs nothing from whoever opens
// it.
struct SettingsUIModel : UIModel {};

// The player's settings, read once when it opens. Every change is a command.
class SettingsUI final : public UIPopupBase {
    Task<> InitializeInternal() override;
    void InitializeToggles();
    void ShiftGraphicsQuality();
    // Returns a reference to one of the three id members below, so it is valid for as long as the
    // popup is.
    const std::string& GetGraphicsPresetLocalId(session::GraphicsQuality quality) const;
    // Static, as it takes the id from the player's progress and needs no popup.
    static void OnCopyUserIdToClipBoard();

    Handle<ToggleComponent> _soundButton;
    Handle<ToggleComponent> _musicButton;
    Handle<ToggleComponent> _limitFpsButton;
    Handle<ToggleComponent> _notificationsButton;
    // Shown or hidden once, at initialization.
    Handle<SceneObject> _temperatureGroup;
    Handle<ToggleComponent> _celsiusButton;
    Handle<UniversalButton> _termsBtn;
    Handle<UniversalButton> _policyBtn;
    Handle<ToggleComponent> _confirmGemsBtn;
    Handle<localization::LocalizedText> _userIdText;
    Handle<Text> _gameVersionText;
    Handle<UniversalButton> _copyUserId;
    Handle<UniversalButton> _graphicsQualityBtn;
    Handle<localization::LocalizedText> _graphicsQualityText;
    // These are ids for the localized label and not texts to show. A further preset needs an id
    // here, a case in GetGraphicsPresetLocalId and a place in the cycle of NextPreset.
    std::string _graphicsLowPresetLocaleId = "settings.graphics.preset.low";
    std::string _graphicsMediumPresetLocaleId = "settings.graphics.preset.medium";
    std::string _graphicsHighPresetLocaleId = "settings.graphics.preset.high";
    DESCRIBE(SettingsUI, UIPopupBase, _soundButton, _musicButton, _limitFpsButton, _notificationsButton,
             _temperatureGroup, _celsiusButton, _termsBtn, _policyBtn, _confirmGemsBtn, _userIdText, _gameVersionText,
             _copyUserId, _graphicsQualityBtn, _graphicsQualityText, _graphicsLowPresetLocaleId,
             _graphicsMediumPresetLocaleId, _graphicsHighPresetLocaleId);
};

} // namespace ember::ui
