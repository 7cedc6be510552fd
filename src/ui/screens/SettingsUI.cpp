/*
 * Fills the settings popup from the player's progress and turns each click into a command. The
 * toggles get their starting values once and afterwards pass the new value on. The graphics button
 * works differently: it steps through the presets and rewrites its label itself. The links to the
 * terms and the policy are shared with the consent popup.
 */
#include "ui/screens/SettingsUI.h"

#include "engine/platform/Platform.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "localization/TextId.h"
#include "session/BuildSettings.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/commands/SettingsCommands.h"
#include "session/progress/PlayerProgress.h"
#include "ui/screens/GDPRUI.h"
#include "ui/widgets/ToggleComponent.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::ui {
namespace {

using namespace session;

const SettingsState& Settings() {
    return GameSession::GetPlayerProgress().SettingsState;
}

// Makes a command type into a plain function of one bool, which is the shape that a toggle's
// callback needs. The result of TryExecute is not passed on.
template <class Command>
void Switch(bool value) {
    Command(value).TryExecute();
}

// Repeated clicks go from Low to High to Medium and back to Low. The default takes High, and would
// also bring an unexpected value back into the cycle.
GraphicsQuality NextPreset(GraphicsQuality quality) {
    switch (quality) {
    case GraphicsQuality::Low: return GraphicsQuality::High;
    case GraphicsQuality::Medium: return GraphicsQuality::Low;
    default: return GraphicsQuality::Medium;
    }
}

} // namespace

Task<> SettingsUI::InitializeInternal() {
    const Constants& constants = Constants::Instance();
    // The group is hidden when the green skin is in use.
    _temperatureGroup->SetActive(!constants.UseGreenSkin);
    SetCloseCallback();
    _graphicsQualityBtn->SetCallback(Bind<&SettingsUI::ShiftGraphicsQuality>(this));
    _graphicsQualityText->Initialize(GetGraphicsPresetLocalId(Settings().GraphicsQuality));
    _gameVersionText->SetText(fmt::format("{}:{}", BuildSettings::ApplicationVersion, constants.BundleVersionCode));
    InitializeToggles();
    _termsBtn->SetCallback(Bind<&GDPRHelper::OpenTerms>());
    _policyBtn->SetCallback(Bind<&GDPRHelper::OpenPolicy>());
    _userIdText->Initialize(localization::TextId::UserId);
    _copyUserId->SetCallback(Bind<&SettingsUI::OnCopyUserIdToClipBoard>());
    co_await TweenInAsync();
}

void SettingsUI::InitializeToggles() {
    const SettingsState& settings = Settings();
    _soundButton->Initialize(settings.Sound, Switch<SetSoundCommand>);
    _musicButton->Initialize(settings.Music, Switch<SetMusicCommand>);
    // This command takes a second argument, which Switch cannot give it, hence the lambda.
    _limitFpsButton->Initialize(settings.LimitFps, [](bool value) { SetFpsLimitCommand(value, true).TryExecute(); });
    _notificationsButton->Initialize(settings.NotificationsEnabled, Switch<SetNotificationsEnabledCommand>);
    _celsiusButton->Initialize(settings.CelsiusTemperature, Switch<SetCelsiusTemperatureCommand>);
    _confirmGemsBtn->Initialize(settings.ConfirmSpendingGems, Switch<SetConfirmSpendingGemsCommand>);
}

void SettingsUI::ShiftGraphicsQuality() {
    // The present preset is read from the settings at each click, so the step starts from what is
    // stored and not from what the label says.
    const GraphicsQuality next = NextPreset(Settings().GraphicsQuality);
    // The label changes only after the command has succeeded. After a refusal it goes on naming
    // the earlier preset.
    if (SetGraphicsQualityCommand(next, true).TryExecute())
        _graphicsQualityText->Initialize(GetGraphicsPresetLocalId(next));
}

const std::string& SettingsUI::GetGraphicsPresetLocalId(GraphicsQuality quality) const {
    switch (quality) {
    case GraphicsQuality::Low: return _graphicsLowPresetLocaleId;
    case GraphicsQuality::Medium: return _graphicsMediumPresetLocaleId;
    default: return _graphicsHighPresetLocaleId;
    }
}

void SettingsUI::OnCopyUserIdToClipBoard() {
    GetPlatform().SetClipboard(GameSession::GetPlayerProgress().UserId);
}

} // namespace ember::ui
