/*
 * Runs one timed activity from payment to reward. Start takes the required resources, copies the
 * configuration into the cache, begins the need changes and sets the timer; Update moves the timer
 * on and calls Finish when it runs out. From then on the run uses the cache, so a configuration
 * that changes midway affects the next run. Finish and Stop clear the timer, and a timer that is
 * not set marks that there is no run.
 */
#include "city/simulation/CityProcess.h"

#include "base/Error.h"
#include "base/Numeric.h"
#include "city/config/CityProcessRuntimeConfig.h"
#include "city/simulation/City.h"

namespace ember::city {
namespace {

struct AffectedNeed {
    CitizenParam* Need = nullptr;
    double Multiplier = 1;
};

// The need is null when nobody runs the process or the type is none of these three, and both
// callers then skip the change.
AffectedNeed FindNeed(const CityProcessContext& context, CitizenParamType type) {
    if (!context.Citizen)
        return {};
    switch (type) {
    case CitizenParamType::Stamina: return {&context.Citizen->Stamina(), context.StaminaMultiplier};
    case CitizenParamType::Satiety: return {&context.Citizen->Satiety(), context.SatietyMultiplier};
    case CitizenParamType::Warmness: return {&context.Citizen->Warmness(), context.WarmnessMultiplier};
    }
    return {};
}

} // namespace

// The id of -1 stands until StartCitizenParamsChanging stores the one that the need gives. The
// citizen is not touched here.
void CityProcess::ConfigCache::CopyFrom(const CityProcessRuntimeConfig& config) {
    Duration = config.DurationTicks;
    ResultResources.Clear();
    ResultResources.AddRange(config.ResultResources);
    ResultCitizenParams.Clear();
    for (const auto& [type, value] : config.CitizenParams)
        ResultCitizenParams.Add({type, value, -1});
}

CityProcess::CityProcess(const CityProcessRuntimeConfig& config, City& city, const CityWatchers* watchers)
    : _config(config), _city(city), _watchers(watchers) {
    // Sized now, so that the first run allocates nothing.
    _cache.ResultResources = CityList<CityResource>(std::max(config.ResultResources.Count(), 1));
    // The minimum of 1 matters, here and on the line above: CityList takes a capacity below 1 as a
    // request for its default of 128, which would be reserved for a process that has no results.
    _cache.ResultCitizenParams = CityList<NeedChange>(std::max(config.CitizenParams.Count(), 1));
}

bool CityProcess::CheckIsAvailable() const {
    return _timer.HasTimeLeft() || _city.Resources().HasAll(_config.RequiredResources);
}

NodeResult CityProcess::Start(const CityProcessContext& context, int64_t now) {
    // The refusal comes before anything is removed, so a failed start costs nothing.
    if (!CheckIsAvailable())
        return NodeResult::Finished(false);
    for (const CityResource& resource : _config.RequiredResources)
        _city.Resources().Remove(resource);
    // The cache has to be filled before the need changes begin, since they read their list and the
    // duration from it.
    _cache.CopyFrom(_config);
    StartCitizenParamsChanging(context, 0);
    _pauseTime = 0;

    const BusyTime busy = _timer.Start(context.Duration, now);
    NoteChange();
    // A run that the timer reports as over at once is paid here, without waiting for an Update.
    if (!busy.Busy)
        Finish(context);
    return NodeResult::Running(busy);
}

NodeResult CityProcess::Update(const CityProcessContext& context, int64_t now) {
    // Two citizens can be at one object after a reassignment. The run is paid once, to whoever ends it first.
    if (!_timer.IsSet()) {
        StopCitizenParamsChanging(context);
        return NodeResult::Finished(true);
    }
    const BusyTime busy = _timer.Update(now);
    if (!busy.Busy)
        Finish(context);
    return NodeResult::Running(busy);
}

void CityProcess::Pause(const CityProcessContext& context, int64_t now) {
    // Update brings the timer to the present first. If the process is no longer running after
    // that, there is nothing to pause.
    if (!Update(context, now).IsRunning())
        return;
    _pauseTime = now;
    // The needs stop moving, but the cached changes and the elapsed time are kept for Resume.
    StopCitizenParamsChanging(context);
    NoteChange();
}

NodeResult CityProcess::Resume(const CityProcessContext& context, int64_t now) {
    StartCitizenParamsChanging(context, _timer.Elapsed);
    // The start moves forward by the length of the pause. A run begun at 100, paused at 400 and
    // resumed at 1000 now starts at 700, so 300 ticks still lie behind it. A pause time of 0 means
    // not paused, and without the check the start would jump by the whole of now.
    if (_pauseTime > 0)
        _timer.StartTicks += now - _pauseTime;
    _pauseTime = 0;
    NoteChange();
    return Update(context, now);
}

void CityProcess::Stop(const CityProcessContext& context) {
    // Stopping when there is no run changes nothing and wakes nobody.
    if (!_timer.IsSet())
        return;
    _pauseTime = 0;
    _timer.Clear();
    StopCitizenParamsChanging(context);
    NoteChange();
}

CityProcess::State CityProcess::GetState() const {
    std::vector<CityResource::State> results;
    for (const CityResource& resource : _cache.ResultResources)
        results.push_back(resource.GetState());
    // The results come from the cache, not the configuration, so a run restored from a save still
    // pays what it promised when it started.
    return {
        .ResultResources = std::move(results),
        .ResultCitizenParams = std::vector(_cache.ResultCitizenParams.begin(), _cache.ResultCitizenParams.end()),
        .Timer = _timer,
        .PauseTime = _pauseTime,
        .CitizenId = _cache.CitizenId,
        .Duration = _cache.Duration,
        .FinishedCount = _finishedCount,
    };
}

void CityProcess::SetState(const State& state) {
    _timer = state.Timer.Checked();
    _pauseTime = SavedRanges::Ticks("Pause time", state.PauseTime);
    _finishedCount = SavedRanges::Counter("Finished count", state.FinishedCount);
    // Any negative id loads as Nobody; other ids have to resolve to a citizen of this city.
    _cache.CitizenId = state.CitizenId < 0 ? Nobody : _city.ResolveCitizen(state.CitizenId).Identifier();
    _cache.Duration = SavedRanges::Ticks("Process duration", state.Duration);

    // An absent list is an error, but an empty one is accepted: it belongs to a process that
    // changes no needs.
    if (!state.ResultCitizenParams)
        throw InvalidDataError("ResultCitizenParams is null");
    _cache.ResultCitizenParams.Clear();
    _cache.ResultCitizenParams.AddRange(*state.ResultCitizenParams);

    if (!state.ResultResources)
        throw InvalidDataError("ResultResources is null");
    _cache.ResultResources.Clear();
    for (const CityResource::State& saved : *state.ResultResources)
        _cache.ResultResources.Add(_city.Resources().Resolve(saved));
}

void CityProcess::NoteChange() {
    _city.NoteOccupancyChange();
    if (_watchers)
        _watchers->WakeAll();
}

void CityProcess::Finish(const CityProcessContext& context) {
    for (const CityResource& resource : _cache.ResultResources)
        _city.Resources().Add(resource);
    StopCitizenParamsChanging(context);
    // Clearing the timer is what keeps the payment single: a later Update finds it unset and
    // returns before it can reach Finish.
    _timer.Clear();
    NoteChange();
    ++_finishedCount;
}

void CityProcess::StartCitizenParamsChanging(const CityProcessContext& context, int64_t elapsed) {
    _cache.CitizenId = context.Citizen ? context.Citizen->Identifier() : Nobody;
    // A resumed run with no configured duration has nothing left to change, and the duration is
    // the divisor below.
    if (elapsed > 0 && _cache.Duration < 1)
        return;

    // A slowed worker's run outlasts the configured duration, by when the change is complete.
    const int64_t remaining = std::max<int64_t>(_cache.Duration - elapsed, 0);
    for (NeedChange& change : _cache.ResultCitizenParams) {
        const auto [need, multiplier] = FindNeed(context, change.Type);
        if (!need)
            continue;
        // The clamp comes before the multiplication and the addition below, so an extreme value or
        // multiplier does not reach them.
        int64_t amount = std::clamp(SaturatingCast<int64_t>(change.Value * multiplier), -CitizenParam::FarthestTarget,
                                    CitizenParam::FarthestTarget);
        // A resumed run gives only the share that is left. A value of 100 with multiplier 1.5 is
        // 150 over 600 ticks; resumed after 400, it is 200 * 150 / 600 = 50 over the last 200.
        if (elapsed > 0)
            amount = DivideAndBump(remaining * amount, _cache.Duration);
        // The target is counted from the need's present value, so whatever moved it during a pause
        // is kept. The id is stored so that StopCitizenParamsChanging can name this change.
        change.ProcessId = need->StartChanging(need->CurrentValue() + amount, remaining);
    }
}

void CityProcess::StopCitizenParamsChanging(const CityProcessContext& context) {
    _cache.CitizenId = Nobody;
    for (const NeedChange& change : _cache.ResultCitizenParams) {
        if (CitizenParam* need = FindNeed(context, change.Type).Need)
            need->StopChanging(change.ProcessId);
    }
}

} // namespace ember::city
