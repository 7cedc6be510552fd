/*
 * Computes battle values and upgrade prices from authored growth curves. All of them share the
 * form start + base x mult ^ level - base, so level 0 gives exactly the start value before
 * rounding. Prices are then cut down to their leading digits and kept at 1 or more.
 */
#include "city/config/HeroConfig.h"

#include "base/Numeric.h"

#include <algorithm>

namespace ember::city {

float CharacterBattleStats::ParamData::GetValue(int level) const {
    const double value = _startValue + _baseValue * std::pow(_mult, level) - _baseValue;
    return static_cast<float>(std::isinf(value) ? std::numeric_limits<int>::min() : SaturatingCast(value));
}

float CharacterBattleStats::GetParamValue(HeroBattleParams paramId, int level) const {
    const auto param = std::ranges::find(_params, paramId, &ParamData::ParamId);
    return param == _params.end() ? 0 : param->GetValue(level);
}

float CharacterBattleStats::GetStrength(int level) const {
    using enum HeroBattleParams;
    // A parameter that the character lacks adds 0, so strength is then the base plus whatever is
    // present.
    return GetParamValue(Health, level) + _strengthBase + GetParamValue(Attack, level) + GetParamValue(Defense, level);
}

BigDouble HeroConfig::GetExpPriceForLevel(int level) const {
    BigDouble price = _startExp + _baseExp * BigDouble(_multExp).Pow(std::max(level, 0)) - _baseExp;
    if (!(price > BigDouble::One))
        return BigDouble::One;
    // A price of 179 has a logarithm of 2.25, cut to 2, so one digit goes: the unit is 10 and the
    // price becomes 170.
    if (const int64_t cutDigits = SaturatingCast<int64_t>(price.Log10()) - (RoundDigits - 1); cutDigits > 0) {
        const BigDouble unit = BigDouble::Pow10(cutDigits);
        price = (price / unit).Floor() * unit;
    }
    return price;
}

int HeroConfig::GetShardsPriceForLevel(int grade) const {
    const double growth = std::pow(_multShards, std::max(grade, 0)) * _baseShards - _baseShards;
    const int price = SaturatingAdd(_startShards, SaturatingCast(RoundHalfToEven(growth)));
    // The unit grows until two digits remain: 347 stops at unit 10 and becomes 340, while 99 keeps
    // unit 1 and is unchanged.
    int unit = 1;
    while (price / unit >= SaturatingCast(std::pow(10, RoundDigits)))
        unit *= 10;
    return std::max(price / unit * unit, 1);
}

} // namespace ember::city
