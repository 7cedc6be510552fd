#pragma once

namespace ember::adventure {

// What a tooltip can stand over: a map entity, a citizen of the city, a quest's goal. Tooltips are kept by their
// target's identity, through a handle, so the target must be an object.
class ITooltipTarget {
protected:
    virtual ~ITooltipTarget() = default;
};

} // namespace ember::adventure
