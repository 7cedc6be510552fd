/*
 * Checks that requirements about buildings, heroes and the daily routine are answered from a
 * running city. Creating a CitySimulation makes its answers available through the session's
 * RequirementCheckerManager, and disposing of it withdraws them. The tests therefore build a city
 * first and then ask the registry, which never receives the city itself.
 */
#include "city/FixtureCity.h"
#include "city/config/HeroConfig.h"
#include "city/root/CitySimulation.h"
#include "city/simulation/SimulationRequirements.h"
#include "localization/LocalizationManager.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "support/SessionTest.h"

#include <gmock/gmock.h>

namespace ember::city {
namespace {

using test::Fixture;
using test::FixtureCity;

// The registry is reached through the game session, which the plain simulation fixture does
// without.
class SimulationCheckerTest : public test::SessionTest {
protected:
    static session::RequirementCheckerManager& Registry() {
        return session::GameSession::GetManager<session::RequirementCheckerManager>();
    }
    static bool IsMet(const session::IRequirement& requirement) { return Registry().Check(&requirement); }
};

TEST_F(SimulationCheckerTest, JudgesBuildingsHeroesAndTheRoutine) {
    CitySimulation simulation(FixtureCity());
    // The time is absolute, not a span: the city is brought to hour 13, when the routine is Meal.
    simulation.Processor().UpdateWithTicks(13 * CityTime::Hour, 0, UpdateMode::Fast);
    const auto& infirmary = Fixture<BuildingStructureBase>("Infirmary#Structure");
    EXPECT_TRUE(IsMet(RequirementHasBuildingWithLevel(infirmary, 0)));
    EXPECT_FALSE(IsMet(RequirementHasBuildingWithLevel(infirmary, 1)));
    EXPECT_TRUE(IsMet(RequirementHasHeroWithLevel(Fixture<HeroConfig>("Heroes#Logger"), 1)));
    EXPECT_FALSE(IsMet(RequirementHasHeroWithLevel(Fixture<HeroConfig>("Heroes#Logger"), 2)));
    // The city has no Scout, and an absent hero does not even meet level 0.
    EXPECT_FALSE(IsMet(RequirementHasHeroWithLevel(Fixture<HeroConfig>("Heroes#Scout"), 0)));
    EXPECT_TRUE(IsMet(RequirementCurrentCityRoutine(CitizenRoutine::Meal)));
    EXPECT_FALSE(IsMet(RequirementCurrentCityRoutine(CitizenRoutine::Sleep)));

    Await(localization::LocalizationManager::Instance().Initialize(Language::EN));
    const RequirementHasBuildingWithLevel third(infirmary, 3);
    EXPECT_THAT(Registry().GetDescription(&third).value().Text.GetLocalizedText(),
                testing::MatchesRegex("<style=\"Highlight Bad\">.*fixture.infirmary.*</style> Lv. 3 required"));
}

TEST_F(SimulationCheckerTest, TheNewestCityAnswersUntilItIsDisposed) {
    // Only the second city has the scout. Disposing of the first must not take away the checkers
    // of the second. Once both are gone, the check is answered with false and logs a single error.
    const RequirementHasHeroWithLevel scout(Fixture<HeroConfig>("Heroes#Scout"), 1);
    CitySimulation first(FixtureCity());
    CitySimulation second(FixtureCity(), PreviousCitySimulationState{{{"scout", 1, 1, false}}});
    first.Dispose();
    EXPECT_TRUE(IsMet(scout));
    second.Dispose();
    EXPECT_FALSE(IsMet(scout));
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Checker not found")));
}

} // namespace
} // namespace ember::city
