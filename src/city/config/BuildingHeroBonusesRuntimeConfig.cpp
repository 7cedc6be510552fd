/*
 * Links a building's hero bonuses to its process parameters, then works out their multipliers for
 * the assigned hero. Construction resolves the links, activation records the hero and whether the
 * specialization matches, and the cache update computes the multipliers and passes them to the
 * parameters.
 */
#include "city/config/BuildingHeroBonusesRuntimeConfig.h"

#include "base/Error.h"
#include "city/config/CityRuntimeConfig.h"

namespace ember::city {

// The building's balance and process parameters must be in place already, as both are used here. A
// bonus whose curve names two parameters makes two entries.
BuildingHeroBonusesRuntimeConfig::BuildingHeroBonusesRuntimeConfig(BuildingRuntimeConfig& building,
                                                                   const CityRuntimeConfig& cityRuntimeConfig)
    : _building(&building),
      _wrongSpecializationReduceMultiplier(
          cityRuntimeConfig.Balance->HeroCollection()->WrongSpecializationReduceMultiplier()) {
    for (const BuildingHeroBonusConfig& bonus : building.Balance->HeroBonuses()) {
        for (const BuildingProcessParamRef& reference : bonus.Curve().ProcessParams()) {
            ICityProcessParamRuntimeConfig& param = building.FindProcessParam(reference);
            Parameters.Add({&bonus, &param, param.Type() != CityProcessParamType::Production, BigDouble::Zero});
        }
    }
    CanAssignHero = !Parameters.IsEmpty();
}

// With base 0.1, a curve that adds 0.1 and a matching hero, the value is 0.2, so a cost gets 1 -
// 0.2 = 0.8. With a mismatch share of 0.5 it is 0.1, giving 0.9.
BigDouble BuildingHeroBonusesRuntimeConfig::GetParamValueForLevel(const BonusParamData& param,
                                                                  bool isMatchSpecialization, int level) const {
    const BuildingHeroBonusConfig& bonus = *param.Bonus;
    const double share = isMatchSpecialization ? 1 : _wrongSpecializationReduceMultiplier;
    BigDouble value = (bonus.BaseValue() + bonus.Curve().GetValue(bonus.BaseValue(), level)) * share;
    // The cap comes after the share, so a mismatched hero of high enough level can still reach the
    // full maximum.
    if (bonus.HasMaxValue() && bonus.MaxValue() < value)
        value = bonus.MaxValue();
    if (value <= BigDouble::Epsilon)
        return param.Value;
    // A production value of 0.6 becomes 1, while 1.5 stays as it is.
    return param.IsPercent ? BigDouble::One - value : BigDouble::Max(value, BigDouble::One);
}

BigDouble BuildingHeroBonusesRuntimeConfig::GetParamValueForLevel(int idx, bool isMatchSpecialization,
                                                                  int level) const {
    if (idx < 0 || idx >= Parameters.Count())
        return BigDouble::Zero;
    return GetParamValueForLevel(Parameters[idx], isMatchSpecialization, level);
}

// Changes no parameter by itself; the multipliers follow in `UpdateCache`.
void BuildingHeroBonusesRuntimeConfig::Activate(const CityHeroRuntimeConfig& assignedHero) {
    if (!CanAssignHero)
        throw InvalidOperationError("Can't assign hero to {}", _building->Balance->Name());
    AssignedHero = &assignedHero;
    IsMatchSpecialization = _building->Structure->Specialization() == assignedHero.Specialization;
}

void BuildingHeroBonusesRuntimeConfig::Reset() {
    AssignedHero = nullptr;
    IsMatchSpecialization = false;
}

// Without a hero, neither the stored values nor the parameters are touched.
void BuildingHeroBonusesRuntimeConfig::UpdateCache() {
    if (!AssignedHero)
        return;
    for (BonusParamData& param : Parameters) {
        param.Value = GetParamValueForLevel(param, IsMatchSpecialization, AssignedHero->Level);
        param.ProcessParam->AddHeroMultiplier(param.Value);
    }
}

} // namespace ember::city
