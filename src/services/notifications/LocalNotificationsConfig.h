/*
 * Holds the wording, placing order and timing of the return reminders behind read-only getters.
 */
#pragma once

#include "session/ConfigBase.h"

namespace ember::services {

struct LocalNotificationConfig {
    // Text keys.
    std::string Title;
    std::string Text;
    // Lower is placed first.
    int Priority = 0;
    DESCRIBE(LocalNotificationConfig, void, Title, Text, Priority);
};

// The reminders that the game leaves behind when it goes to the background.
class LocalNotificationsConfig : public session::ConfigBase {
public:
    // The reference points into this config, so it must not outlive it.
    const std::vector<LocalNotificationConfig>& ReturnNotifications() const { return _returnNotifications; }
    int ReturnNotificationsCountPerDay() const { return _returnNotificationsCountPerDay; }
    int64_t FirstReturnNotificationTimeSec() const { return _firstReturnNotificationTimeSec; }
    int64_t NextReturnNotificationsTimeSec() const { return _nextReturnNotificationsTimeSec; }

private:
    std::vector<LocalNotificationConfig> _returnNotifications;
    // This and the two times below, in seconds, stay zero until a config fills them in.
    int _returnNotificationsCountPerDay = 0;
    int64_t _firstReturnNotificationTimeSec = 0;
    int64_t _nextReturnNotificationsTimeSec = 0;
    // A new field has to be named in this list as well as declared. The second argument is the
    // described base, void where there is none.
    DESCRIBE(LocalNotificationsConfig, ConfigBase, _returnNotifications, _returnNotificationsCountPerDay,
             _firstReturnNotificationTimeSec, _nextReturnNotificationsTimeSec);
};

} // namespace ember::services
