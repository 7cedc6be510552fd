#include "advisor/AdvisorActions.h"
#include "city/config/BuildingConfig.h"
#include "city/root/CityCoreTest.h"
#include "city/screens/building/BuildingUI.h"
#include "foundation/AsyncTaskExtensions.h"
#include "ui/UiManager.h"

namespace ember::advisor {
namespace {

// A step that waits, or gives the answer it is told.
struct Hint final : AdvisorActionBase {
    Hint(bool answer, int* runs) : Answer(answer), Runs(runs) {}
    Task<bool> Execute(CancellationToken token) override {
        ++*Runs;
        co_await Delay(0.5f, token);
        co_return Answer;
    }
    bool Answer;
    int* Runs;
};

class AdvisorTest : public city::CityCoreTest {
protected:
    static AdvisorManager& Advisor() { return session::GameSession::GetManager<AdvisorManager>(); }
    AdvisorSequence Steps(std::initializer_list<bool> answers) {
        AdvisorSequence steps;
        for (const bool answer : answers)
            steps.push_back([this, answer] {
                ++_made;
                return std::make_shared<Hint>(answer, &_runs);
            });
        return steps;
    }
    int _made = 0;
    int _runs = 0;
};

TEST_F(AdvisorTest, AStepThatIsNotDoneStopsTheRunBeforeTheNextIsEvenMade) {
    EXPECT_TRUE(Await(Advisor().Execute(AdvisorSequence{})));
    EXPECT_FALSE(Await(Advisor().Execute(Steps({true, false, true}))));
    EXPECT_EQ(_made, 2);
    EXPECT_EQ(_runs, 2);
}

TEST_F(AdvisorTest, ANewRunCancelsTheOneInProgress) {
    const Task<bool> first = Advisor().Execute(Steps({true, true}));
    Step();
    const Task<bool> second = Advisor().Execute(Steps({true}));
    EXPECT_FALSE(Await(first));
    EXPECT_TRUE(Await(second));
    EXPECT_THAT(_log.Warnings(), testing::Contains("Some advisor was cancelled by other advisor start"));
}

TEST_F(AdvisorTest, FocusingABuildingOpensItsWindowAndAnUnloadedCityIsNotDone) {
    EnterCity();
    AdvisorFocusBuilding focus("city1", &test::Fixture<city::BuildingConfig>("Sawmill"), true, 0, 0.5f);
    EXPECT_TRUE(Await(focus.Execute({})));
    EXPECT_TRUE(session::GameSession::GetUiManager().IsUIOpened<city::BuildingUI>());
    AdvisorFocusBuilding elsewhere("city2", std::string("sawmill"), true, 0, 0.5f);
    EXPECT_FALSE(Await(elsewhere.Execute({})));
    AdvisorFocusBuilding nothing("city1", std::string(), true, 0, 0.5f);
    EXPECT_FALSE(Await(nothing.Execute({})));
}

} // namespace
} // namespace ember::advisor
