#pragma once

#include "session/commands/BaseCommand.h"

// The two ways of spending a hero's shards.
namespace ember::city {

class City;

namespace HeroesHelper {

// Inside the command that has added shards: if they pay for a locked hero, unlocks the hero at level 1. A hero of
// the train's trade is put to work there.
void TryUnlockNewHero(session::PlayerProgress& progress, City& city, const std::string& heroGuid);

} // namespace HeroesHelper

namespace HeroRequirementChecks {

PreconditionResult ShardsEnoughToGradeUp(std::string_view cityId, const std::string& heroId, int shardsToGradeUp);

} // namespace HeroRequirementChecks

// Takes the shards only. When it succeeds, the caller raises the grade in the running city and saves it.
class GradeUpHeroCommand final : public session::BaseCommand {
public:
    GradeUpHeroCommand(std::string cityId, std::string heroId, int shardsToGradeUp)
        : _cityId(std::move(cityId)), _heroId(std::move(heroId)), _shardsToGradeUp(shardsToGradeUp) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _cityId;
    std::string _heroId;
    int _shardsToGradeUp;
};

} // namespace ember::city
