#pragma once

#include "city/config/CityProcessRuntimeConfig.h"
#include "city/viewmodels/BaseViewModel.h"

namespace ember::city {

// How much of a citizen's need something restores.
struct NeedAmount {
    CitizenParamType Type{};
    // Of a full need.
    float Fraction = 0;
    int Points = 0;

    bool operator==(const NeedAmount&) const = default;
};

// A parameter's raw value, as it is shown.
CityResource ToShown(const CityProcessResourceRuntimeConfig& param, BigDouble amount);
NeedAmount ToShown(const CityProcessCitizenParamRuntimeConfig& param, int points);
// In real seconds.
float ToShown(const CityProcessDurationRuntimeConfig& param, int64_t ticks);
double ToShown(const CityProcessWarmRuntimeConfig& param, double warmth);

// What one process takes and gives. Which parameters a process has never changes, and each reads its present value
// whenever it is asked, so there is nothing to subscribe to.
class CityProcessParamsViewModel final : public BaseViewModel<const CityProcessRuntimeConfig> {
public:
    // Cast it to one of the four kinds below.
    class IParam {
    public:
        virtual ~IParam() = default;
        virtual bool IsEmpty() const = 0;
        virtual BigDouble StartValue() const = 0;
    };

    // An empty one reads as zero.
    template <class TConfig, class TShown>
    class Param final : public IParam {
    public:
        explicit Param(const TConfig* config) : _config(config) {}

        const TConfig* Config() const { return _config; }
        bool IsEmpty() const override { return !_config; }
        BigDouble StartValue() const override { return _config ? _config->StartValue() : BigDouble(); }
        TShown Value() const { return _config ? ToShown(*_config, _config->Value()) : TShown(); }

        // The value if one upgrade added `newValue` in place of `previousValue`.
        TShown EstimateUpgrade(BigDouble previousValue, BigDouble newValue) const {
            return _config ? ToShown(*_config, _config->EstimateUpgrade(previousValue, newValue)) : TShown();
        }

    private:
        const TConfig* _config;
    };

    using ResourceParam = Param<CityProcessResourceRuntimeConfig, CityResource>;
    using CitizenParam = Param<CityProcessCitizenParamRuntimeConfig, NeedAmount>;
    using DurationParam = Param<CityProcessDurationRuntimeConfig, float>;
    using WarmParam = Param<CityProcessWarmRuntimeConfig, double>;

    explicit CityProcessParamsViewModel(std::shared_ptr<const CityProcessRuntimeConfig> process);

    const std::string& Id() const { return Model().Balance->Guid(); }
    const std::string& Name() const { return Model().Balance->Name(); }

    const std::vector<ResourceParam>& RequiredResources() const { return _requiredResources; }
    const std::vector<ResourceParam>& ResultResources() const { return _resultResources; }
    const std::vector<CitizenParam>& ResultCitizenParams() const { return _resultCitizenParams; }
    // Empty for a process that gives no warmth.
    const WarmParam& ResultWarm() const { return _resultWarm; }
    const DurationParam& Duration() const { return _duration; }

    // Null for an id that no parameter of this process has.
    const IParam* GetParam(std::string_view paramId) const;

private:
    std::vector<ResourceParam> _requiredResources;
    std::vector<ResourceParam> _resultResources;
    std::vector<CitizenParam> _resultCitizenParams;
    WarmParam _resultWarm;
    DurationParam _duration;
    std::vector<std::pair<std::string_view, const IParam*>> _paramsById;
};

} // namespace ember::city
