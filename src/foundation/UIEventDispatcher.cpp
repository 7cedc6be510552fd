#include "foundation/UIEventDispatcher.h"

#include "engine/Waits.h"

namespace ember::inline foundation {

Task<> UIEventDispatcher::PublishNextFrame() {
    co_await NextFrame(RoutineToken());
    Owner().Destroy();
    _event();
}

} // namespace ember::inline foundation
