#pragma once

#include "base/Object.h"

namespace ember::session {

// A service that lives as long as the session. It joins the game with one line in app/GameManagers.cpp.
class IManager : public Object {
public:
    // Called when the session ends, in order of registration, while every other manager still exists.
    virtual void Dispose() {}
};

} // namespace ember::session
