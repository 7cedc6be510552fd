#pragma once

#include "session/requirements/RequirementCheckerManager.h"

namespace ember::city {

class City;

// Judges the requirements that depend on a running city, which owns it. The newest city's checker is the one asked.
class SimulationChecker final : public session::IRequirementChecker {
public:
    explicit SimulationChecker(const City& simulation) : _simulation(simulation) {}

    // These install and withdraw it. A city that runs with no game session has nobody to answer to, and skips both.
    void Initialize();
    void Dispose();

    bool Check(const session::IRequirement& requirement) const override;
    std::any EvalCurrent(const session::IRequirement& requirement) const override;
    std::optional<session::RequirementDescription>
    GetDescription(const session::IRequirement& requirement) const override;

private:
    // Nothing for a kind that is not its own.
    std::optional<bool> Judge(const session::IRequirement& requirement) const;

    const City& _simulation;
};

} // namespace ember::city
