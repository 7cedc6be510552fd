/*
 * Drives the analytics through a game session and checks what reaches the journal, the attribution
 * service, the social event file and the log. The fixture starts the manager with a scripted
 * attribution service, and events wait in a queue that a pause of the engine writes to the file
 * that the tests read back. Session tracking is tested over pauses and a restart, and a second
 * fixture adds a running city whose resources join the event parameters.
 */
#include "services/analytics/AnalyticsHelper.h"

#include "LoopbackServer.h"
#include "base/Files.h"
#include "city/RunningCityTest.h"
#include "engine/platform/Screen.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/journal/QztFiles.h"
#include "services/sessions/SessionTrackerManager.h"
#include "support/SessionTest.h"

#include <gmock/gmock.h>

namespace ember::services {
namespace {

using namespace testing;
using session::GameSession;
using session::ItemChangeReason;

struct ScriptedAttribution : IAttributionService {
    // Keeps the configuration, so that a test can call its callbacks directly and play the part of
    // the service. Only tokens are noted from tracked events; their parameters are dropped.
    void Start(AttributionConfig given) override { config = std::move(given); }
    bool IsEnabled() const override { return true; }
    void TrackEvent(const std::string& token, const TextMap&) override { tracked.push_back(token); }
    void RequestAdvertisingId(Delegate<void(const std::string&)>) override {}

    AttributionConfig config;
    std::vector<std::string> tracked;
};

struct AnalyticsTest : test::SessionTest {
    void StartAnalytics() {
        AnalyticsDestinations destinations{"", "", attribution, CreateLocalSocialEventsService()};
        Await(GameSession::AddManager<AnalyticsManager>(destinations).Initialize());
    }

    // A pause writes the queue.
    std::vector<std::string> Journal() {
        // The engine is left paused. A test that needs it to run on must resume it.
        _engine->SetPaused(true);
        return QztEventsReaderWriter::Read().value();
    }

    std::vector<std::string> SessionEvents() const {
        std::vector<std::string> names;
        for (const std::string& line : _log.Infos()) {
            // The prefix "[analytics] " is 12 characters long, and the name runs from there to the
            // colon. The session_alive lines are left out, so the expected lists hold just the
            // starts and ends of sessions.
            if (line.starts_with("[analytics] session_") && !line.starts_with("[analytics] session_alive"))
                names.push_back(line.substr(12, line.find(':') - 12));
        }
        return names;
    }

