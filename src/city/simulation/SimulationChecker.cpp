/*
 * Answers the session's requirements from the live state of one city. Initialize installs the
 * checker for three kinds of requirement, and Dispose withdraws it. Judge tells the kinds apart by
 * their dynamic type and does the comparing; Check and EvalCurrent only differ in what they make
 * of a kind it does not know.
 */
#include "city/simulation/SimulationChecker.h"

#include "city/config/CityRuntimeConfig.h"
#include "city/simulation/City.h"
#include "city/simulation/SimulationRequirements.h"
#include "localization/TextId.h"
#include "session/GameSession.h"

namespace ember::city {

using session::GameSession;
using session::IRequirement;
using session::RequirementCheckerManager;

void RequirementHasBuildingWithLevel::OnAfterLoad() {
    session::RequireField(_buildingType, "buildingType");
}

void RequirementHasHeroWithLevel::OnAfterLoad() {
    session::RequireField(_hero, "hero");
}

void SimulationChecker::Initialize() {
    if (!GameSession::HasManager<RequirementCheckerManager>())
        return;
    GameSession::GetManager<RequirementCheckerManager>()
        .Install<RequirementHasBuildingWithLevel, RequirementHasHeroWithLevel, RequirementCurrentCityRoutine>(*this);
}

void SimulationChecker::Dispose() {
    if (GameSession::HasManager<RequirementCheckerManager>())
        GameSession::GetManager<RequirementCheckerManager>().Uninstall(*this);
}

bool SimulationChecker::Check(const IRequirement& requirement) const {
    // A kind that Judge does not know counts as not met.
    return Judge(requirement).value_or(false);
}

std::any SimulationChecker::EvalCurrent(const IRequirement& requirement) const {
    const std::optional<bool> met = Judge(requirement);
    // An empty value means that there is no answer, which a caller can tell from an answer of
    // false.
    return met ? std::any(*met) : std::any();
}

std::optional<session::RequirementDescription>
SimulationChecker::GetDescription(const IRequirement& requirement) const {
    // Only the building requirement has a text; the others get none.
    const auto* wanted = dynamic_cast<const RequirementHasBuildingWithLevel*>(&requirement);
    if (!wanted)
        return std::nullopt;

    using namespace localization;
    using namespace LocalizationHelper;
    LocaleData text(std::vector{
        GetText_Const("<style=\"Highlight Bad\">"),
        GetText_Localized(Required(wanted->GetBuildingType()).LocaleName()),
        GetText_Const("</style>"),
        GetText_Localized(TextId::LevelUpRequirementWarning),
    });
    // Fills the level into the text: a minimum level of 3 replaces the placeholder with "3".
    text.AddReplacer(CreateReplaceFunc_Const("{level}", std::to_string(wanted->MinLevel())));
    return session::RequirementDescription{{}, text};
}

std::optional<bool> SimulationChecker::Judge(const IRequirement& requirement) const {
    if (const auto* wanted = dynamic_cast<const RequirementHasBuildingWithLevel*>(&requirement)) {
        // One building must match in both structure and level. A higher level will do: level 3
        // meets a minimum of 2.
        return std::ranges::any_of(_simulation.Buildings(), [&](const auto& building) {
            return building->Config().Structure == wanted->GetBuildingType() &&
                   building->Config().Level >= wanted->MinLevel();
        });
    }
    if (const auto* wanted = dynamic_cast<const RequirementHasHeroWithLevel*>(&requirement)) {
        // The hero is looked up by identifier, and one that is not found leaves the requirement
        // unmet.
        const CityHero* hero = _simulation.Heroes().FindHero(Required(wanted->Hero()).Guid());
        return hero && hero->Config().Level >= wanted->MinLevel();
    }
    if (const auto* wanted = dynamic_cast<const RequirementCurrentCityRoutine*>(&requirement))
        return _simulation.CurrentRoutine() == wanted->Routine();
    return std::nullopt;
}

} // namespace ember::city
