#include "app/GameTypes.h"

#include "engine/EngineTypes.h"
#include "session/SessionTypes.h"

namespace ember::app {

void RegisterGameTypes() {
    RegisterEngineTypes();
    session::RegisterSessionTypes();
}

} // namespace ember::app
