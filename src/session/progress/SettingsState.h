#pragma once

#include "base/Describe.h"

#include <cstdint>

namespace ember::session {

enum class GraphicsQuality { Low, Medium, High };
DESCRIBE_ENUM(GraphicsQuality, Low, Medium, High);

// The player's settings. Part of the progress, so only commands change them.
struct SettingsState {
    static constexpr session::GraphicsQuality DefaultGraphicsQuality = session::GraphicsQuality::Medium;

    bool Music = true;
    bool Sound = true;
    // The slow-device watchdog may choose the graphics preset.
    bool AutoQuality = true;
    bool LimitFps = false;
    bool NotificationsEnabled = true;
    bool CelsiusTemperature = false;
    bool ConfirmSpendingGems = false;
    session::GraphicsQuality GraphicsQuality = DefaultGraphicsQuality;
    DESCRIBE(SettingsState, void, Music, Sound, AutoQuality, LimitFps, NotificationsEnabled, CelsiusTemperature,
             ConfirmSpendingGems, GraphicsQuality);
};

// What the slow-device watchdog remembers of its offers to lower the graphics preset.
struct BadPerformanceState {
    // When the last offer was declined, in Unix milliseconds.
    int64_t LastPopupShowingTime = 0;
    // Offers declined since the watchdog last changed the preset.
    int PopupShowingsCount = 0;
    // The watchdog may lower the preset without asking.
    bool AllowAutoQualityChange = false;
    // The player asked not to see the offer again.
    bool Disabled = false;
    DESCRIBE(BadPerformanceState, void, LastPopupShowingTime, PopupShowingsCount, AllowAutoQualityChange, Disabled);
};

} // namespace ember::session
