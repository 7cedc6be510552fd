/*
 * Checks the saved tutorial record and the restrictions on what may be tapped. The first tests
 * send commands against the player's progress, restart the game or parse a saved text, and compare
 * what was kept. The rest register restrictions with the shared manager, ask the Check functions
 * what is still allowed, and count removal events through a subscription.
 */
#include "foundation/GlobalEventManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/OutsideServices.h"
#include "session/progress/ProgressFile.h"
#include "support/SessionTest.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorCommands.h"
#include "json/JsonHelper.h"

#include <gmock/gmock.h>

namespace ember::tutorial {
namespace {

using namespace RestrictUtils;
using testing::ElementsAre;

using TutorRecord = test::SessionTest;

// The milestones of the analytics log, in order.
std::vector<std::string> Milestones(const test::LogCapture& log) {
    std::vector<std::string> names;
    // Cuts the name out between the 12 characters of "[analytics] " and the first colon, so a line
    // starting "[analytics] first_fight_start:" gives first_fight_start. Without a colon the rest
    // of the line is taken.
    for (const std::string& line : log.Infos()) {
        if (line.starts_with("[analytics] first_fight") || line.starts_with("[analytics] tutorial_complete"))
            names.push_back(line.substr(12, line.find(':') - 12));
    }
    return names;
}

TEST_F(TutorRecord, EachStepIsRecordedOnceAndKept) {
    // Called once before the restart and once after it, because the restarted game needs its
    // analytics manager added again.
    const auto startAnalytics = [] {
        const services::AnalyticsDestinations offline{"", "", services::CreateLocalAttributionService(),
                                                      services::CreateLocalSocialEventsService()};
        return session::GameSession::AddManager<services::AnalyticsManager>(offline).Initialize();
    };
    Await(startAnalytics());
    EXPECT_TRUE(CompleteTutorCommand("3AssignWorker").TryExecute());
    EXPECT_TRUE(SetFirstBattleStartedCommand().TryExecute());
    TutorApplyRewardCommand(std::make_shared<session::RewardItem>(session::ItemId::Gem, 5)).Execute();
    RestartGame();
    Await(startAnalytics());

    // Refused after the restart, which shows that the step was saved and not just held in memory.
    EXPECT_FALSE(CompleteTutorCommand("3AssignWorker").TryExecute());
    EXPECT_EQ(TutorRequirementChecks::TutorIsComplete("3AssignWorker"), PreconditionResult::Ok);
    // Ids are compared with case: a small a makes a different, incomplete step.
    EXPECT_EQ(TutorRequirementChecks::TutorIsComplete("3assignWorker"), PreconditionResult::TutorNotComplete);
    EXPECT_FALSE(SetFirstBattleStartedCommand().TryExecute());
    EXPECT_TRUE(SetFirstBattleFinishedCommand().TryExecute());
    EXPECT_FALSE(SetFirstBattleFinishedCommand().TryExecute());
    // The reward's 5 on top of 100 gems, so it was applied once and survived the restart.
    EXPECT_EQ(Progress().ItemsState.GetItemCount(session::ItemId::Gem), 105);
    // The log spans both sessions. Three commands succeeded, one of them after the restart, and
    // the three refused ones left no milestone.
    EXPECT_THAT(Milestones(_log), ElementsAre("tutorial_complete", "first_fight_start", "first_fight_end"));
}

TEST_F(TutorRecord, ASavedRecordKeepsItsKeysAndAMissingFlagIsFalse) {
    const auto progress =
        session::ParsePlayerProgress(R"({"ItemsState": {}, "CitiesState": {"_states": [{"_id": "city1"}]},)"
                                     R"("TutorialState": {"_completedTutors": ["01CollectIron", "3AssignWorker"]}})");
    // A reference into the parsed progress, which has to stay alive while the record is used.
    ITutorState& record = progress->TutorialState;
    EXPECT_FALSE(record.IsFirstBattleStarted);
    EXPECT_FALSE(record.IsFirstBattleFinished);
    EXPECT_TRUE(record.IsTutorComplete("3AssignWorker"));
    EXPECT_FALSE(record.IsTutorComplete("Tutorial2AssignWorker"));
    // Compares the exact text, so key names and their order matter. Flags that were absent from
    // the input are written out as false.
    EXPECT_EQ(JsonHelper::SerializeToStringNoFormatting(record),
              R"({"IsFirstBattleStarted":false,"IsFirstBattleFinished":false,)"
              R"("_completedTutors":["01CollectIron","3AssignWorker"]})");
}

// Goes up by one on Initialize and down by one on Dispose, so a repeated call of either shows up
// in the balance. It derives from a concrete restriction so that it can also stand for an heir in
// the test of removal by type.
struct CountedRestriction : OneBuildingTapRestriction {
    CountedRestriction() : OneBuildingTapRestriction("mill") {}
    void Initialize() override { ++balance; }
    void Dispose() override { --balance; }
    int balance = 0;
};

class Restrictions : public test::SessionTest, public ISubscriber<RestrictionsRemoveEvent> {
protected:
    Restrictions() { GlobalEventManager::Subscribe(*this); }
    // Records how many restrictions each event carries, which tells one removal of two from two
    // removals of one.
    void OnEvent(const RestrictionsRemoveEvent& event) override { _removals.push_back(event.Restrictions.size()); }

