#pragma once

#include "city/config/BuildingProcessConfig.h"
#include "city/simulation/CityList.h"
#include "city/simulation/CityResource.h"
#include "city/simulation/CityTimer.h"
#include "city/simulation/CityVersions.h"
#include "city/simulation/behaviour/NodeResult.h"

#include <optional>

namespace ember::city {

class Citizen;
class City;
class CityProcessRuntimeConfig;

// Who runs a process this time, and on what terms.
struct CityProcessContext {
    city::Citizen* Citizen = nullptr; // none for the train
    int64_t Duration = 0;
    double StaminaMultiplier = 1;
    double SatietyMultiplier = 1;
    double WarmnessMultiplier = 1;
};

// The timed activity behind an object or the train's furnace. It takes its resources when it starts, changes the needs
// of whoever runs it, and pays at the end what its configuration promised at the start. Needs change over the
// configured duration, which is not always the one that the run lasts.
class CityProcess {
public:
    struct NeedChange {
        CitizenParamType Type{};
        int Value = 0;
        int ProcessId = 0; // what the need gave when this change started
        DESCRIBE(NeedChange, void, OmitZeros, Type, Value, ProcessId);
    };

    struct State {
        std::optional<std::vector<CityResource::State>> ResultResources;
        std::optional<std::vector<NeedChange>> ResultCitizenParams;
        CityTimer Timer;
        int64_t PauseTime = 0;
        int CitizenId = 0;
        int64_t Duration = 0;
        int FinishedCount = 0;
        DESCRIBE(State, void, OmitZeros, ResultResources, ResultCitizenParams, Timer, PauseTime, CitizenId, Duration,
                 FinishedCount);
    };

    // The watchers are woken whenever a run begins, pauses, goes on or ends.
    CityProcess(const CityProcessRuntimeConfig& config, City& city, const CityWatchers* watchers = nullptr);

    const CityProcessRuntimeConfig& Config() const { return _config; }
    // Stands still while the process is paused.
    const CityTimer& Timer() const { return _timer; }

    // The tick at which it was paused; 0 when it is not.
    int64_t PauseTime() const { return _pauseTime; }
    int FinishedCount() const { return _finishedCount; }

    // Whether a run is under way, or the city can pay for a new one.
    bool CheckIsAvailable() const;

    NodeResult Start(const CityProcessContext& context, int64_t now);
    NodeResult Update(const CityProcessContext& context, int64_t now);
    void Pause(const CityProcessContext& context, int64_t now);
    NodeResult Resume(const CityProcessContext& context, int64_t now);
    // The progress and what was paid for it are lost.
    void Stop(const CityProcessContext& context);
    // What Update writes while the run goes on.
    void Touch(int64_t now) {
        if (_timer.IsSet())
            _timer.Update(now);
    }

    State GetState() const;
    void SetState(const State& state);
    static bool ValidateEquality(const CityProcess* a, const CityProcess* b, const std::string& name);

private:
    static constexpr int Nobody = -1;

    // The configuration as it stood when the run started.
    struct ConfigCache {
        CityList<CityResource> ResultResources;
        CityList<NeedChange> ResultCitizenParams;
        int CitizenId = Nobody;
        int64_t Duration = 0;

        void CopyFrom(const CityProcessRuntimeConfig& config);
    };

    void Finish(const CityProcessContext& context);
    void NoteChange();
    void StartCitizenParamsChanging(const CityProcessContext& context, int64_t elapsed);
    void StopCitizenParamsChanging(const CityProcessContext& context);

    const CityProcessRuntimeConfig& _config;
    City& _city;
    CityTimer _timer;
    const CityWatchers* _watchers;
    int64_t _pauseTime = 0;
    int _finishedCount = 0;
    ConfigCache _cache;
};

} // namespace ember::city
