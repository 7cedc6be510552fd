/*
 * Plays the advertisement service by hand to check how the manager starts it, loads an
 * advertisement and shows it. The scripted service only stores the listeners it is given; a test
 * answers through them whenever it likes. Outcomes are seen twice: in the task that Show returns
 * and in the published events that the fixture collects.
 */
#include "shop/ads/AdsServiceManager.h"

#include "city/root/CityGameStates.h"
#include "support/EngineTest.h"

namespace ember::shop {
namespace {

using AdsConstants::Rewarded_Android;

struct ScriptedAds : IAdsService {
    void Initialize(std::string, bool, Handle<IAdsInitializationListener> to) override { starts.push_back(to); }
    void Load(std::string, Handle<IAdsLoadListener> to) override { loads.push_back(to); }
    void Show(std::string, Handle<IAdsShowListener> to) override { shows.push_back(to); }

    std::vector<Handle<IAdsInitializationListener>> starts;
    std::vector<Handle<IAdsLoadListener>> loads;
    std::vector<Handle<IAdsShowListener>> shows;
};

class AdsTest : public test::EngineTest, public ISubscriber<AdsShowCompleteEvent> {
protected:
    AdsTest() { GlobalEventManager::Subscribe(*this); }
    void OnEvent(const AdsShowCompleteEvent& event) override { _results.push_back(event.Result); }

    void Start() {
        // The newest listener is the one to answer, since a retried start adds another.
        _service->starts.back()->OnInitializationComplete();
        Step(2);
    }
    Task<AdsShowStatus> Show() { return _ads->Show(Rewarded_Android, AdsConstants::Source::BuyEnergy); }

    std::shared_ptr<ScriptedAds> _service = std::make_shared<ScriptedAds>();
    // Declared after _service because it is built from it.
    std::shared_ptr<AdsServiceManager> _ads = std::make_shared<AdsServiceManager>(_service);
    std::vector<AdsShowStatus> _results;
};

TEST_F(AdsTest, StartingIsRetriedButAFailedLoadIsNot) {
    _service->starts.back()->OnInitializationFailed(AdsError::NoConnection, "offline");
    // The retry has to fall between 4.9 and 5.1 seconds after the failure.
    StepSeconds(4.9f);
    EXPECT_EQ(_service->starts.size(), 1u);
    StepSeconds(0.2f);
    ASSERT_EQ(_service->starts.size(), 2u);
    EXPECT_TRUE(_service->loads.empty());

    Start();
    // An advertisement loaded for another placement does not make this one ready.
    _service->loads.at(0)->OnAdLoaded("another");
    EXPECT_FALSE(_ads->CanShowPlacement(Rewarded_Android));
    _service->loads.at(0)->OnAdFailedToLoad(Rewarded_Android, AdsError::NoFill, "");
    city::CityGameState city("city1");
    GlobalEventManager::Publish(session::OnGameStateEnterFinishedEvent{&city, nullptr});
    // Entering a city does not ask again for the load that failed.
    EXPECT_EQ(_service->loads.size(), 1u);
    // Read without waiting: a refused show finishes at once, reaches no service and publishes no
    // event.
    EXPECT_EQ(Show().Result(), AdsShowStatus::Failed);
    EXPECT_TRUE(_service->shows.empty());
    EXPECT_TRUE(_results.empty());
}

TEST_F(AdsTest, OneShowRunsAtATimeAndOnlyACompleteOneUsesTheAdvertisementUp) {
    Start();
    _service->loads.at(0)->OnAdLoaded(Rewarded_Android);
    using enum AdsShowStatus;
    // Completed must come last, as it uses up the one loaded advertisement that all three rounds
    // share.
    for (const auto& [state, expected] : {std::pair{AdCompletionState::Skipped, Cancelled},
                                          {AdCompletionState::Unknown, Failed},
                                          {AdCompletionState::Completed, Complete}}) {
        const Task<AdsShowStatus> show = Show();
        // The first show is still open, so the second fails at once. It leaves no entry in
        // _results, which ends with three, not six.
        EXPECT_EQ(Show().Result(), Failed);
        _service->shows.back()->OnAdShowComplete(Rewarded_Android, state);
        EXPECT_EQ(Await(show), expected);
        EXPECT_EQ(_ads->CanShowPlacement(Rewarded_Android), expected != Complete);
    }
    EXPECT_EQ(_results, std::vector({Cancelled, Failed, Complete}));
    // Index 1 exists because the completed show led to a new load.
    _service->loads.at(1)->OnAdLoaded(Rewarded_Android);
    EXPECT_TRUE(_ads->CanShowPlacement(Rewarded_Android));
}

TEST_F(AdsTest, TheDesktopsServiceStartsAndHasNothingToShow) {
    const auto ads = std::make_shared<AdsServiceManager>(std::make_shared<NoFillAdsService>());
    EXPECT_FALSE(ads->IsInited());
    Step(10);
    EXPECT_TRUE(ads->IsInited());
    EXPECT_FALSE(ads->CanShowPlacement(Rewarded_Android));
}

} // namespace
} // namespace ember::shop
