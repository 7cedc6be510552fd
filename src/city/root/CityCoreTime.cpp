#include "base/Clock.h"
#include "base/Numeric.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityCommands.h"
#include "city/economy/CityState.h"
#include "city/root/CityCore.h"
#include "city/root/CitySimulation.h"
#include "city/root/OfflineReport.h"
#include "city/screens/popups/OfflineReportUI.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/SimulationObserver.h"
#include "engine/Engine.h"
#include "foundation/TimeHelper.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/TutorialManager.h"

#include <cmath>

// How a city's root keeps the simulation level with real time, in play and after an absence.
namespace ember::city {
namespace {

constexpr int64_t MillisecondsInHour = 3'600'000;

// Whole milliseconds of the steady clock since its own fixed moment, as the calendar counts its own: the city's time
// is then the same whether it has run on from an earlier start or from a restart part of the way into a millisecond.
// Clocks count whole nanoseconds: half of one more keeps a whole millisecond from reading, in floating point, as the
// one before it.
int64_t SteadyMilliseconds() {
    return SaturatingCast<int64_t>(std::floor(Engine::Current().GetClock().ElapsedSeconds() * 1000 + 0.5e-6));
}

std::vector<OfflineReport::ResourceChange> ChangesSince(const CityList<CityResource>& before, const City& city,
                                                        const CityViewModel& viewModel) {
    std::vector<OfflineReport::ResourceChange> changes;
    for (const CityResource& earlier : before) {
        if (!earlier.Config || !earlier.Config->ShowInOfflineReport())
            continue;
        const BigDouble now = city.Resources().Check(earlier.Config).Count;
        if (now != earlier.Count)
            changes.push_back({viewModel.GetResource(earlier.Config), now - earlier.Count});
    }
    return changes;
}

// It is dropped while the queue is busy, and while any tutorial is still to come.
void QueueReport(OfflineReport report) {
    auto& queue = session::GameSession::GetManager<session::CityActionQueueManager>();
    const auto& tutorials = session::GameSession::GetManager<tutorial::TutorialManager>();
    if (!queue.HasCurrentAction() && tutorials.IsAllTutorialsComplete())
        queue.AddAction(
            std::make_shared<OfflineReportAction>(std::make_shared<OfflineReportUIModel>(std::move(report))));
}

} // namespace

int64_t CityCore::OfflineDurationLimit() const {
    return GetCityConfig().DefaultOfflineDurationLimit() * MillisecondsInHour;
}

void CityCore::InitializeOffline(bool newSimulation) {
    RestartTimer();
    if (!newSimulation) {
        // Nothing is simulated when the calendar has been turned back.
        _startTime += _timestamp - std::clamp<int64_t>(GetCity().Time().Timestamp, 0, _timestamp);
        QueueReport(UpdateOffline());
    }
    GetCity().Save();
    // The part of a tick that had passed goes on counting; each start would otherwise drop it.
    const int64_t intoTick = std::clamp<int64_t>(_startTime + ElapsedMilliseconds() - GetCity().Time().RealTime(), 0,
                                                 CityTime::TickMilliseconds - 1);
    RestartTimer();
    _startTime += intoTick;
    GetCity().Time().Timestamp = _timestamp - intoTick;
    _simulationObserver->UpdateAfterSimulationTick();
}

OfflineReport CityCore::UpdateOffline() {
    const City& city = GetCity();
    const CityList<CityResource> resources = city.Resources().Resources();
    const int64_t spawned = city.SpawnCount();
    const int64_t deaths = city.DeathCount();
    const int64_t healed = city.HealCount();
    const int64_t away = _startTime + ElapsedMilliseconds() - city.Time().RealTime();

    UpdateCityProcessor(UpdateMode::Fast);
    RefreshViewModel();

    return {
        .Resources = ChangesSince(resources, city, ViewModel()),
        .Duration = away,
        .MaxDuration = OfflineDurationLimit(),
        .Spawned = city.SpawnCount() - spawned,
        .Deaths = city.DeathCount() - deaths,
        .Healed = city.HealCount() - healed,
    };
}

void CityCore::RestartTimer() {
    _startTime = GetCity().Time().RealTime();
    // To the millisecond, as the city's clock is saved: whole seconds would gain or lose up to one at each start.
    _timestamp = TimeHelper::UtcNow().Milliseconds;
    _timerStart = SteadyMilliseconds();
}

int64_t CityCore::ElapsedMilliseconds() const {
    return SteadyMilliseconds() - _timerStart;
}

int64_t CityCore::RealTimeNow() {
    const int64_t elapsed = ElapsedMilliseconds();
    // Time beyond the limit is dropped, whether the game was closed, in the background or on a machine that slept.
    const int64_t longestStep = std::max(OfflineDurationLimit(), CityTime::TickMilliseconds);
    _startTime = std::min(_startTime, GetCity().Time().RealTime() + longestStep - elapsed);
    return _startTime + elapsed;
}

void CityCore::UpdateCityProcessor(UpdateMode mode) {
    const int64_t realTime = RealTimeNow();
    if (_simulation->Processor().UpdateWithRealTime(realTime, _timestamp + realTime - _startTime, mode))
        _simulationObserver->UpdateAfterSimulationTick();
    ApplyWaitingRewards();
}

// The city comes up under the curtain once its absence has been caught up, and is given frames only when the curtain
// has gone. The ticks that fell due meanwhile are stepped one precise step each, as the frames of a game that had not
// stopped stepped them, so that a game reloaded goes on as that one does: one step over them all would see the saved
// tick a second time and skip the last but one.
void CityCore::StepTicksOfComingUp() {
    CityProcessor& processor = _simulation->Processor();
    const int64_t due = CityTime::RealTimeToTicks(RealTimeNow());
    for (int64_t tick = GetCity().Time().Ticks + 1; tick < due; ++tick) {
        const int64_t realTime = CityTime::TicksToRealTime(tick);
        if (processor.UpdateWithRealTime(realTime, _timestamp + realTime - _startTime, UpdateMode::Precise))
            _simulationObserver->UpdateAfterSimulationTick();
    }
}

void CityCore::ApplyWaitingRewards() {
    const CityState* record = session::GameSession::GetPlayerProgress().CitiesState.GetCityState(_cityId);
    if (record && !record->SimulationRewards().empty())
        ApplySimulationRewardsCommand(_cityId, GetCity()).Execute();
}

// Only precise steps sample the city, and the curtain would otherwise rise on it as it was before the absence.
void CityCore::RefreshViewModel() {
    const int64_t now = GetCity().Time().RealTime();
    ViewModel().BeforeSimulationTick();
    ViewModel().AfterSimulationTick();
    ViewModel().Interpolate(now, now + CityTime::TickMilliseconds, now);
}

} // namespace ember::city
