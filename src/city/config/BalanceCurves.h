#pragma once

#include "city/config/BuildingProcessConfig.h"

// How prices, process parameters and buffs grow with a level.
namespace ember::city {

class BalanceCurveGeometricProg {
public:
    // StartValue x ValueMultiplier ^ (level - 1)
    BigDouble GetValueByLevel(int level) const;

private:
    BigDouble _startValue;
    double _valueMultiplier = 0;
    DESCRIBE(BalanceCurveGeometricProg, void, _startValue, _valueMultiplier);
};

// A stretch of a price curve. Its start value is the price of the level after `StartLevel`.
class PriceCurveSegment : public BalanceCurveGeometricProg {
public:
    int StartLevel() const { return _startLevel; }
    const CityResourceConfig* Resource() const { return _resource; }

    void OnAfterLoad() { session::RequireField(_resource, "resource"); }

private:
    int _startLevel = 1;
    const CityResourceConfig* _resource = nullptr;
    DESCRIBE(PriceCurveSegment, BalanceCurveGeometricProg, _startLevel, _resource);
};

class PriceCurve {
public:
    // From the last listed segment that starts at or below the level. Throws when there is none.
    CityResourceValueConfig GetLevelPrice(int level) const;

private:
    std::vector<PriceCurveSegment> _segments;
    DESCRIBE(PriceCurve, void, _segments);
};

// What a level adds to some process parameters; nothing at level 1. Content names one "processParam" or a list.
class BuildingProcessParamCurveBase {
public:
    virtual ~BuildingProcessParamCurveBase() = default;

    const std::vector<BuildingProcessParamRef>& ProcessParams() const { return _processParams; }
    virtual BigDouble GetValue(BigDouble baseValue, int level) const = 0;

    void OnAfterLoad();

private:
    BuildingProcessParamRef _processParam;
    std::vector<BuildingProcessParamRef> _processParams;
    DESCRIBE(BuildingProcessParamCurveBase, void, _processParam, _processParams);
};

class BuildingProcessParamCurveGeom final : public BuildingProcessParamCurveBase {
public:
    BigDouble GetValue(BigDouble baseValue, int level) const override;

private:
    double _multiplier = 0;
    DESCRIBE(BuildingProcessParamCurveGeom, BuildingProcessParamCurveBase, _multiplier);
};

class BuildingProcessParamCurveArithmetic final : public BuildingProcessParamCurveBase {
public:
    BigDouble GetValue(BigDouble, int level) const override { return _step * (level - 1.0); }

private:
    BigDouble _step;
    DESCRIBE(BuildingProcessParamCurveArithmetic, BuildingProcessParamCurveBase, _step);
};

class BuildingBuffCurveBase {
public:
    virtual ~BuildingBuffCurveBase() = default;

    virtual double GetValue(int level) const = 0;

    DESCRIBE(BuildingBuffCurveBase, void);
};

// Added to the building's move-speed multiplier, which makes every citizen run faster.
class BuildingMoveSpeedCurve final : public BuildingBuffCurveBase {
public:
    double GetValue(int level) const override { return _percentPerLevel * 0.01 * level; }

private:
    double _percentPerLevel = 5;
    DESCRIBE(BuildingMoveSpeedCurve, BuildingBuffCurveBase, _percentPerLevel);
};

} // namespace ember::city
