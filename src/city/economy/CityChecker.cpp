/*
 * Answers requirements about cities and quests for one city id, and puts a requirement into words
 * for display. Initialize registers the object itself for four kinds of requirement and Dispose
 * withdraws it, so it has to stay in place between the two calls.
 */
#include "city/economy/CityChecker.h"

#include "city/economy/CityRequirements.h"
#include "city/economy/CityState.h"
#include "city/economy/RewardTexts.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "quests/QuestsModel.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::city {

using namespace session;
using quests::QuestStage;

void CityChecker::Initialize() {
    // These kinds mirror the casts in Check; one added here without a branch there would be
    // answered with false.
    GameSession::GetManager<RequirementCheckerManager>()
        .Install<RequirementCityUnlocked, RequirementQuestActive, RequirementQuestCompleted, RequirementCurrentCity>(
            *this);
}

void CityChecker::Dispose() {
    GameSession::GetManager<RequirementCheckerManager>().Uninstall(*this);
}

bool CityChecker::Check(const IRequirement& requirement) const {
    const CitiesState& cities = GameSession::GetPlayerProgress().CitiesState;
    // Looked up only when a quest is asked about, so the two city requirements need no record of
    // this city.
    const auto stageOf = [&](const std::string& questId) {
        return Required(cities.GetCityState(_cityId)).GetQuestsState().GetStage(questId);
    };

    if (const auto* unlocked = dynamic_cast<const RequirementCityUnlocked*>(&requirement))
        return cities.IsCityUnlocked(unlocked->CityId());
    if (const auto* current = dynamic_cast<const RequirementCurrentCity*>(&requirement))
        return cities.CurrentCityId() == current->CityId();
    // An exact match: a quest that has moved past Activated is no longer active.
    if (const auto* active = dynamic_cast<const RequirementQuestActive*>(&requirement))
        return stageOf(active->QuestId()) == QuestStage::Activated;
    // Later stages count too, which relies on the order of QuestStage's values.
    if (const auto* completed = dynamic_cast<const RequirementQuestCompleted*>(&requirement))
        return stageOf(completed->QuestId()) >= QuestStage::Completed;
    return false;
}

std::optional<RequirementDescription> CityChecker::GetDescription(const IRequirement& requirement) const {
    // Stays null for the city requirements, which then take the fallback below.
    const std::string* questId = nullptr;
    if (const auto* active = dynamic_cast<const RequirementQuestActive*>(&requirement))
        questId = &active->QuestId();
    else if (const auto* completed = dynamic_cast<const RequirementQuestCompleted*>(&requirement))
        questId = &completed->QuestId();
    // A quest is named as the book names it, while the city's book is there to ask.
    if (const Handle<CityCore> core = GameSession::GetManager<CityCoresManager>().TryGet(_cityId);
        questId && core && core->QuestsModel())
        return RequirementDescription{"", core->QuestsModel()->GetQuestLocalizedName(*questId)};
    // With no quest or no book, the requirement's own text fills both fields.
    const std::string name = requirement.ToString();
    return RequirementDescription{name, ConstText(name)};
}

} // namespace ember::city
