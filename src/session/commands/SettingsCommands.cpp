/*
 * Writes each setting into the player's record and tells the parts of the game that must follow it
 * at once. Sound and music go to the SoundManager, the frame limit and quality to the performance
 * managers, and some changes also publish an event of their own. The record's BadPerformanceState
 * is shared by the last few commands: it holds whether quality may change by itself and how often
 * the popup has been shown.
 */
#include "session/commands/SettingsCommands.h"

#include "base/Format.h"
#include "base/Numeric.h"
#include "foundation/GlobalEventManager.h"
#include "foundation/TimeHelper.h"
#include "localization/LocalizationEvents.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/FpsManager.h"
#include "session/GameSession.h"
#include "session/PerformanceManager.h"
#include "session/SessionEvents.h"
#include "session/commands/RequirementChecksBase.h"
#include "session/progress/PlayerProgress.h"
#include "sound/SoundManager.h"

namespace ember::session {

Preconditions SetLanguageCommand::GetPreconditionFuncs() const {
    return {[this] { return RequirementChecksBase::NewLanguageNotEqualCurrent(Progress(), _language); }};
}

// The record changes before the event goes out, so a listener that looks there finds the new
// language.
void SetLanguageCommand::ExecuteInternal() {
    Progress().Language = _language;
    GlobalEventManager::Publish(localization::LanguageChangedEvent{_language});
}

std::string SwitchCommand::ToString() const {
    return fmt::format("{} , Value: {}", BaseCommand::ToString(), FormatValue(_value));
}

// The SoundManager is switched first; if that throws, the record keeps its old value and no event
// is published.
void SetMusicCommand::ExecuteInternal() {
    sound::SoundManager::Instance().SetMusicEnabled(_value);
    Progress().SettingsState.Music = _value;
    GlobalEventManager::Publish(MusicStateChangedEvent{_value});
}

void SetSoundCommand::ExecuteInternal() {
    sound::SoundManager::Instance().SetSfxEnabled(_value);
    Progress().SettingsState.Sound = _value;
    GlobalEventManager::Publish(SoundStateChangedEvent{_value});
}

// Publishes nothing itself; listeners get only the PlayerProgressChangedEvent from Run.
void SetNotificationsEnabledCommand::ExecuteInternal() {
    Progress().SettingsState.NotificationsEnabled = _value;
}

void SetCelsiusTemperatureCommand::ExecuteInternal() {
    Progress().SettingsState.CelsiusTemperature = _value;
    GlobalEventManager::Publish(CelsiusTemperatureSettingChangedEvent{_value});
}

void SetConfirmSpendingGemsCommand::ExecuteInternal() {
    Progress().SettingsState.ConfirmSpendingGems = _value;
}

void SetFpsLimitCommand::ExecuteInternal() {
    Progress().SettingsState.LimitFps = _value;
    // An automatic change leaves the flag as it was and does not set it back to true.
    if (_isUserAction)
        Progress().BadPerformanceState.AllowAutoQualityChange = false;
    // UpdateFrameRate is given no value, so the new limit is put in the record before the call.
    GameSession::GetManager<PerformanceManager>().UpdateFrameRate();
    GameSession::GetManager<FpsManager>().Reset();
}

std::string SetGraphicsQualityCommand::ToString() const {
    return fmt::format("{} , Value: {}", BaseCommand::ToString(), EnumName(_quality));
}

void SetGraphicsQualityCommand::ExecuteInternal() {
    SettingsState& settings = Progress().SettingsState;
    // A fixed quality and automatic quality exclude each other here, whoever made the choice.
    settings.AutoQuality = false;
    settings.GraphicsQuality = _quality;

    BadPerformanceState& watchdog = Progress().BadPerformanceState;
    // Assigned in both cases, unlike in SetFpsLimitCommand: a player's choice forbids automatic
    // changes, an automatic one allows them again and clears the popup's history below.
    watchdog.AllowAutoQualityChange = !_isUserAction;
    if (!_isUserAction) {
        watchdog.PopupShowingsCount = 0;
        watchdog.LastPopupShowingTime = 0;
    }
    GameSession::GetManager<FpsManager>().Reset();
    services::AnalyticsHelper::SetEnvironmentVariables();
}

void DisableAutoGraphicsQualityCommand::ExecuteInternal() {
    Progress().SettingsState.AutoQuality = false;
}

void DisableBadPerformancePopupCommand::ExecuteInternal() {
    Progress().BadPerformanceState.Disabled = _disable;
}

void IncreaseBadPerformancePopupCounterCommand::ExecuteInternal() {
    BadPerformanceState& watchdog = Progress().BadPerformanceState;
    watchdog.AllowAutoQualityChange = false;
    // Saturating, so the count stays at its maximum and does not wrap round.
    watchdog.PopupShowingsCount = SaturatingAdd(watchdog.PopupShowingsCount, 1);
    // Kept in thousandths of a second, where the session time stamps are in whole seconds: 20
    // becomes 20000.
    watchdog.LastPopupShowingTime = TimeHelper::NowTotalSeconds() * 1000;
}

} // namespace ember::session
