#pragma once

#include "engine/Math.h"

#include <string_view>

namespace ember::session {
class IReward;
}

namespace ember::ui {

// Where the icons of a reward can fly. The id names a target within it: one of the `FlyDestination…Id` constants.
class IFlyIconDestination {
public:
    // In the world of the interface's camera.
    virtual Vec3 GetFlyEndPosition(std::string_view id) const = 0;
    // When a reward's icons set out, and when the last of them has landed.
    virtual void NotifyFlyStart(std::string_view /*id*/, const session::IReward& /*reward*/) {}
    virtual void NotifyFlyEnd(std::string_view /*id*/, const session::IReward& /*reward*/) {}

protected:
    ~IFlyIconDestination() = default;
};

} // namespace ember::ui
