/*
 * Checks how the loading state runs loaders that depend on one another and how it reports progress
 * and failure. Three gated loaders, two parents and their child, finish or fail only when a test
 * opens their gates. The fixture enters the state directly, keeps the pending task, and collects
 * the published events for comparison.
 */
#include "session/loading/GameLoadingState.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::session {
namespace {

using testing::ElementsAre;

// Stays in loading until its gate is settled, while `started` tells whether its turn has come at
// all.
struct GatedLoader : GameLoaderBase {
    explicit GatedLoader(bool counts) : GameLoaderBase("GatedLoader"), counts(counts) {}

    bool AffectsProgressBar() const override { return counts; }
    Task<> LoadInternal() override {
        started = true;
        return gate.GetTask();
    }

    bool counts;
    bool started = false;
    TaskCompletionSource<> gate;
};

class LoadingTest : public test::EngineTest,
                    public ISubscriber<GameBaseLoadingProgressChanged, GameLoadingFailedEvent> {
protected:
    LoadingTest() {
        GlobalEventManager::Subscribe(*this);
        // The child comes first in the state's list, so only this link can make it wait for the
        // other two.
        _child->AddParent({_counting.get(), _silent.get()});
        _entering = _state->Enter(nullptr);
    }

    void OnEvent(const GameBaseLoadingProgressChanged& event) override { _shares.push_back(event.Val); }
    void OnEvent(const GameLoadingFailedEvent& event) override { _failures.push_back(event.Reason); }

    std::shared_ptr<GatedLoader> _counting = std::make_shared<GatedLoader>(true);
    std::shared_ptr<GatedLoader> _silent = std::make_shared<GatedLoader>(false);
    std::shared_ptr<GatedLoader> _child = std::make_shared<GatedLoader>(true);
    // Built from the three loaders above, so it has to be declared after them.
    std::shared_ptr<GameLoadingState> _state =
        std::make_shared<GameLoadingState>(GameLoaders{_child, _counting, _silent});
    Task<> _entering;
    std::vector<float> _shares;
    std::vector<std::string> _failures;
};

TEST_F(LoadingTest, ALoaderWaitsForAllItsParentsAndOnlySomeFillTheBar) {
    // Entering alone starts nothing; the loaders begin in the first frame.
    EXPECT_FALSE(_counting->started);
    Step();
    _counting->gate.TrySetResult();
    Step(3);
    EXPECT_FALSE(_child->started);

    _silent->gate.TrySetResult();
    Step();
    EXPECT_TRUE(_entering.IsPending());
    _child->gate.TrySetResult();
    EXPECT_EQ(_entering.Status(), TaskStatus::Succeeded);
    // Two of the three loaders count. The first parent makes it 1 of 2, the silent one publishes
    // the same 0.5 again, and the child completes the bar.
    EXPECT_THAT(_shares, ElementsAre(0.5f, 0.5f, 1.f));
}

TEST_F(LoadingTest, AFailureStopsOnlyWhatIsBehindItAndIsToldToLateScreens) {
    Step();
    _counting->gate.TrySetException(std::make_exception_ptr(Error("No coal")));
    // The failure ends the entering at once, without waiting for the silent loader.
    EXPECT_THROW(_entering.Result(), Error);
    EXPECT_THAT(_failures, ElementsAre("No coal"));

    _silent->gate.TrySetResult();
    Step(3);
    EXPECT_TRUE(_silent->IsLoaded());
    EXPECT_FALSE(_child->started);
    // The reason is published a second time in later frames, so a screen that subscribed after the
    // failure still learns of it.
    EXPECT_THAT(_failures, ElementsAre("No coal", "No coal"));
}

} // namespace
} // namespace ember::session
