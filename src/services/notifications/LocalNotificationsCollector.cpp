/*
 * Chooses which candidates are shown and when. Candidates are filtered and their open ends closed,
 * then each gets a schedule for every day its window touches between 8 and 22 o'clock. For today
 * and the next two days, a planner then places the most urgent ones up to a daily amount, and the
 * rest of those days' schedules are dropped. Two clocks are in use: windows and scheduled times
 * count from now, the parts of a day from its midnight, and `DayOffset` leads from one to the
 * other.
 */
#include "services/notifications/LocalNotificationsCollector.h"

#include "base/Log.h"
#include "services/notifications/LocalNotificationsPrefsCache.h"

#include <algorithm>

namespace ember::services {
namespace {

using session::RangeData;
using TimeHelper::DAY_IN_S;
using TimeHelper::HOUR_IN_S;

constexpr int64_t FirstNotificationShowDelay = 300;
// Serves twice: as the least time from now to a notification, and as the stretch blocked on either
// side of a placed one.
constexpr int64_t MinIntervalSeconds = 1800;
constexpr int64_t OpenEnd = -1;
// Indexed by the player's lifetime day, not by the day of the plan.
constexpr int FirstDaysAmounts[] = {3, 2, 2};
// Must stay sorted from the highest bound down, because the first row below the activity wins. The
// bound itself does not count: an activity of exactly 3 gives 2, and 0.1 gives none.
constexpr std::pair<float, int> AmountsByActivity[] = {{3.f, 3}, {1.f, 2}, {0.1f, 1}};

RangeData Hours(int from, int to) {
    return {from * HOUR_IN_S, to * HOUR_IN_S};
}

// From seconds of a day to seconds from now, and never before now.
RangeData FromNow(const RangeData& ofDay, int64_t dayOffset) {
    // At 18:00, the stretch from 17 to 21 becomes 0 to 10800, and one that has wholly passed
    // becomes 0 to 0.
    return {std::max<int64_t>(0, ofDay.From() + dayOffset), std::max<int64_t>(0, ofDay.To() + dayOffset)};
}

// The stretches of one part of the day that are still free, the best first.
using DayPeriod = std::vector<RangeData>;

// Takes a blocked stretch out of the free ones. Those inside it vanish, those that overlap an edge
// are trimmed, and one that surrounds it is split: 17 to 21 with 17:30 to 18:30 blocked leaves 17
// to 17:30 and 18:30 to 21.
void UpdateDailyRangesWithScheduledRange(DayPeriod& period, const RangeData& blocked) {
    std::erase_if(period, [&](const RangeData& range) { return blocked.ContainsRange(range); });
    for (RangeData& range : period) {
        if (!range.IntersectWithRange(blocked) || range.ContainsRange(blocked))
            continue;
        if (range.From() >= blocked.From())
            range.SetFrom(blocked.To());
        if (range.To() <= blocked.To())
            range.SetTo(blocked.From());
    }
    const auto around =
        std::ranges::find_if(period, [&](const RangeData& range) { return range.ContainsRange(blocked); });
    if (around != period.end()) {
        // The front piece is copied before the start is overwritten, and the insertion comes last
        // because it invalidates the iterator. Placed ahead of the rest, the earlier piece is
        // tried first.
        const RangeData before(around->From(), blocked.From());
        around->SetFrom(blocked.To());
        period.insert(around, before);
    }
}

// Deals a day's notifications out to its evening, morning and midday in turn.
class DayPlanner {
public:
    explicit DayPlanner(int64_t dayOffset) : _dayOffset(dayOffset) {}

