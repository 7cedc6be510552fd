#pragma once

#include "city/config/CityResourceConfig.h"

#include <optional>
#include <vector>

namespace ember::city {

enum class CitizenParamType { Stamina, Satiety, Warmness };
DESCRIBE_ENUM(CitizenParamType, Stamina, Satiety, Warmness);

// One quantity of a process. Upgrades, rewards, hero bonuses and panels point at it by its id.
class BuildingProcessParamConfigBase {
public:
    virtual ~BuildingProcessParamConfigBase() = default;

    const std::string& UniqueId() const { return _uniqueId; }
    bool IsValid() const { return !_uniqueId.empty(); }
    virtual BigDouble GetStartValue() const = 0;

private:
    friend class BuildingProcessConfig;

    std::string _uniqueId;
    DESCRIBE(BuildingProcessParamConfigBase, void, _uniqueId);
};

class BuildingProcessResourceParamConfig final : public BuildingProcessParamConfigBase {
public:
    const CityResourceConfig* Resource() const { return _resource; }
    BigDouble GetStartValue() const override { return _startValue; }

    void OnAfterLoad() { session::RequireField(_resource, "resource"); }

private:
    const CityResourceConfig* _resource = nullptr;
    BigDouble _startValue;
    DESCRIBE(BuildingProcessResourceParamConfig, BuildingProcessParamConfigBase, _resource, _startValue);
};

// Points of a need that the citizen who runs the process gains or loses.
class BuildingProcessCitizenParamConfig final : public BuildingProcessParamConfigBase {
public:
    CitizenParamType Type() const { return _type; }
    BigDouble GetStartValue() const override { return _startValue; }

private:
    CitizenParamType _type = CitizenParamType::Stamina;
    int _startValue = 0;
    DESCRIBE(BuildingProcessCitizenParamConfig, BuildingProcessParamConfigBase, _type, _startValue);
};

// In real seconds.
class BuildingProcessDurationParamConfig final : public BuildingProcessParamConfigBase {
public:
    BigDouble GetStartValue() const override { return _startValue; }

    // Content may write the number alone.
    bool ReadContent(const JsonValue& json);

private:
    double _startValue = 0;
    DESCRIBE(BuildingProcessDurationParamConfig, BuildingProcessParamConfigBase, _startValue);
};

class BuildingProcessWarmParamConfig final : public BuildingProcessParamConfigBase {
public:
    BigDouble GetStartValue() const override { return _startValue; }

    // Content may write the number alone.
    bool ReadContent(const JsonValue& json);

private:
    double _startValue = 0;
    DESCRIBE(BuildingProcessWarmParamConfig, BuildingProcessParamConfigBase, _startValue);
};

// A building's unit of work: it takes resources when it starts, changes its worker's needs while it runs, and gives
// resources when it ends. A parameter with no authored id is named by its place: "cost", "result", "need" (then
// "cost2" and so on), "duration" and "warm".
class BuildingProcessConfig : public session::ConfigBase {
public:
    const std::vector<BuildingProcessResourceParamConfig>& RequiredResources() const { return _requiredResources; }
    const std::vector<BuildingProcessResourceParamConfig>& ResultResources() const { return _resultResources; }
    const std::vector<BuildingProcessCitizenParamConfig>& CitizenParams() const { return _citizenParams; }
    const BuildingProcessWarmParamConfig* ResultWarm() const { return _resultWarm ? &*_resultWarm : nullptr; }
    const BuildingProcessDurationParamConfig& Duration() const { return _duration; }

    bool ConsumesResources() const { return !_requiredResources.empty(); }
    bool ProducesResources() const { return !_resultResources.empty(); }
    bool ChangesCitizenParams() const { return !_citizenParams.empty(); }
    bool ProducesWarm() const { return _resultWarm.has_value(); }

    // Costs, results, needs, the duration, then the warmth.
    std::vector<const BuildingProcessParamConfigBase*> GetAllParams() const;

    void OnAfterLoad();

private:
    std::vector<BuildingProcessResourceParamConfig> _requiredResources;
    std::vector<BuildingProcessResourceParamConfig> _resultResources;
    std::vector<BuildingProcessCitizenParamConfig> _citizenParams;
    std::optional<BuildingProcessWarmParamConfig> _resultWarm;
    BuildingProcessDurationParamConfig _duration;
    DESCRIBE(BuildingProcessConfig, ConfigBase, _requiredResources, _resultResources, _citizenParams, _resultWarm,
             _duration);
};

// Names one parameter of one process. The building that owns the process resolves it.
class BuildingProcessParamRef {
public:
    BuildingProcessParamRef() = default;
    BuildingProcessParamRef(const BuildingProcessConfig* process, std::string paramId)
        : _process(process), _paramId(std::move(paramId)) {}

    const BuildingProcessConfig* Process() const { return _process; }
    const std::string& ParamId() const { return _paramId; }

    // Zero when it names nothing.
    BigDouble GetStartValue() const;

private:
    const BuildingProcessConfig* _process = nullptr;
    std::string _paramId;
    DESCRIBE(BuildingProcessParamRef, void, _process, _paramId);
};

} // namespace ember::city
