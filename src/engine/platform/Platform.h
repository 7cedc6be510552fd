#pragma once

#include "engine/platform/CrashReport.h"
#include "engine/platform/Preferences.h"

#include <string>

namespace ember::inline engine {

// What the game asks of the operating system. Owned by the engine; a desktop has one kind and tests another.
class Platform {
public:
    // With no data folder the preferences last only as long as this object.
    explicit Platform(const std::string& dataFolder);
    virtual ~Platform() = default;

    Preferences& Prefs() { return _preferences; }
    CrashReport& Crash() { return _crashReport; }

    // Random, made on first use and kept with the preferences: it names the installation and says nothing of the
    // machine.
    std::string DeviceId();

    // Frames per second that the main loop does not exceed.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    virtual std::string Clipboard() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    // Hands a link or a folder's path to the user's browser or file manager. No shell sees it.
    virtual void OpenUrl(const std::string& url) = 0;

private:
    Preferences _preferences;
    CrashReport _crashReport;
    int _targetFrameRate = 60;
};

// A headless one, unless the engine was given another.
Platform& GetPlatform();

} // namespace ember::inline engine
