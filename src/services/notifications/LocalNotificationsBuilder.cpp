/*
 * Makes the list of reminders that could be scheduled for a player, and turns their text keys into
 * final texts. The configured entries are shuffled and sorted by priority, then given one-hour
 * windows counted in seconds from now. The list is only a set of candidates: the collector later
 * filters them and picks the times. The moment is passed in, so one plan works from a single
 * reading of the clock.
 */
#include "services/notifications/LocalNotificationsBuilder.h"

#include "foundation/Random.h"
#include "localization/LocalizationManager.h"
#include "services/notifications/LocalNotificationsConfig.h"
#include "services/sessions/SessionTrackerManager.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

#include <algorithm>

namespace ember::services {
namespace {

using localization::LocalizationManager;
using TimeHelper::HOUR_IN_S;

bool HasTranslation(const std::string& key) {
    const LocalizationManager& texts = LocalizationManager::Instance();
    // A lookup that gives back the key itself counts as no translation.
    return !key.empty() && texts.HasText(key) && texts.GetText(key) != key;
}

std::string Translate(const std::string& key, const LocalNotificationModel& model) {
    if (!HasTranslation(key))
        return key;
    std::string text = LocalizationManager::Instance().GetText(key);
    // Each function gets the result of the one before, so their order matters. A key without a
    // translation has already been returned untouched.
    for (const auto& replace : model.ReplaceFuncs)
        text = replace(std::move(text));
    return text;
}

// Equal priorities come in random order.
std::vector<LocalNotificationConfig> SortByPriority(std::vector<LocalNotificationConfig> entries) {
    // Shuffles from the back, swapping each entry with one at or before it. The sort that follows
    // must be stable, or it would not keep this order among equal priorities.
    for (int i = static_cast<int>(entries.size()) - 1; i > 0; --i)
        std::swap(entries[i], entries[Random::Range(0, i + 1)]);
    std::ranges::stable_sort(entries, {}, &LocalNotificationConfig::Priority);
    return entries;
}

void AddReturnVisit(std::vector<LocalNotificationModel>& models, const LocalNotificationConfig& entry, int64_t time) {
    // The size is read before the entry is added, so the ids count up from returnVisit0 and stay
    // distinct even when one configured entry is used several times. The collector places an id at
    // most once in its three days.
    models.push_back({
        .Id = fmt::format("returnVisit{}", models.size()),
        .Range = {time, time + HOUR_IN_S},
        .Priority = entry.Priority,
        .TitleTextId = entry.Title,
        .DescriptionTextId = entry.Text,
        .Data = {LocalNotificationType::ReturnInGame, fmt::format("Return visit {}", models.size())},
        .ShowOnlyInFirstThreeDays = false,
    });
}

} // namespace

bool LocalNotificationModel::HasNotificationText() const {
    return HasTranslation(TitleTextId) && HasTranslation(DescriptionTextId);
}

std::string LocalNotificationModel::GetTitle() const {
    return Translate(TitleTextId, *this);
}

std::string LocalNotificationModel::GetDescription() const {
    return Translate(DescriptionTextId, *this);
}

std::string LocalNotificationModel::ToString() const {
    return fmt::format("local_notification:{},from:{}", Id, TimeHelper::SecondsToDurationTime(Range.From()));
}

NotificationMoment NotificationMoment::Now() {
    using session::GameSession;
    return {TimeHelper::SecondsSinceCurrentDay(),
            TimeHelper::GetPlayerLifetimeDayIndex(GameSession::GetPlayerProgress().RegDate),
            GameSession::GetManager<SessionTrackerManager>().GetActivityByLastThreeDays()};
}

std::vector<LocalNotificationModel>
LocalNotificationsBuilder::BuildAllNotificationsList(const LocalNotificationsConfig& config,
                                                     const NotificationMoment& now) {
    const std::vector<LocalNotificationConfig> entries = SortByPriority(config.ReturnNotifications());
    std::vector<LocalNotificationModel> models;
    // Stops at the shorter of the daily count and the list. With a first time of 3600 and a step
    // of 7200, the third reminder's window opens at 3600 + 2 * 7200 = 18000 seconds from now.
    for (int i = 0; i < config.ReturnNotificationsCountPerDay() && i < std::ssize(entries); ++i)
        AddReturnVisit(models, entries[i],
                       config.FirstReturnNotificationTimeSec() + i * config.NextReturnNotificationsTimeSec());

    // The first two entries are both needed below, so a shorter list adds nothing.
    if (now.PlayerLifetimeDay == 0 && entries.size() >= 2) {
        for (const int day : {1, 2}) {
            // At 10:00, `DayOffset(1)` is 86400 - 36000 = 50400; 15 hours more make 104400
            // seconds, or 29 hours from now, which is 15:00 tomorrow.
            AddReturnVisit(models, entries[0], now.DayOffset(day) + 15 * HOUR_IN_S);
            AddReturnVisit(models, entries[1], now.DayOffset(day) + 17 * HOUR_IN_S);
        }
    }
    return models;
}

} // namespace ember::services
