/*
 * Waits a frame, then runs the stored action before destroying the owner that holds it.
 */
#include "foundation/UIEventDispatcher.h"

#include "engine/Waits.h"

namespace ember::inline foundation {

Task<> UIEventDispatcher::PublishNextFrame() {
    co_await NextFrame(RoutineToken());
    _event();
    Owner().Destroy();
}

} // namespace ember::inline foundation
