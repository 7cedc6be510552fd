#pragma once

#include "city/simulation/CitySnapshot.h"
#include "session/commands/BaseCommand.h"

namespace ember::city {

namespace CityRequirementChecks {

PreconditionResult CityUnlocked(std::string_view cityId);
PreconditionResult CityIsNoCompleteYet(std::string_view cityId);
PreconditionResult CityHasSimulationRewards(std::string_view cityId);
// The main and side quests; hidden chains do not count. Throws unless the city's configuration is loaded.
PreconditionResult AllQuestsAreComplete(std::string_view cityId);
PreconditionResult NextCityConfigExists(std::string_view nextCityId);

} // namespace CityRequirementChecks

class SaveSimulationStateCommand final : public session::BaseCommand {
public:
    SaveSimulationStateCommand(std::string cityId, CitySnapshot state)
        : _cityId(std::move(cityId)), _state(std::move(state)) {}

private:
    void ExecuteInternal() override;

    std::string _cityId;
    CitySnapshot _state;
};

// Gives a running city the rewards that waited for it, and stores the city with them. One that fails is logged and
// dropped.
class ApplySimulationRewardsCommand final : public session::BaseCommand {
public:
    ApplySimulationRewardsCommand(std::string cityId, City& city) : _cityId(std::move(cityId)), _city(city) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    City& _city;
};

// Moves on to the next city with the shards and the saved heroes. The rest of the current city's record is dropped.
class CompleteCityCommand final : public session::BaseCommand {
public:
    CompleteCityCommand(std::string cityId, std::string nextCityId)
        : _cityId(std::move(cityId)), _nextCityId(std::move(nextCityId)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    std::string _nextCityId;
};

// Notes that the start cutscene has been played.
class CompleteCityStartCommand final : public session::BaseCommand {
public:
    explicit CompleteCityStartCommand(std::string cityId) : _cityId(std::move(cityId)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
};

// Notes that the current city's end has begun, or has played through.
class SetCityEndingCommand final : public session::BaseCommand {
public:
    SetCityEndingCommand(std::string cityId, bool ending) : _cityId(std::move(cityId)), _ending(ending) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    bool _ending;
};

} // namespace ember::city
