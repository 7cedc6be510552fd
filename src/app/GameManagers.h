/*
 * Declares the function that gives the session its list of managers.
 */
#pragma once

#include "session/GameSession.h"

namespace ember::app {

session::ManagerList GameManagers();

} // namespace ember::app