    bool TryPlace(LocalNotificationSchedule& schedule) {
        for (size_t tried = 0; tried < _periods.size(); ++tried) {
            // The turn moves on after failures too, so the next notification begins with the part
            // after the one that took this one. After three failures it is back where it was.
            if (TryPlace(schedule, _periods[_turn++ % _periods.size()]))
                return true;
        }
        return false;
    }

private:
    bool TryPlace(LocalNotificationSchedule& schedule, DayPeriod& period) const {
        const auto range = std::ranges::find_if(period, [&](const RangeData& ofDay) {
            return FromNow(ofDay, _dayOffset).IntersectWithRange(schedule.TimeRange);
        });
        if (range == period.end())
            return false;
        // The latest of three lower limits. At 18:00, with a stretch from 0 and a model from 600,
        // the minimum of 1800 wins, which is 18:30.
        schedule.ScheduledTime =
            std::max({FromNow(*range, _dayOffset).From(), schedule.Model.Range.From(), MinIntervalSeconds});
        // Back to seconds of the day, as the hours below and the free stretches are: 1800 + 64800
        // = 66600, again 18:30.
        const int64_t time = schedule.ScheduledTime - _dayOffset;
        schedule.HasSound = !Hours(8, 9).IsInRange(time) && !Hours(21, 22).IsInRange(time);
        UpdateDailyRangesWithScheduledRange(period, {time - MinIntervalSeconds, time + MinIntervalSeconds});
        return true;
    }

