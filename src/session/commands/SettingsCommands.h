/*
 * Each command takes its new value in the constructor and applies it when it is executed. The
 * plain on/off settings share SwitchCommand, which holds the value and adds it to the log text.
 * Where a change can come from the player or from the game itself, a second flag says which, and
 * decides what happens to the watchdog's state.
 */
#pragma once

#include "foundation/Language.h"
#include "session/commands/BaseCommand.h"
#include "session/progress/SettingsState.h"

// The commands behind the settings screen and the slow-device watchdog.
namespace ember::session {

// Refused when the language is already the current one, so choosing it again publishes no change.
class SetLanguageCommand final : public BaseCommand {
public:
    explicit SetLanguageCommand(Language language) : _language(language) {}

private:
    Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    Language _language;
};

// Turns one setting on or off.
class SwitchCommand : public BaseCommand {
public:
    // No precondition compares this with the stored value, so setting the same value again still
    // runs and counts as a success.
    explicit SwitchCommand(bool value) : _value(value) {}
    std::string ToString() const override;

protected:
    // Fixed for the life of the command, so the logged value is the one that was applied.
    const bool _value;
};

class SetMusicCommand final : public SwitchCommand {
    using SwitchCommand::SwitchCommand;
    void ExecuteInternal() override;
};

class SetSoundCommand final : public SwitchCommand {
    using SwitchCommand::SwitchCommand;
    void ExecuteInternal() override;
};

class SetNotificationsEnabledCommand final : public SwitchCommand {
    using SwitchCommand::SwitchCommand;
    void ExecuteInternal() override;
};

class SetCelsiusTemperatureCommand final : public SwitchCommand {
    using SwitchCommand::SwitchCommand;
    void ExecuteInternal() override;
};

class SetConfirmSpendingGemsCommand final : public SwitchCommand {
    using SwitchCommand::SwitchCommand;
    void ExecuteInternal() override;
};

// Once the player has chosen for themselves, the watchdog must ask before it changes the quality.
class SetFpsLimitCommand final : public SwitchCommand {
public:
    SetFpsLimitCommand(bool value, bool isUserAction) : SwitchCommand(value), _isUserAction(isUserAction) {}

private:
    void ExecuteInternal() override;

    // True clears AllowAutoQualityChange; false leaves it untouched.
    bool _isUserAction;
};

// Sets a definite quality, which also switches automatic quality off.
class SetGraphicsQualityCommand final : public BaseCommand {
public:
    SetGraphicsQualityCommand(GraphicsQuality quality, bool isUserAction)
        : _quality(quality), _isUserAction(isUserAction) {}
    std::string ToString() const override;

private:
    void ExecuteInternal() override;

    GraphicsQuality _quality;
    // True forbids later automatic changes. False permits them and resets the popup's count and
    // time.
    bool _isUserAction;
};

// Clears only the AutoQuality flag; the stored GraphicsQuality and the watchdog's state stay as
// they are.
class DisableAutoGraphicsQualityCommand final : public BaseCommand {
    void ExecuteInternal() override;
};

// Works both ways: true turns the popup off, false allows it again.
class DisableBadPerformancePopupCommand final : public BaseCommand {
public:
    explicit DisableBadPerformancePopupCommand(bool disable) : _disable(disable) {}

private:
    void ExecuteInternal() override;

    bool _disable;
};

// The player has declined the watchdog's offer.
class IncreaseBadPerformancePopupCounterCommand final : public BaseCommand {
    // Also forbids automatic quality changes, besides counting the popup and noting its time.
    void ExecuteInternal() override;
};

} // namespace ember::session
