#pragma once

#include "city/simulation/CitizenStatus.h"
#include "city/simulation/CityTimer.h"

namespace ember::city {

class Citizen;

// One need of a citizen, in points. It is never stepped: it runs along a line over a timer, either drifting at its own
// rate or driven by a process. A need that stays at zero for an hour can make its owner ill.
class CitizenParam {
public:
    static constexpr int MinValue = 0;
    static constexpr int MaxValue = 1440;
    static constexpr int LowThreshold = 432;
    static constexpr int64_t TicksToDisease = CityTime::Hour;
    // A process may aim beyond a full need, which fills it sooner. This far is as good as at once.
    static constexpr int64_t FarthestTarget = 1 << 20;

    struct State {
        CityTimer ChangeTimer;
        CityTimer DiseaseTimer;
        int AutoChangePerHour = 0;
        int StartValue = 0;
        int TargetValue = 0;
        int ProcessId = 0; // numbers the changes, so that a process can stop only its own
        bool AutoChanging = false;
        bool IsDiseased = false;
        double WorkCoefficient = 0;
        DESCRIBE(State, void, OmitZeros, ChangeTimer, DiseaseTimer, AutoChangePerHour, StartValue, TargetValue,
                 ProcessId, AutoChanging, IsDiseased, WorkCoefficient);
    };

    // The disease chance is in per cent.
    CitizenParam(Citizen& owner, CitizenStatus negativeStatus, int diseaseChance, int changePerHour);
    CitizenParam(Citizen& owner, CitizenStatus negativeStatus, int diseaseChance, const State& state);

    int CurrentValue() const;
    bool IsLow() const;
    bool IsDiseased() const { return _state.IsDiseased; }
    double WorkCoefficient() const { return _state.WorkCoefficient; }
    static float ToRelative(int points) { return static_cast<float>(points) / MaxValue; }

    // A process takes the need over. The result is what it later gives StopChanging.
    int StartChanging(int64_t targetValue, int64_t duration);
    void StopChanging(int processId);
    // True when the drift was restarted at a new rate.
    bool UpdateAutoChanging(int changePerHour);
    BusyTime Update();
    // Heals the need and fills it.
    void ResetDisease();

    // What Update writes at the tick when nothing about the need is due: the readings of its timers. Inline, as it is
    // done for every need of every citizen at every tick of play.
    void Touch(int64_t now, bool diseaseAllowed) {
        if (_state.ChangeTimer.IsSet())
            _state.ChangeTimer.Update(now);
        if ((IsRising() && _state.StartValue > LowThreshold) || _state.IsDiseased || !diseaseAllowed)
            return;
        if (_state.DiseaseTimer.IsSet())
            _state.DiseaseTimer.Update(now);
    }
    // Just after Update: the first tick at which an update could do more than Touch. It may come early, never late;
    // the next tick when the need has been changed since, or could change at any update.
    int64_t NextChange() const;

    const State& GetState() const { return _state; }
    static bool ValidateEquality(const CitizenParam& a, const CitizenParam& b, const std::string& name);

private:
    bool IsRising() const { return _state.TargetValue > _state.StartValue; }
    bool IsAtRest() const;
    void StartAutoChanging();
    BusyTime UpdateDisease(int value);
    void UpdateLowStatus(int value);
    BusyTime DrawDisease();

    Citizen& _owner;
    const CityTime& _time;
    CitizenStatus _negativeStatus;
    int _diseaseChance;
    State _state;
    bool _changedSinceUpdate = false; // by a process or by healing
};

} // namespace ember::city
