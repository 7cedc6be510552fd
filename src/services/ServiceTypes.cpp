/*
 * Registers the services' types by handing them to RegisterTypes in three groups: the
 * notifications' configuration, the tools for measuring and capturing, and the debug components. A
 * new type has to be added to one of these lists.
 */
#include "services/ServiceTypes.h"

#include "base/TypeOf.h"
#include "engine/animation/Animator.h"
#include "engine/text/Text.h"
#include "services/devtools/DebugComponents.h"
#include "services/devtools/PerformanceMonitor.h"
#include "services/devtools/ScreenCapture.h"
#include "services/notifications/LocalNotificationsConfig.h"

namespace ember::services {

void RegisterServiceTypes() {
    RegisterTypes<LocalNotificationsConfig>();
    RegisterTypes<PerformanceMonitor, PerformanceMonitorFrameBegin, PerformanceMonitorFrameEnd, ScreenCapture>();
    RegisterTypes<ScreenRectDebug, PlayablesTestMixAnimator, PlayablesTestMixClips>();
}

} // namespace ember::services
