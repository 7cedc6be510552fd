#include "app/GameTypes.h"

#include "engine/EngineTypes.h"

namespace ember::app {

void RegisterGameTypes() {
    RegisterEngineTypes();
}

} // namespace ember::app