    std::shared_ptr<ScriptedAttribution> attribution = std::make_shared<ScriptedAttribution>();
};

TEST_F(AnalyticsTest, AChangeOfItemsReachesTheJournalWithTheCommonParameters) {
    StartAnalytics();
    ChangeProgress([](session::PlayerProgress& progress) {
        // The sign decides the kind of event: 5 is reported as gained, with a source, and -2 as 2
        // spent, with a reason. The infinite energy makes no event of its own, but shows as a
        // balance of -1 in the event that follows.
        progress.ItemsState.SetAmount(session::ItemId::Gem, 5, ItemChangeReason::FreeEnergy);
        progress.ItemsState.SetAmount(session::ItemId::Gem, -2, ItemChangeReason::Gacha);
        progress.ItemsState.AddInfinite(session::ItemId::Energy, 60, ItemChangeReason::Gacha);
    });
    AnalyticsHelper::OnTutorialComplete("first");
    EXPECT_THAT(
        Journal(),
        ElementsAre(
            ContainsRegex("^item=Gem#is#amount=5#is#source=free_offer#is#user_id=test-player#is#timestamp_client=[0-9]+"
                          "#is#session_version=.*gem_balance=.*qzt_g_seed=12345.*event=item_purchase"),
            StartsWith("item=Gem#is#amount=2#is#reason=exchange_for_Gacha"), HasSubstr("energy_balance=-1")));
}

TEST_F(AnalyticsTest, OnlyExtendedEventsReachTheOtherCollectorsAndTheirFileStaysSmall) {
    StartAnalytics();
    AnalyticsHelper::OnTutorialComplete("journal only");
    AnalyticsHelper::CityCompleteAdjust();
    // The failure is reported with empty details. Whatever warning it causes must not show the
    // application's token.
    attribution->config.SessionFailure({});
    for (int i = 0; i < 5; ++i)
        AnalyticsHelper::InappPurchaseSucceed(std::string(10'000, 'x'), "bank", std::to_string(i));

    EXPECT_THAT(attribution->tracked, ElementsAre("level_1"));
    const std::string social = ReadFile(_dataFolder.Path() + "/app_events.log");
    // Five purchases of 10,000 characters each are more than the file keeps: the newest, 4, is
    // still there and the oldest, 0, is gone.
    EXPECT_THAT(social, AllOf(HasSubstr("source_id=4"), Not(HasSubstr("source_id=0"))));
    EXPECT_THAT(_log.Warnings(), Each(Not(HasSubstr(attribution->config.AppToken))));
}

TEST_F(AnalyticsTest, AnUnknownAttributionIsOrganicAndTheDeviceIsDescribedOnce) {
    StartAnalytics();
    attribution->config.AttributionChanged({});
    AnalyticsHelper::OnAnalyticsInited();
    AnalyticsHelper::OnAnalyticsInited();
    EXPECT_THAT(Journal(), AllOf(Contains(StartsWith("referrer=Organic&None")), Contains(HasSubstr("dev_build=False")),
                                 Contains(HasSubstr("event=user_environment")).Times(1)));
}

TEST_F(AnalyticsTest, TheJournalSendsBatchesOfEightToItsMirrorTwoSecondsApart) {
    test::LoopbackServer server;
    const std::string endpoint = fmt::format("http://primary.invalid:{}/journal", server.Port());
    Await(GameSession::AddManager<AnalyticsManager>(
              AnalyticsDestinations{endpoint, "127.0.0.1", attribution, CreateLocalSocialEventsService()})
              .Initialize());
    for (int i = 0; i < 20; ++i)
        AnalyticsHelper::OnTutorialComplete(std::to_string(i));

    std::vector<int> frames;
    for (int frame = 0; frame < 1000 && frames.size() < 3; ++frame) {
        _engine->Step(0.1f);
        // The server answers only when it is polled, on this same thread, so stepping and polling
        // must alternate. The limit of 1000 frames ends the loop if nothing arrives.
        server.Poll();
        if (server.Requests.size() > frames.size())
            frames.push_back(frame);
    }
    ASSERT_THAT(server.Requests, SizeIs(3));
    EXPECT_THAT(server.Requests[0],
                ContainsRegex("^GET /journal\\?appName=kzo&user_id=test-player&platform=Android&"
                              "version=[0-9.]+&environment=prod&batchParams=tutorial_id%3d0%23is%23"));
    std::vector<int> entries;
    for (const std::string& request : server.Requests) {
        int count = 1;
        // "%23os%23" is the encoded "#os#" that stands between two events, so 7 of them mean a
        // batch of 8.
        for (size_t at = request.find("%23os%23"); at != std::string::npos; at = request.find("%23os%23", at + 1))
            ++count;
        entries.push_back(count);
    }
    EXPECT_THAT(entries, ElementsAre(8, 8, 4));
    // A step is 0.1 seconds, so 2 seconds are 20 frames. The first index may be 19 because
    // counting starts at 0.
    EXPECT_THAT(frames, ElementsAre(Ge(19), _, _));
    EXPECT_GE(frames[1] - frames[0], 20);
    EXPECT_GE(frames[2] - frames[1], 20);
}

TEST_F(AnalyticsTest, TheDeviceIsDescribedWithItsOwnLanguageAndNoSizeForAnUnknownDensity) {
    StartAnalytics();
    GetScreen().SetDpi(0);
    // Copied into a string because setenv can invalidate the pointer from getenv. The variable
    // belongs to the whole process, so it is put back below, or removed if it was not set.
    const std::string lcAll = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    for (const char* locale : {"ru_RU.UTF-8", "C", "pt_BR"}) {
        setenv("LC_ALL", locale, 1);
        AnalyticsHelper::SetEnvironmentVariables();
    }
    lcAll.empty() ? unsetenv("LC_ALL") : setenv("LC_ALL", lcAll.c_str(), 1);
    EXPECT_THAT(Journal(), ElementsAre(HasSubstr("#is#lang=Russian#is#"), HasSubstr("#is#lang=Unknown#is#"),
                                       HasSubstr("#is#lang=Portuguese#is#")));
    EXPECT_THAT(Journal(), Each(HasSubstr("#is#screen_size=0#is#screen_dpi=0#is#")));
}

TEST_F(AnalyticsTest, BadParametersAreLoggedAndLeftOut) {
    // Three of the five are faulty and log an error each: the second "a", where the first value
    // stays, the empty key and the missing value.
    const AnalyticEventData event("e", {{"a", 1}, {"a", 2}, {"", 3}, {"b", std::nullopt}, {"c", 0.1f}});
    EXPECT_EQ(event.ToString(), "EventId: e\nParams:\na: 1\nc: 0.1\n");
    EXPECT_EQ(_log.TakeErrors().size(), 3);
}

TEST_F(AnalyticsTest, ASessionEndsAfterALongPauseOrWithTheProcess) {
    // Broken JSON on purpose. The tracker reports it and then starts with a fresh state.
    _dataFolder.Write("session_tracker_state.json", "[1,");
    StartAnalytics();
    GameSession::AddManager<SessionTrackerManager>();
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Cannot load session tracker state", _));
    // A pause of 300 seconds continues the session, so the list is unchanged when the second round
    // begins. 301 seconds close it and start another.
    for (const int away : {300, 301}) {
        EXPECT_THAT(SessionEvents(), ElementsAre("session_start"));
        _engine->SetPaused(true);
        _clock.Advance(away);
        _engine->SetPaused(false);
    }

    // The restart ends the second session, which brings the second session_close, and the new
    // tracker starts the third.
    RestartGame();
    StartAnalytics();
    const SessionTrackerManager& tracker = GameSession::AddManager<SessionTrackerManager>();
    EXPECT_THAT(SessionEvents(),
                ElementsAre("session_start", "session_close", "session_start", "session_close", "session_start"));
    EXPECT_FLOAT_EQ(tracker.GetActivityByLastThreeDays()[0], 2.f / 3);
    StepSeconds(16);
    // The duration is not the plain number of seconds: after 16 it already reads 30.
    EXPECT_EQ(tracker.GetCurrentSessionDuration(), 30);

    // The list of recent sessions is one for the process: a second tracker's, which holds this run's, answers for both.
    SessionTrackerManager second;
    EXPECT_FLOAT_EQ(tracker.GetActivityByLastThreeDays()[0], 1);
    // The session does not own this tracker, so the test disposes of it by hand.
    second.Dispose();
}

// Meal has no name for analytics, and Meat and Exp share one.
struct CityAnalyticsTest : test::RunningCityTest {
    CityAnalyticsTest() {
        AddContent("Fixture/Resources.json", R"({"$assets": {
            "Wood": {"$type": "CityResourceConfig", "guid": "wood", "nameTextId": "fixture.wood", "analyticsName": "wood"},
            "Meat": {"$type": "CityResourceConfig", "guid": "meat", "nameTextId": "fixture.meat", "analyticsName": "food"},
            "Meal": {"$type": "CityResourceConfig", "guid": "meal", "nameTextId": "fixture.meal"},
            "Exp": {"$type": "CityResourceConfig", "guid": "exp", "nameTextId": "fixture.exp", "analyticsName": "food"}}})");
        AnalyticsDestinations destinations{"", "", CreateLocalAttributionService(), CreateLocalSocialEventsService()};
        Await(GameSession::AddManager<AnalyticsManager>(destinations).Initialize());
    }
};

TEST_F(CityAnalyticsTest, ACitysResourcesFollowTheCommonParametersInTheOrderOfItsConfiguration) {
    // Sent before the city starts, so this event carries no resources and raises none of the
    // errors below.
    AnalyticsHelper::OnTutorialComplete("away");
    StartCity();
    // A save that lists the city's resources in another order, and lacks the wood.
    _city->Resources().SetState({.Resources = {{"meat", BigDouble(2.5)}, {"meal", BigDouble(8)}, {"exp", BigDouble(1)}},
                                 .ResourcesStat = {{}, {}, {}}});
    AnalyticsHelper::OnTutorialComplete("home");
    _engine->SetPaused(true);

    const std::vector<std::string> journal = QztEventsReaderWriter::Read().value();
    ASSERT_THAT(journal, SizeIs(2));
    EXPECT_THAT(journal[0], Not(HasSubstr("wood=")));
    // The missing wood is reported as 0, and 2.5 meat as 2. Meat comes before Exp in the
    // configuration, so it takes the name "food", and Exp is refused as a duplicate. The nameless
    // Meal causes the other error.
    EXPECT_THAT(journal[1], HasSubstr("#is#energy_balance=200#is#wood=0#is#food=2#is#qzt_g_seed="));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("event tutorial_complete param key is null!",
                                               "event: tutorial_complete contains duplicated parameter food"));
}

// A hundred are kept besides the newest.
TEST(SessionTrackerStateTest, KeepsTheNewestHundredAndOne) {
    SessionTrackerState state;
    // 105 sessions go in and 101 stay, so the oldest four, 0 to 3, are dropped.
    for (int64_t start = 0; start < 105; ++start)
        state.AddSession({.StartTimeStamp = start});
    ASSERT_THAT(state.Sessions(), SizeIs(101));
    EXPECT_EQ(state.Sessions().front().StartTimeStamp, 4);
    EXPECT_EQ(state.Sessions().back().StartTimeStamp, 104);
}

} // namespace
} // namespace ember::services
