/*
 * Routes a reward to its city by whether that city is running: a live city takes it at once and
 * its new state is stored, otherwise the reward is queued in the saved record.
 */
#include "city/economy/CityRewardBase.h"

#include "city/config/AllCityConfigs.h"
#include "city/economy/CityState.h"
#include "city/economy/RunningCities.h"
#include "city/simulation/City.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::city {

using session::GameSession;

const CityConfig& CityRewardBase::GetCityConfig() const {
    return GameSession::GetConfigs().AllCitiesConfig().Get(_cityId);
}

City& CityRewardBase::GetRunningCity() const {
    return GameSession::GetManager<RunningCities>().Get(_cityId);
}

void ISimulationReward::Apply(session::PlayerProgress& progress, session::ItemChangeReason) const {
    CityState& record = progress.CitiesState.Get(CityId());
    if (City* city = GameSession::GetManager<RunningCities>().Find(CityId())) {
        ApplyToCity(progress, *city);
        // The write that marks this reward as given must hold what it gave.
        record.SetState(city->GetState());
    } else {
        // The copy keeps its seconds or multiplier, not a settled amount; that is worked out when
        // `ApplyToCity` finally runs.
        record.SimulationRewards().push_back(std::static_pointer_cast<ISimulationReward>(Clone()));
    }
}

} // namespace ember::city