    static auto Building(std::string id) { return std::make_shared<OneBuildingTapRestriction>(std::move(id)); }
    static auto Entity(std::string id) { return std::make_shared<OneAdventureEntityTapRestriction>(std::move(id)); }

    std::vector<size_t> _removals;
};

TEST_F(Restrictions, DecideWhatMayBeTapped) {
    const std::pair<RestrictionList, std::string> cases[] = {
        {{}, "mill mine citizen rock tree "},
        {{std::make_shared<NoCityEntitiesTapRestriction>()}, "mill mine citizen rock tree "},
        {{Building("mill")}, "mill "},
        {{Building("mill"), Building("mine")}, "mill mine "},
        {{Entity("rock")}, "rock "},
        {{Building("mill"), Entity("rock")}, "mill "},
    };
    for (const auto& [restrictions, expected] : cases) {
        for (const auto& restriction : restrictions)
            Manager().Register(restriction);
        std::string allowed;
        for (const std::string building : {"mill", "mine"})
            allowed += CheckBuilding(building) ? building + " " : "";
        allowed += CheckCitizen() ? "citizen " : "";
        for (const std::string entity : {"rock", "tree"})
            allowed += CheckEntity(entity) ? entity + " " : "";
        EXPECT_EQ(allowed, expected);
        // The manager is shared between the cases, so each has to leave it empty for the next.
        Manager().UnregisterAll();
    }
}

TEST_F(Restrictions, AreLiftedOnceByEitherWay) {
    const auto restriction = std::make_shared<CountedRestriction>();
    const Action lift = Manager().Register(restriction);
    // Registering the same object again yields an empty action, as the first registration still
    // stands.
    EXPECT_FALSE(Manager().Register(restriction));
    Manager().Unregister(restriction);
    // The restriction is already gone, so this late call must change nothing: the balance stays at
    // 0 instead of falling to -1.
    lift();
    EXPECT_EQ(restriction->balance, 0);

    Manager().Register(restriction)();
    Manager().Unregister(restriction);
    EXPECT_EQ(restriction->balance, 1);
    EXPECT_THAT(_removals, ElementsAre(1, 1));
}

TEST_F(Restrictions, UnregisteringATypeSparesItsHeirs) {
    Manager().Register(Building("mill"));
    Manager().Register(std::make_shared<CountedRestriction>());
    Manager().Register(Building("mill"));
    // Matches the exact type, so both mill restrictions go in one event of size 2 while the
    // derived one stays. The repeated call finds nothing and publishes no event, which is why a
    // single removal is recorded.
    Manager().Unregister(typeid(OneBuildingTapRestriction));
    Manager().Unregister(typeid(OneBuildingTapRestriction));
    EXPECT_THAT(_removals, ElementsAre(2));
    EXPECT_TRUE(Manager().Has<CountedRestriction>());
}

} // namespace
} // namespace ember::tutorial
