#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorHighlights.h"
#include "city/config/BuildingConfig.h"
#include "city/root/CityCoreTest.h"
#include "city/screens/building/BuildingUI.h"
#include "foundation/AsyncTaskExtensions.h"
#include "ui/UiManager.h"
#include "ui/widgets/HighlightFrameView.h"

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

// Leaves a mark of how far it got, then fails.
struct Breaks final : AdvisorActionBase {
    Breaks() {
        Tag = "Broken";
        DebugLog.emplace("UI,");
    }
    Task<bool> Execute(CancellationToken /*token*/) override {
        throw InvalidOperationError("the window has gone");
        co_return true;
    }
};

TEST_F(AdvisorTest, AFailureNamesItsStepAndHowFarItGot) {
    EXPECT_FALSE(Await(Advisor().Execute(std::make_shared<Breaks>())));
    EXPECT_THAT(_log.TakeErrors(), testing::Contains(testing::HasSubstr("AdvisorTag:Broken Log:UI,")));
}

struct Productions final : ISubscriber<BuildingProductionHighlightedEvent> {
    Productions() { GlobalEventManager::Subscribe(*this); }
    ~Productions() override { GlobalEventManager::Unsubscribe(*this); }
    void OnEvent(const BuildingProductionHighlightedEvent& /*event*/) override { ++count; }
    int count = 0;
};

TEST_F(AdvisorTest, AFrameWaitsHalfASecondForItsWindowAndSaysWhenItFramedProduction) {
    EnterCity();
    Productions productions;
    const double start = Time().UnscaledNow();
    EXPECT_FALSE(Await(Advisor().Execute(std::make_shared<AdvisorHighlightBuildingProduction>(1.f))));
    EXPECT_GE(Time().UnscaledNow() - start, 0.5);
    EXPECT_EQ(productions.count, 0);

    AdvisorSequence steps{
        [] { return std::make_shared<AdvisorFocusBuilding>("city1", std::string("sawmill"), true, 0, 0.5f); },
        [] { return std::make_shared<AdvisorHighlightBuildingProduction>(1.f); },
        [] { return std::make_shared<AdvisorHighlightCitizenAssign>(1.f); }};
    EXPECT_TRUE(Await(Advisor().Execute(std::move(steps))));
    EXPECT_EQ(productions.count, 1);
    EXPECT_EQ(session::GameSession::GetUiManager()
                  .TryGetUi<city::BuildingUI>()
                  ->Owner()
                  .GetComponentsInChildren<ui::HighlightFrameView>()
                  .size(),
              1u);
}

} // namespace
} // namespace ember::advisor
