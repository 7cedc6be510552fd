#pragma once

#include "session/requirements/RequirementCheckerManager.h"

namespace ember::adventure {

class IAdventureContext;

// Answers the adventure's requirements from the map and its tag index, for as long as the adventure that owns it runs.
// Fog requirements have an answer but no current value.
class EntityChecker final : public session::IRequirementChecker {
public:
    explicit EntityChecker(const IAdventureContext& context) : _context(context) {}

    // Installs it for the entity and fog kinds; with no game session there is nobody to answer to.
    EntityChecker& Initialize();
    void Dispose();

    bool Check(const session::IRequirement& requirement) const override;
    std::any EvalCurrent(const session::IRequirement& requirement) const override;
    std::any EvalTarget(const session::IRequirement& requirement) const override;

private:
    const IAdventureContext& _context;
};

} // namespace ember::adventure
