#pragma once

#include "base/Handle.h"
#include "city/viewmodels/CityProcessParamsViewModel.h"
#include "localization/LocaleData.h"

namespace ember::city {

class BuildingHeroBonusesRuntimeConfig;
class CityHeroViewModel;
class CityViewModel;

// What a hero does for one building. Bonuses are addressed by index. With `colorize`, the texts for a hero of another
// trade come in the warning style.
class BuildingHeroBonusesViewModel final : public BaseViewModel<const BuildingHeroBonusesRuntimeConfig> {
public:
    BuildingHeroBonusesViewModel(CityViewModel& city, std::shared_ptr<const BuildingHeroBonusesRuntimeConfig> bonuses);

    bool CanAssignHero() const;
    int BonusCount() const;
    // Null without a hero, and until the first sampling.
    const IObservableProperty<std::shared_ptr<CityHeroViewModel>>& AssignedHero() const { return _assignedHero; }

    // The parameter that a bonus changes; null when the city has no such process.
    const CityProcessParamsViewModel::IParam* GetBonusParamValue(int index) const;

    // For the hero who is assigned.
    localization::LocaleData GetBonusNameText(int index, bool colorize) const;
    localization::LocaleData GetBonusValueText(int index, bool colorize) const;
    // For a hero who might be.
    localization::LocaleData GetBonusNameTextForLevel(int index, int level, bool isMatch, bool colorize) const;
    localization::LocaleData GetBonusValueTextForLevel(int index, int level, bool isMatch, bool colorize) const;

    static localization::LocaleData FormatBonusText(std::string key, bool isMatch, bool colorize);
    static localization::LocaleData FormatBonusText(localization::TextFunction text, bool isMatch, bool colorize);

private:
    std::shared_ptr<CityHeroViewModel> FindAssignedHero() const;
    std::string GetBonusNameKey(int index) const;
    localization::LocaleData FormatValue(int index, BigDouble value, bool isMatch, bool colorize) const;

    Handle<CityViewModel> _city;
    const IObservableProperty<std::shared_ptr<CityHeroViewModel>>& _assignedHero;
};

} // namespace ember::city
