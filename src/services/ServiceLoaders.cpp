/*
 * Start-up steps that add the service managers to the game session. Analytics has to finish
 * initializing before its first events are sent, and the session tracker is added only after
 * those.
 */
#include "services/ServiceLoaders.h"

#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/notifications/LocalNotificationsManager.h"
#include "services/sessions/SessionTrackerManager.h"
#include "session/GameSession.h"

namespace ember::services {

using session::GameSession;

Task<> AnalyticsLoader::LoadInternal() {
    co_await GameSession::AddManager<AnalyticsManager>().Initialize();
    AnalyticsHelper::OnAnalyticsInited();
    AnalyticsHelper::OnLoadingInitial();
    GameSession::AddManager<SessionTrackerManager>();
}

// Not a coroutine: the manager is added during the call itself, and the caller waits on the
// permission request's own task.
Task<> LocalNotifLoader::LoadInternal() {
    return GameSession::AddManager<LocalNotificationsManager>(std::make_shared<FakeLocalNotificationsPlatform>())
        .RequestPermission();
}

} // namespace ember::services
