#include "city/simulation/Train.h"

#include "city/config/CityProcessRuntimeConfig.h"
#include "city/config/TrainBuildingRuntimeConfig.h"
#include "city/simulation/City.h"

namespace ember::city {

bool Train::Turbo() const {
    return _config.Turbo;
}

void Train::SetTurboAndSave(bool turbo) {
    if (turbo == Turbo())
        return;
    _config.UpdateCache(turbo);
    _city.Save();
}

BusyTime Train::Update() {
    FollowConfiguredProcess();
    if (!_active) {
        if (Turbo())
            _config.UpdateCache(false);
        if (!_city.Resources().HasAll(_config.RequiredResourcesToResume)) {
            _warm = 0;
            return {_config.ThresholdProductionTicks, true};
        }
    }
    return ProduceWarm();
}

Train::State Train::GetState() const {
    return {_warm, _active, Turbo(), _mainProcess.has_value(),
            _mainProcess ? _mainProcess->GetState() : CityProcess::State{}};
}

void Train::SetState(const State& state) {
    _mainProcess.reset();
    if (state.ProcessExists && _config.MainProcess)
        _mainProcess.emplace(*_config.MainProcess, _city).SetState(state.Process);
    _config.UpdateCache(state.Turbo);
    _active = state.Active;
    _warm = state.Warm;
}

// A process that a level-up replaces is dropped with whatever time it had left.
void Train::FollowConfiguredProcess() {
    if (_mainProcess && &_mainProcess->Config() == _config.MainProcess)
        return;
    _mainProcess.reset();
    if (!_config.MainProcess)
        return;
    _mainProcess.emplace(*_config.MainProcess, _city);
    _config.UpdateCache(Turbo());
}

BusyTime Train::ProduceWarm() {
    if (!_mainProcess)
        return {};
    const CityProcessRuntimeConfig& process = _mainProcess->Config();
    const CityProcessContext context{.Duration = process.DurationTicks};
    const int64_t now = _city.Time().Ticks;
    const NodeResult result =
        _mainProcess->Timer().IsSet() ? _mainProcess->Update(context, now) : _mainProcess->Start(context, now);
    _active = result.Success;
    _warm = _active && process.ResultWarmConfig ? process.ResultWarmConfig->Value() : 0;
    // A run that has ended is followed by the next, or by the furnace going out, on the next tick. A catch-up that
    // jumped past it would keep the city warm for nothing.
    return result.IsRunning() ? result.Time : BusyTime::OneTick;
}

} // namespace ember::city
