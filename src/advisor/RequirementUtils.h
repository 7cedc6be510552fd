#pragma once

#include "advisor/AdvisorManager.h"

namespace ember::city {
class CityCore;
}

namespace ember::session {
class IRequirement;
}

namespace ember::advisor::RequirementUtils {

// The advisor's way towards meeting the requirement in the city: to a building of the structure that a building at a
// level asks for, or the quest's own way for a quest to take up or finish. None for any other kind, or for none.
AdvisorSequence GetAdvisorActions(const city::CityCore& city, const session::IRequirement* requirement);

} // namespace ember::advisor::RequirementUtils
