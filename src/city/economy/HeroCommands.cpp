/*
 * Spends a hero's shards by raising the Spent count in the player's progress; Total is left as it
 * is, and the difference is what remains. Unlocking checks its own terms and charges at once, on a
 * city that is running. Grading up is a command whose precondition asks the configuration first
 * and the progress after it, so that an unknown city or hero is told apart from a lack of shards.
 */
#include "city/economy/HeroCommands.h"

#include "city/config/AllCityConfigs.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/economy/CityState.h"
#include "city/simulation/City.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::city {

using session::GameSession;

void HeroesHelper::TryUnlockNewHero(session::PlayerProgress& progress, City& city, const std::string& heroGuid) {
    HeroesState& record = progress.CitiesState.Get(city.Config().Balance->Id()).GetHeroesState();
    const HeroShardState* shards = record.TryGetShard(heroGuid);
    const auto* config = city.Config().Heroes.Find([&](const auto& hero) { return hero.Balance->Guid() == heroGuid; });
    // A hero with no shard entry, unknown to this city or marked as unlocked is passed over
    // without a charge.
    if (!shards || !config || config->Unlocked)
        return;
    const int price = config->ShardsToGradeUp;
    if (shards->Current() < price)
        return;

    CityHero& hero = city.Heroes().UnlockHero(heroGuid, 1, 1);
    Building* train = city.GetBuilding(BuildingType::Train);
    if (train && train->Config().Structure->Specialization() == config->Specialization)
        city.Heroes().AssignHeroToBuilding(hero, *train);
    city.Save();
    // With 12 in Total, 5 in Spent and a price of 5, Spent becomes 10 and 2 remain. The entry was
    // found above, so the index adds none.
    record.Shards[heroGuid].Spent += price;
}

PreconditionResult HeroRequirementChecks::ShardsEnoughToGradeUp(std::string_view cityId, const std::string& heroId,
                                                                int shardsToGradeUp) {
    const AllCityConfigs& cities = GameSession::GetConfigs().AllCitiesConfig();
    if (!cities.IsCityExists(cityId))
        return PreconditionResult::CityNotExists;
    if (!cities.Get(cityId).HeroCollection()->GetHeroConfig(heroId))
        return PreconditionResult::HeroNotExistsInCity;
    const CityState* city = GameSession::GetPlayerProgress().CitiesState.GetCityState(cityId);
    if (!city)
        return PreconditionResult::CityNotExists;
    const HeroShardState* shards = city->GetHeroesState().TryGetShard(heroId);
    // A missing entry counts as too few, even for a price of 0.
    return shards && shards->Current() >= shardsToGradeUp ? PreconditionResult::Ok
                                                          : PreconditionResult::HeroShardsNotEnough;
}

session::Preconditions GradeUpHeroCommand::GetPreconditionFuncs() const {
    return {[this] { return HeroRequirementChecks::ShardsEnoughToGradeUp(_cityId, _heroId, _shardsToGradeUp); }};
}

// Relies on the precondition having found the entry: for a missing key the index would add one
// with nothing in Total.
void GradeUpHeroCommand::ExecuteInternal() {
    Progress().CitiesState.Get(_cityId).GetHeroesState().Shards[_heroId].Spent += _shardsToGradeUp;
}

} // namespace ember::city
