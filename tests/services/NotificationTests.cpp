/*
 * Checks how notifications are built from the configuration, how the collector turns their time
 * windows into a plan, and how the manager hands that plan to the platform on a pause and
 * withdraws it on a resume. What was scheduled is kept in the preferences, and a cache built later
 * works out from the clock which of it has fired. Times are in seconds, and windows count from the
 * present moment.
 */
#include "services/notifications/LocalNotificationsManager.h"

#include "engine/platform/Platform.h"
#include "localization/LocalizationManager.h"
#include "services/notifications/LocalNotificationsCollector.h"
#include "services/notifications/LocalNotificationsConfig.h"
#include "services/sessions/SessionTrackerManager.h"
#include "session/Configs.h"
#include "support/SessionTest.h"

#include <gmock/gmock.h>

namespace ember::services {
namespace {

using namespace testing;
using session::GameSession;

constexpr int64_t Hour = 3600;

struct NotificationTest : test::SessionTest {
    // The texts must be loaded first, because the collector leaves out a notification whose title
    // has no translation.
    NotificationTest() { Await(localization::LocalizationManager::Instance().Initialize(Language::EN)); }

    static LocalNotificationModel Model(std::string id, int64_t from, int64_t to) {
        return {std::move(id), {from, to}, 0, "reminder.furnace.title", "reminder.furnace.text"};
    }

    // Each as its id and hour, counted from today's midnight.
    static std::vector<std::string> Plan(NotificationMoment now, std::vector<LocalNotificationModel> models) {
        const LocalNotificationsPrefsCache cache;
        std::vector<std::string> plan;
        for (const auto& schedule : LocalNotificationsCollector(cache, now).GetAllNotifications(std::move(models))) {
            // The schedule counts from now, so the time since midnight is added. Hours from 24 on
            // belong to later days: 39 is 15:00 tomorrow.
            const double hour = static_cast<double>(now.SecondsSinceCurrentDay + schedule.ScheduledTime) / Hour;
            plan.push_back(fmt::format("{} {}{}", schedule.Model.Id, hour, schedule.HasSound ? "" : " silent"));
        }
        return plan;
    }
};

TEST_F(NotificationTest, TheFirstDayGetsExtrasUnlessThereAreTooFewTexts) {
    const NotificationMoment now{10 * Hour, 0};
    // From 10:00, the first day gets 11 and 13; the next two days get 15:00 and 17:00 each, as 39
    // and 41, then 63 and 65.
    EXPECT_THAT(Plan(now, LocalNotificationsBuilder::BuildAllNotificationsList(
                              GameSession::GetConfigs().GetLocalNotificationsConfig(), now)),
                ElementsAre("returnVisit0 11", "returnVisit1 13", "returnVisit2 39", "returnVisit3 41",
                            "returnVisit4 63", "returnVisit5 65"));
    EXPECT_THAT(LocalNotificationsBuilder::BuildAllNotificationsList(LocalNotificationsConfig(), now), IsEmpty());
}

TEST_F(NotificationTest, NotificationsKeepApartToTheDayAndWithinTheAmount) {
    const NotificationMoment morning{6 * Hour, 0};
    // The windows start 7 hours after 6:00, so "a" gets 13 and "b", which wants the same time,
    // moves half an hour on. "c" falls at 8 and comes without sound. Three are planned, so
    // "fourth" is left out although its window is free.
    EXPECT_THAT(Plan(morning, {Model("a", 7 * Hour, 8 * Hour), Model("b", 7 * Hour, 8 * Hour),
                               Model("c", 2 * Hour, 3 * Hour), Model("fourth", 12 * Hour, 13 * Hour)}),
                ElementsAre("a 13", "b 13.5", "c 8 silent"));

    LocalNotificationModel untranslated = Model("untranslated", 7 * Hour, 8 * Hour);
    untranslated.TitleTextId = "no.such.text";
    // The first window runs from 23:00 to 7:00 and lies wholly in the night, the second ends in
    // 299 seconds, and the third model has no translated title. None of them is planned.
    EXPECT_THAT(Plan(morning, {Model("night", 17 * Hour, 25 * Hour), Model("over", 0, 299), untranslated}), IsEmpty());
    // An end of -1 does not rule a model out: "open" lands on 41, which is 17:00 tomorrow.
    // "second" has the same window and gets no place.
    EXPECT_THAT(Plan({6 * Hour, 5, {0, 0.2f, 0}}, {Model("open", 0, -1), Model("second", 0, -1)}),
                ElementsAre("open 41"));
}

TEST_F(NotificationTest, APauseSchedulesAResumeCancelsAndTheNextStartKnowsWhatFired) {
    // Unreadable preferences are logged when the manager starts and do not keep it from planning.
    GetPlatform().Prefs().SetString(LocalNotificationsPrefsCache::PrefsKeyID, "{");
    // The test keeps its own share of the platform, so it can look at the plan that the manager
    // makes.
    const auto platform = std::make_shared<FakeLocalNotificationsPlatform>();
    GameSession::AddManager<SessionTrackerManager>();
    GameSession::AddManager<LocalNotificationsManager>(platform);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(StartsWith("Load LocalNotifications config error: ")));

    _engine->SetPaused(true);
    EXPECT_THAT(platform->Plan(), Contains(Field(&LocalNotification::Title, "The furnace is hungry")));
    _engine->SetPaused(false);
    EXPECT_THAT(platform->Plan(), IsEmpty());

    LocalNotificationsPrefsCache cache;
    // Sixty seconds on, the entry set for 59 has fired, while the one set for exactly 60 has not:
    // the moment itself does not count yet.
    cache.AddSchedule("due", 59);
    cache.AddSchedule("just due", 60);
    cache.Save();
    _clock.Advance(60);
    // Built anew on purpose, since the constructor reads the saved schedules and settles which
    // have fired.
    const LocalNotificationsPrefsCache later;
    EXPECT_TRUE(later.IsAlreadyShownToday("due"));
    EXPECT_FALSE(later.IsAlreadyShownToday("just due"));
    EXPECT_EQ(later.GetShowAmount("due"), 0) << "a first firing counts as 0";

    LocalNotificationsPrefsCache again;
    again.AddSchedule("due", 1);
    again.Save();
    // The second firing came a second after the schedule, on the day before. The amount goes up to
    // 1, but the entry no longer counts as shown today.
    _clock.Advance(24 * Hour);
    const LocalNotificationsPrefsCache nextDay;
    EXPECT_FALSE(nextDay.IsAlreadyShownToday("due"));
    EXPECT_EQ(nextDay.GetShowAmount("due"), 1);
}

} // namespace
} // namespace ember::services
