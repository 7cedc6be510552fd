#pragma once

#include "session/loading/GameLoaderBase.h"

namespace ember::app {

// The start-up's jobs, each knowing which others it waits for.
session::GameLoaders CreateGameLoaders();

} // namespace ember::app