    int64_t _dayOffset;
    size_t _turn = 0;
    // The order matters twice: the parts are tried in turn from the evening on, and within a part
    // the first suitable stretch is taken. The hours without sound stand last in theirs.
    std::array<DayPeriod, 3> _periods{{
        {Hours(17, 21), Hours(21, 22)},
        {Hours(9, 10), Hours(8, 9)},
        {Hours(12, 14), Hours(14, 17), Hours(10, 12)},
    }};
};

} // namespace

// The schedules of each day, the days in the order in which they first got one.
class LocalNotificationsCollector::SchedulePack : public OrderedMap<int64_t, Schedules> {};

std::vector<LocalNotificationSchedule>
LocalNotificationsCollector::GetAllNotifications(std::vector<LocalNotificationModel> candidates) const {
    // Has to come first, since it also replaces open ends. The day loop in the filling step would
    // take -1 for a real time.
    FilterInvalidNotifications(candidates);
    SchedulePack pack;
    for (const LocalNotificationModel& model : candidates)
        FillAllPossibleNotificationSchedules(pack, model);
    DistributeSchedulesWithin3DaysPeriod(pack);

    Schedules all;
    // Days after the third are not dealt out, so their schedules stay as they were filled in, at
    // the start of each window.
    for (const auto& [day, schedules] : pack)
        all.insert(all.end(), schedules.begin(), schedules.end());
    return all;
}

std::array<int, 3> LocalNotificationsCollector::GetNotificationsAmountForFirstThreeDays() const {
    std::array<int, 3> amounts{};
    for (int day = 0; day < 3; ++day) {
        // On lifetime day 1 the first two amounts come from the table of first days, 2 and 2; the
        // third is for lifetime day 3 and comes from the activity. With neither, it stays 0.
        const int64_t lifetimeDay = int64_t{_now.PlayerLifetimeDay} + day;
        const auto* byActivity =
            std::ranges::find_if(AmountsByActivity, [&](const auto& row) { return row.first < _now.Activity[day]; });
        if (lifetimeDay >= 0 && lifetimeDay < std::ssize(FirstDaysAmounts))
            amounts[day] = FirstDaysAmounts[lifetimeDay];
        else if (byActivity != std::end(AmountsByActivity))
            amounts[day] = byActivity->second;
    }
    return amounts;
}

void LocalNotificationsCollector::FilterInvalidNotifications(std::vector<LocalNotificationModel>& models) const {
    std::erase_if(models, [this](const LocalNotificationModel& model) {
        const std::string_view reason = ReasonToReject(model);
        if (!reason.empty())
            Log::Info("{}{}", model.ToString(), reason);
        return !reason.empty();
    });
    // Runs after the filter, which is why `ReasonToReject` works out an open end for itself.
    for (LocalNotificationModel& model : models) {
        if (model.Range.To() == OpenEnd || (model.ShowOnlyInFirstThreeDays && model.Range.To() > EndOfThirdDay()))
            model.Range.SetTo(EndOfThirdDay());
    }
}

std::string_view LocalNotificationsCollector::ReasonToReject(const LocalNotificationModel& model) const {
    const int64_t end = model.Range.To() == OpenEnd ? EndOfThirdDay() : model.Range.To();
    // A window that ends 200 seconds from now is refused, one that ends at 300 is not.
    if (end >= 0 && end < FirstNotificationShowDelay)
        return " already finished.";
    if (!model.HasNotificationText())
        return " has no localization";
    // The hours and the record of what was shown today concern only the models limited to three
    // days. The return visits skip both checks.
    if (!model.ShowOnlyInFirstThreeDays)
        return {};

    // Whole hours since today's midnight, so tomorrow's 8 to 22 is 32 to 46. At 23:00, a window of
    // the next hour gives 23 to 24, which meets none of the allowed stretches.
    const RangeData hours((_now.SecondsSinceCurrentDay + model.Range.From()) / HOUR_IN_S,
                          (_now.SecondsSinceCurrentDay + end) / HOUR_IN_S);
    const RangeData allowedHours[] = {{8, 22}, {32, 46}, {56, 70}};
    if (std::ranges::none_of(allowedHours, [&](const RangeData& allowed) { return allowed.IntersectWithRange(hours); }))
        return " not in allowed time";
    return _cache.IsAlreadyShownToday(model.Id) ? " already shown" : "";
}

void LocalNotificationsCollector::FillAllPossibleNotificationSchedules(SchedulePack& pack,
                                                                       const LocalNotificationModel& model) const {
    // At 23:00, a time two hours ahead is (82800 + 7200) / 86400 = day 1.
    const auto dayOf = [this](int64_t time) { return (_now.SecondsSinceCurrentDay + time) / DAY_IN_S; };
    for (int64_t day = dayOf(model.Range.From()); day <= dayOf(model.Range.To()); ++day) {
        // The day's list is created only when there is an overlap, so a day without one has no key
        // in the pack.
        if (const auto overlap = FromNow(Hours(8, 22), _now.DayOffset(day)).GetIntersectionWithRange(model.Range))
            pack[day].push_back({model, *overlap, overlap->From()});
    }
}

void LocalNotificationsCollector::DistributeSchedulesWithin3DaysPeriod(SchedulePack& pack) const {
    const std::array<int, 3> amounts = GetNotificationsAmountForFirstThreeDays();
    // Spans all three days: a model that fits on several is placed on the first that has room for
    // it, and its later schedules are removed.
    OrderedSet<std::string> distributed;
    for (int day = 0; day < 3; ++day) {
        // Without this check, the index below would add an empty day.
        if (!pack.contains(day))
            continue;
        // Empties the day's list but keeps its key. Only what is placed goes back in.
        Schedules waiting = std::exchange(pack[day], {});
        std::erase_if(waiting, [&](const LocalNotificationSchedule& schedule) {
            return distributed.contains(schedule.Model.Id);
        });
        std::ranges::stable_sort(waiting, {},
                                 [](const LocalNotificationSchedule& schedule) { return schedule.Model.Priority; });

        DayPlanner planner(_now.DayOffset(day));
        for (LocalNotificationSchedule& schedule : waiting) {
            // The amount is checked first, because a successful `TryPlace` uses up free time. A
            // model that finds no place today may still get one from its schedule for a later day.
            if (std::ssize(pack[day]) < amounts[day] && planner.TryPlace(schedule)) {
                // The id must be read before the schedule is moved from.
                distributed.insert(schedule.Model.Id);
                pack[day].push_back(std::move(schedule));
            }
        }
    }
}

} // namespace ember::services
