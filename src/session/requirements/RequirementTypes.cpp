/*
 * Registers the five logic requirement kinds, the same five that InstallLogicChecker covers.
 */
#include "session/requirements/RequirementTypes.h"

#include "base/TypeOf.h"
#include "session/requirements/LogicRequirements.h"

namespace ember::session {

void RegisterRequirementTypes() {
    RegisterTypes<RequirementAND, RequirementOR, RequirementNOT, RequirementDISABLED, RequirementSuccess>();
}

} // namespace ember::session
