/*
 * Computes prices and process parameters from a level, mostly by geometric growth.
 */
#include "city/config/BalanceCurves.h"

#include "base/Error.h"

#include <cmath>

namespace ember::city {

BigDouble BalanceCurveGeometricProg::GetValueByLevel(int level) const {
    return _startValue * std::pow(_valueMultiplier, level - 1.0);
}

// Segments are searched from the back, so they should be listed by rising start level. Level 12 in
// a segment starting at 10 is passed on as 2, giving start value x multiplier.
CityResourceValueConfig PriceCurve::GetLevelPrice(int level) const {
    for (auto segment = _segments.rbegin(); segment != _segments.rend(); ++segment) {
        if (segment->StartLevel() <= level)
            return {segment->Resource(), segment->GetValueByLevel(level - segment->StartLevel())};
    }
    throw InvalidDataError("The price curve has no segment for level {}.", level);
}

void BuildingProcessParamCurveBase::OnAfterLoad() {
    if (_processParam.Process() && !_processParam.ParamId().empty() && _processParams.empty())
        _processParams.push_back(std::exchange(_processParam, {}));
}

BigDouble BuildingProcessParamCurveGeom::GetValue(BigDouble baseValue, int level) const {
    return baseValue * std::pow(_multiplier, level - 1.0) - baseValue;
}

} // namespace ember::city
