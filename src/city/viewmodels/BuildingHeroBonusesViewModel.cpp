/*
 * Turns the hero bonuses of one building into display texts and finds the view models behind them.
 * The queries for the assigned hero and those for a possible one both end in FormatBonusText,
 * which adds the warning style; they differ in where the value and the match flag come from. Names
 * pass through GetBonusNameKey first, values through FormatValue. The config is read on each call,
 * while the assigned hero is a registered property that gets sampled.
 */
#include "city/viewmodels/BuildingHeroBonusesViewModel.h"

#include "base/Format.h"
#include "city/config/BuildingHeroBonusesRuntimeConfig.h"
#include "city/config/CityHeroRuntimeConfig.h"
#include "city/config/HeroConfig.h"
#include "city/viewmodels/CityViewModel.h"

namespace ember::city {
namespace {

using localization::LocaleData;
using localization::TextFunction;
namespace Texts = localization::LocalizationHelper;

const char* NameKey(CitizenParamType need) {
    switch (need) {
    case CitizenParamType::Stamina: return "hero.bonus.stamina";
    case CitizenParamType::Satiety: return "hero.bonus.satiety";
    case CitizenParamType::Warmness: return "hero.bonus.warmness";
    }
    // The switch has no default, so a value without a case ends here as an exception and not as a
    // wrong label.
    throw InvalidDataError("Unknown citizen param {}", static_cast<int>(need));
}

// Names parameters that are neither a citizen need nor warmth, and those whose process the city
// lacks.
const char* NameKey(CityProcessParamType type) {
    switch (type) {
    case CityProcessParamType::Cost: return "hero.bonus.cost";
    case CityProcessParamType::Production: return "hero.bonus.production";
    case CityProcessParamType::Duration: return "hero.bonus.duration";
    }
    throw InvalidDataError("Unknown bonus type {}", static_cast<int>(type));
}

} // namespace

BuildingHeroBonusesViewModel::BuildingHeroBonusesViewModel(
    CityViewModel& city, std::shared_ptr<const BuildingHeroBonusesRuntimeConfig> bonuses)
    : BaseViewModel(std::move(bonuses)),
      _city(&city),
      _assignedHero(RegisterProperty([this] { return FindAssignedHero(); })) {}

bool BuildingHeroBonusesViewModel::CanAssignHero() const {
    return Model().CanAssignHero;
}

int BuildingHeroBonusesViewModel::BonusCount() const {
    return Model().Parameters.Count();
}

// A hero in the config counts only while the building can take one. The guid of the hero's balance
// then leads to the city's view model.
std::shared_ptr<CityHeroViewModel> BuildingHeroBonusesViewModel::FindAssignedHero() const {
    const CityHeroRuntimeConfig* hero = Model().AssignedHero;
    return CanAssignHero() && hero ? _city->GetHero(hero->Balance->Guid()) : nullptr;
}

// `index` must be from 0 to BonusCount() - 1. The bonus knows only the config of its process, so
// the guid links it to the city's view model.
const CityProcessParamsViewModel::IParam* BuildingHeroBonusesViewModel::GetBonusParamValue(int index) const {
    const ICityProcessParamRuntimeConfig& param = *Model().Parameters[index].ProcessParam;
    const auto& processes = _city->AllProcessParams();
    const auto process = processes.find(param.Process()->Balance->Guid());
    return process == processes.end() ? nullptr : process->second->GetParam(param.ParamId());
}

LocaleData BuildingHeroBonusesViewModel::GetBonusNameText(int index, bool colorize) const {
    return FormatBonusText(GetBonusNameKey(index), Model().IsMatchSpecialization, colorize);
}

// The level has no name here because a bonus is called the same at every level.
LocaleData BuildingHeroBonusesViewModel::GetBonusNameTextForLevel(int index, int, bool isMatch, bool colorize) const {
    return FormatBonusText(GetBonusNameKey(index), isMatch, colorize);
}

LocaleData BuildingHeroBonusesViewModel::GetBonusValueText(int index, bool colorize) const {
    return FormatValue(index, Model().Parameters[index].Value, Model().IsMatchSpecialization, colorize);
}

// Computes the value for the given level and match, where GetBonusValueText takes the one stored
// in the config.
LocaleData BuildingHeroBonusesViewModel::GetBonusValueTextForLevel(int index, int level, bool isMatch,
                                                                   bool colorize) const {
    return FormatValue(index, Model().GetParamValueForLevel(index, isMatch, level), isMatch, colorize);
}

// Needs and warmth have names of their own, so they are tried before the general type. A null
// `param` fails both casts, and the type in the config picks the key.
std::string BuildingHeroBonusesViewModel::GetBonusNameKey(int index) const {
    const auto* param = GetBonusParamValue(index);
    if (const auto* need = dynamic_cast<const CityProcessParamsViewModel::CitizenParam*>(param))
        return NameKey(need->Value().Type);
    if (dynamic_cast<const CityProcessParamsViewModel::WarmParam*>(param))
        return "hero.bonus.warm";
    return NameKey(Model().Parameters[index].ProcessParam->Type());
}

// A percent value is the share that remains: 0.75 gives 100 - 75 and shows as -25%. Other values
// are factors: 2 shows as x2. The finished text is wrapped as a constant, because the string
// overload of FormatBonusText would take it for a localization key.
LocaleData BuildingHeroBonusesViewModel::FormatValue(int index, BigDouble value, bool isMatch, bool colorize) const {
    std::string text = Model().Parameters[index].IsPercent
                           ? Format("-{0}%", static_cast<int>(BigDouble(100) - value * 100.0))
                           : Format("x{0}", static_cast<int>(value));
    return FormatBonusText(Texts::GetText_Const(std::move(text)), isMatch, colorize);
}

LocaleData BuildingHeroBonusesViewModel::FormatBonusText(std::string key, bool isMatch, bool colorize) {
    return FormatBonusText(Texts::GetText_Localized(std::move(key)), isMatch, colorize);
}

LocaleData BuildingHeroBonusesViewModel::FormatBonusText(TextFunction text, bool isMatch, bool colorize) {
    if (isMatch || !colorize)
        return LocaleData(std::move(text));
    return LocaleData(std::vector{Texts::GetText_Const("<style=\"Highlight Bad\">"), std::move(text),
                                  Texts::GetText_Const("</style>")});
}

} // namespace ember::city
