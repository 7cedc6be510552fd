#include "app/GameTypes.h"

namespace ember::app {

void RegisterGameTypes() {}

} // namespace ember::app
