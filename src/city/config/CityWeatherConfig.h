#pragma once

#include "city/config/CitySoundConfig.h"
#include "session/ConfigBase.h"

#include <memory>

namespace ember::city {

// A spell of bad weather. Its times are in simulated minutes.
class WeatherDisasterConfigBase {
public:
    // The bounds of a random draw.
    template <class T>
    class Range {
    public:
        T From() const { return _from; }
        T To() const { return _to; }

    private:
        T _from{};
        T _to{};
        DESCRIBE(Range, void, _from, _to);
    };

    virtual ~WeatherDisasterConfigBase() = default;

    // What saves and quest actions call it.
    int Id() const { return _id; }
    float SatietyDecreaseCoefficient() const { return _satietyDecreaseCoefficient; }
    const WeatherSoundSettings& SoundOnBegin() const { return _soundOnBegin; }

private:
    int _id = 0;
    float _satietyDecreaseCoefficient = 1.5f;
    WeatherSoundSettings _soundOnBegin;
    DESCRIBE(WeatherDisasterConfigBase, void, _id, _satietyDecreaseCoefficient, _soundOnBegin);
};

// Comes back after every period.
class WeatherStormConfig final : public WeatherDisasterConfigBase {
public:
    const Range<int64_t>& Period() const { return _period; }
    const Range<int64_t>& Duration() const { return _duration; }
    // The change of temperature while it lasts.
    const Range<double>& T() const { return _deltaTemp; }

private:
    Range<int64_t> _period;
    Range<int64_t> _duration;
    Range<double> _deltaTemp;
    DESCRIBE(WeatherStormConfig, WeatherDisasterConfigBase, _period, _duration, _deltaTemp);
};

// Breaks out once the city's temperature has stayed past a limit for long enough.
class WeatherIceStormConfig final : public WeatherDisasterConfigBase {
public:
    const Range<int64_t>& WaitTime() const { return _waitTime; }
    const Range<double>& LimitTemp() const { return _limitTemp; }
    const Range<int64_t>& Duration() const { return _duration; }
    const Range<double>& DeltaTemp() const { return _deltaTemp; }

private:
    Range<int64_t> _waitTime;
    Range<double> _limitTemp;
    Range<int64_t> _duration;
    Range<double> _deltaTemp;
    DESCRIBE(WeatherIceStormConfig, WeatherDisasterConfigBase, _waitTime, _limitTemp, _duration, _deltaTemp);
};

// Started and stopped by quests.
class WeatherTriggerIceStormConfig final : public WeatherDisasterConfigBase {
public:
    const Range<double>& DeltaTemp() const { return _deltaTemp; }

private:
    Range<double> _deltaTemp;
    DESCRIBE(WeatherTriggerIceStormConfig, WeatherDisasterConfigBase, _deltaTemp);
};

class CityWeatherConfig : public session::ConfigBase {
public:
    // The base temperature from an hour of the day on.
    class DailyTempRange {
    public:
        int64_t Hour() const { return _hour; }
        double Temp() const { return _temp; }

    private:
        int64_t _hour = 0;
        double _temp = 0;
        DESCRIBE(DailyTempRange, void, _hour, _temp);
    };

    double MinTemp() const { return _minTemp; }
    double MaxTemp() const { return _maxTemp; }
    // By ascending hour.
    const std::vector<DailyTempRange>& DailyTemp() const { return _dailyTemp; }
    const std::vector<std::unique_ptr<WeatherDisasterConfigBase>>& Disasters() const { return _disasters; }

    void OnAfterLoad() { session::RequireEntries(_disasters, "disasters"); }

private:
    double _minTemp = 0;
    double _maxTemp = 0;
    std::vector<DailyTempRange> _dailyTemp;
    std::vector<std::unique_ptr<WeatherDisasterConfigBase>> _disasters;
    DESCRIBE(CityWeatherConfig, ConfigBase, _minTemp, _maxTemp, _dailyTemp, _disasters);
};

} // namespace ember::city
