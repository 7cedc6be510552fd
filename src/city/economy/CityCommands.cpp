/*
 * Holds the commands that change the player's city records, and the checks that guard them. A
 * check reads the record and returns Ok or the reason for refusal, while ExecuteInternal makes the
 * change. The running city comes into it only when waiting rewards are applied.
 */
#include "city/economy/CityCommands.h"

#include "base/Log.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityState.h"
#include "city/simulation/City.h"
#include "quests/QuestBoardConfig.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::city {
namespace {

using enum PreconditionResult;
using session::GameSession;

// Null for a city that is not unlocked, which the checks below report as CityNotExists.
const CityState* RecordOf(std::string_view cityId) {
    return GameSession::GetPlayerProgress().CitiesState.GetCityState(cityId);
}

} // namespace

namespace CityRequirementChecks {

PreconditionResult CityUnlocked(std::string_view cityId) {
    return RecordOf(cityId) ? Ok : CityNotExists;
}

PreconditionResult CityIsNoCompleteYet(std::string_view cityId) {
    const CityState* record = RecordOf(cityId);
    if (!record)
        return CityNotExists;
    return record->IsComplete() ? CityCompleteAlready : Ok;
}

PreconditionResult CityHasSimulationRewards(std::string_view cityId) {
    const CityState* record = RecordOf(cityId);
    if (!record)
        return CityNotExists;
    return record->SimulationRewards().empty() ? NoCitySimulationRewards : Ok;
}

PreconditionResult AllQuestsAreComplete(std::string_view cityId) {
    const quests::QuestBoardConfig* board = GameSession::GetConfigs().AllCitiesConfig().Get(cityId).QuestBoard();
    const CityState* record = RecordOf(cityId);
    if (!record)
        return CityNotExists;
    // Only Finished will do: a quest that is Completed but not yet Finished still holds the city
    // back.
    const auto isFinished = [&](const quests::QuestConfig& quest) {
        return record->GetQuestsState().GetStage(quest.Id()) == quests::QuestStage::Finished;
    };
    // A city without a board, or with empty quest lists, counts as done.
    const bool isDone =
        !board || (std::ranges::all_of(board->Main(), isFinished) && std::ranges::all_of(board->Side(), isFinished));
    return isDone ? Ok : QuestNotCompleted;
}

PreconditionResult NextCityConfigExists(std::string_view nextCityId) {
    return GameSession::GetConfigs().AllCitiesConfig().IsCityExists(nextCityId) ? Ok : NextCityNotExists;
}

} // namespace CityRequirementChecks

using namespace CityRequirementChecks;

void SaveSimulationStateCommand::ExecuteInternal() {
    Progress().CitiesState.Get(_cityId).SetState(_state);
}

session::Preconditions ApplySimulationRewardsCommand::GetPreconditionFuncs() const {
    return {[this] { return CityHasSimulationRewards(_cityId); }};
}

void ApplySimulationRewardsCommand::ExecuteInternal() {
    CityState& record = Progress().CitiesState.Get(_cityId);
    // The exchange empties the record's list before the first reward is applied, so none can be
    // given twice, and a reward that adds to that list does not disturb this loop.
    for (const auto& reward : std::exchange(record.SimulationRewards(), {}))
        Log::Guarded([&] { Required(reward).ApplyToCity(Progress(), _city); });
    // Taken after the loop so that the stored snapshot includes what the rewards changed.
    record.SetState(_city.GetState());
}

session::Preconditions CompleteCityCommand::GetPreconditionFuncs() const {
    return {
        [this] { return CityUnlocked(_cityId); },
        [this] { return CityIsNoCompleteYet(_cityId); },
        [this] { return AllQuestsAreComplete(_cityId); },
        [this] { return NextCityConfigExists(_nextCityId); },
    };
}

void CompleteCityCommand::ExecuteInternal() {
    CitiesState& cities = Progress().CitiesState;
    // The reference outlives the Unlock below: the list may reallocate, but it holds pointers and
    // the record itself does not move.
    const CityState& current = cities.Get(cities.CurrentCityId());
    cities.Complete(_cityId);
    cities.Unlock(_nextCityId).TransferCityProgress(current);
    // Removed by address, not by id, so the record just unlocked stays even if both share an id.
    // The switch of city comes after, since the current record was found through the old id.
    cities.Remove(current);
    cities.SwitchToCity(_nextCityId);
    // Both flags describe whichever city is current, so the new one starts with them cleared.
    cities.SetCityStarted(false);
    cities.SetCityEnding(false);
}

session::Preconditions CompleteCityStartCommand::GetPreconditionFuncs() const {
    return {[this] { return CityUnlocked(_cityId); }};
}

void CompleteCityStartCommand::ExecuteInternal() {
    Progress().CitiesState.SetCityStarted(true);
}

// The ending flag is kept once for all cities, so a command naming another city than the current
// one is refused.
session::Preconditions SetCityEndingCommand::GetPreconditionFuncs() const {
    return {[this] { return CityUnlocked(_cityId); },
            [this] {
                return GameSession::GetPlayerProgress().CitiesState.CurrentCityId() == _cityId ? Ok : CityIdInvalid;
            }};
}

void SetCityEndingCommand::ExecuteInternal() {
    Progress().CitiesState.SetCityEnding(_ending);
}

} // namespace ember::city
