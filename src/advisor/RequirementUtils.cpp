/*
 * Turns a requirement into advisor steps by testing it for three concrete kinds in turn. The
 * building kind gives a single step, made on demand, while both quest kinds go through one helper
 * that asks the city's quests model.
 */
#include "advisor/RequirementUtils.h"

#include "advisor/AdvisorActions.h"
#include "city/economy/CityRequirements.h"
#include "city/root/CityCore.h"
#include "city/simulation/SimulationRequirements.h"
#include "quests/QuestsModel.h"

namespace ember::advisor::RequirementUtils {
namespace {

AdvisorSequence QuestActions(const city::CityCore& city, const std::string& questId) {
    const quests::QuestsModel* quests = city.QuestsModel();
    return quests ? quests->GetQuestAdvisorActions(questId) : AdvisorSequence();
}

} // namespace

AdvisorSequence GetAdvisorActions(const city::CityCore& city, const session::IRequirement* requirement) {
    if (const auto* building = dynamic_cast<const city::RequirementHasBuildingWithLevel*>(requirement))
        return {
            // The id and the structure are captured by value, because the step is made after this
            // call has returned.
            [cityId = city.CityId(), structure = building->GetBuildingType()]() -> std::shared_ptr<AdvisorActionBase> {
                return std::make_shared<AdvisorFocusBuildingByStructure>(cityId, structure, false);
            }};
    if (const auto* active = dynamic_cast<const city::RequirementQuestActive*>(requirement))
        return QuestActions(city, active->QuestId());
    if (const auto* completed = dynamic_cast<const city::RequirementQuestCompleted*>(requirement))
        return QuestActions(city, completed->QuestId());
    // A null requirement ends here too, since a dynamic_cast of null gives null.
    return {};
}

} // namespace ember::advisor::RequirementUtils
