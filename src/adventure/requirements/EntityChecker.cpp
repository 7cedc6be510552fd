/*
 * Connects requirement objects to the state of the running adventure. Initialize registers this
 * object with the session's checker manager for four kinds, and Dispose withdraws it; both do
 * nothing when the session has no such manager. Check picks the kind by dynamic cast and asks the
 * tag index or the map, while the two Eval methods supply the figures behind entity requirements.
 */
#include "adventure/requirements/EntityChecker.h"

#include "adventure/AdventureContext.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/requirements/EntityRequirements.h"
#include "adventure/tags/TagsController.h"
#include "session/GameSession.h"

namespace ember::adventure {
namespace {

using session::GameSession;
using session::IRequirement;
using session::RequirementCheckerManager;

// Without a tag index the count is 0, so a comparison that 0 satisfies still passes.
int CountEntities(const IAdventureContext& context, const TagSelector& selector) {
    const TagsController* tags = context.MapEntitiesTags();
    return tags ? tags->Count(selector) : 0;
}

} // namespace

EntityChecker& EntityChecker::Initialize() {
    if (GameSession::HasManager<RequirementCheckerManager>())
        GameSession::GetManager<RequirementCheckerManager>()
            .Install<RequirementEntityExist, RequirementEntityCNT, RequirementHighFogZoneUnlocked,
                     RequirementLowFogZoneUnlocked>(*this);
    return *this;
}

void EntityChecker::Dispose() {
    if (GameSession::HasManager<RequirementCheckerManager>())
        GameSession::GetManager<RequirementCheckerManager>().Uninstall(*this);
}

bool EntityChecker::Check(const IRequirement& requirement) const {
    if (const auto* exist = dynamic_cast<const RequirementEntityExist*>(&requirement)) {
        // No tag index means no match, so the requirement is unmet.
        const TagsController* tags = _context.MapEntitiesTags();
        return tags && tags->Any(exist->TagSelector());
    }
    // With a target of 3 and two matches, the requirement's own operator compares 2 with 3.
    if (const auto* count = dynamic_cast<const RequirementEntityCNT*>(&requirement))
        return session::RequirementExtensions::Check(*count, CountEntities(_context, count->TagSelector()));
    const IAdventureMap* map = _context.Map();
    if (const auto* high = dynamic_cast<const RequirementHighFogZoneUnlocked*>(&requirement))
        return map && map->IsHighFogUnlocked(high->ZoneId());
    if (const auto* low = dynamic_cast<const RequirementLowFogZoneUnlocked*>(&requirement))
        return map && map->IsLowFogUnlocked(low->ZoneId());
    // A kind not handled above is unmet.
    return false;
}

std::any EntityChecker::EvalCurrent(const IRequirement& requirement) const {
    if (const auto* exist = dynamic_cast<const RequirementEntityExist*>(&requirement))
        return Check(*exist);
    if (const auto* count = dynamic_cast<const RequirementEntityCNT*>(&requirement))
        return CountEntities(_context, count->TagSelector());
    // Empty for fog kinds, so callers must test for a value before casting.
    return {};
}

std::any EntityChecker::EvalTarget(const IRequirement& requirement) const {
    if (dynamic_cast<const RequirementEntityExist*>(&requirement))
        return 1;
    if (const auto* count = dynamic_cast<const RequirementEntityCNT*>(&requirement))
        return count->Value();
    return {};
}

} // namespace ember::adventure
