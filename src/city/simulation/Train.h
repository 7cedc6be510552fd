#pragma once

#include "city/simulation/CityProcess.h"

namespace ember::city {

class TrainBuildingRuntimeConfig;

// The city's furnace. It runs its main process again and again, giving warmth for fuel. Once out, it stays out until
// there is enough fuel in store to be worth lighting.
class Train {
public:
    struct State {
        double Warm = 0;
        bool Active = false;
        bool Turbo = false;
        bool ProcessExists = false;
        CityProcess::State Process;
        DESCRIBE(State, void, OmitZeros, Warm, Active, Turbo, ProcessExists, Process);
    };

    Train(TrainBuildingRuntimeConfig& config, City& city) : _config(config), _city(city) {}

    TrainBuildingRuntimeConfig& Config() const { return _config; }
    double Warm() const { return _warm; }
    bool Active() const { return _active; }
    // Null before the first update. A level-up may replace it, so it is not to be kept.
    const CityProcess* MainProcess() const { return _mainProcess ? &*_mainProcess : nullptr; }

    bool Turbo() const;
    void SetTurboAndSave(bool turbo);

    BusyTime Update();

    State GetState() const;
    void SetState(const State& state);
    static bool ValidateEquality(const Train* a, const Train* b, const std::string& name);

private:
    void FollowConfiguredProcess();
    BusyTime ProduceWarm();

    TrainBuildingRuntimeConfig& _config;
    City& _city;
    std::optional<CityProcess> _mainProcess;
    double _warm = 0;
    bool _active = true;
};

} // namespace ember::city
