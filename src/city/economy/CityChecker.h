#pragma once

#include "session/requirements/RequirementCheckerManager.h"

namespace ember::city {

// Judges requirements about cities and quests from the player's progress. Each city's root owns one, and the one
// initialised last answers.
class CityChecker final : public session::IRequirementChecker {
public:
    explicit CityChecker(std::string cityId) : _cityId(std::move(cityId)) {}

    void Initialize();
    void Dispose();

    bool Check(const session::IRequirement& requirement) const override;
    std::optional<session::RequirementDescription>
    GetDescription(const session::IRequirement& requirement) const override;

private:
    std::string _cityId;
};

} // namespace ember::city
