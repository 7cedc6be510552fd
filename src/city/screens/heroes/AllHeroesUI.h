#pragma once

#include "city/root/CityCore.h"
#include "city/screens/heroes/HeroScreenBase.h"

namespace ember::city {

class LockedHeroSlot;
class UnlockedHeroSlot;

struct AllHeroesUIModel : ui::UIModel {
    explicit AllHeroesUIModel(CityCore& core) : Core(&core) {}

    Handle<CityCore> Core;
};

// The roster: the city's heroes, and below them those still to be found. It does not follow later changes.
class AllHeroesUI final : public HeroScreenBase {
    Task<> InitializeInternal() override;
    void PopulateHeroes();
    void OnHeroClicked(const std::string& heroId);

    Handle<SceneObject> _lockedTitleRoot;
    Handle<UnlockedHeroSlot> _unlockedHeroTemplate;
    Handle<LockedHeroSlot> _lockedHeroTemplate;
    DESCRIBE(AllHeroesUI, HeroScreenBase, _lockedTitleRoot, _unlockedHeroTemplate, _lockedHeroTemplate);
};

} // namespace ember::city
