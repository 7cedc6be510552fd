#include "services/ServiceTypes.h"

#include "base/TypeOf.h"
#include "services/notifications/LocalNotificationsConfig.h"

namespace ember::services {

void RegisterServiceTypes() {
    RegisterTypes<LocalNotificationsConfig>();
}

} // namespace ember::services
