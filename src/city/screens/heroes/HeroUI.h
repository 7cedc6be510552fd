/*
 * Holds the hero screen's widgets together with the state needed to show one hero and move to
 * another. The model names the city and the first hero; from then on the wrapper in _hero tells
 * which hero is shown. The update methods read that one interface whether the hero is locked or
 * not, and the subscriptions belong to the wrapper held at the moment.
 */
#pragma once

#include "city/root/CityCore.h"
#include "city/screens/heroes/CityHeroUIWrapper.h"
#include "city/screens/heroes/HeroScreenBase.h"
#include "reactive/Subscriptions.h"

namespace ember::inline engine {
class Image;
}

namespace ember::city {

class CityHeroViewModel;
class HeroBusyPanel;
class ResourceViewModel;

struct HeroUIModel : ui::UIModel {
    HeroUIModel(CityCore& core, std::string heroId) : Core(&core), HeroId(std::move(heroId)) {}

    Handle<CityCore> Core;
    // The hero shown first. The arrows do not write back to it.
    std::string HeroId;
};

// One hero, and the place where levels are bought. Its arrows walk through every hero that is not hidden, locked
// ones too.
class HeroUI final : public HeroScreenBase {
public:
    // One battle parameter and the label for its value at the hero's present level.
    struct BattleParam {
        HeroBattleParams ParamId{};
        Handle<localization::LocalizedText> Value;
        DESCRIBE(BattleParam, void, ParamId, Value);
    };

private:
    using Label = Handle<localization::LocalizedText>;

    Task<> InitializeInternal() override;
    void OnBeforeClose() override;

    // The one way to change heroes: it ends the old subscriptions before the new wrapper is made.
    void SetupForHero(std::string heroId);
    // Takes -1 or +1 and wraps around at both ends of the list.
    void SetupForNextHero(int step);
    void CleanUpHero();
    void ShowPortrait();
    // Is bound to both the level and its limit, and refreshes the battle values and the buttons as
    // well.
    void UpdateLevel();
    void UpdateBattleParams();
    void UpdateGrade();
    void UpdateButtons();

    void OnHeroAdded(const std::shared_ptr<CityHeroViewModel>& hero);
    // The click handlers redraw nothing themselves; the screen changes when the followed
    // properties do.
    void OnLevelUpClicked() { Required(_hero).LevelUp(); }
    void OnGradeUpClicked() { Required(_hero).GradeUp(); }

    Handle<Image> _heroIcon;
    Handle<Image> _heroBackground;
    Handle<Image> _classIcon;
    Label _heroNameText;
    Label _classText;
    Label _rarityText;
    Label _levelText;
    std::vector<Handle<Image>> _grades;
    std::vector<BattleParam> _battleParams;
    Handle<ui::UniversalButton> _prevBtn;
    Handle<ui::UniversalButton> _nextBtn;

    Handle<SceneObject> _productionRoot;
    Handle<Image> _specIcon;
    Label _productionText;
    Label _productionValueText;
    Handle<HeroBusyPanel> _busyPanel;

    Handle<SceneObject> _lockedRoot;
    Handle<SceneObject> _unlockedRoot;
    Handle<ui::UniversalButton> _levelUpBtn;
    // One of the two is shown: the next level's price, or why there is no next level.
    Handle<SceneObject> _levelPriceRoot;
    Label _levelLimitText;
    Handle<Image> _expIcon;
    Label _levelPriceText;
    // Texts for _levelLimitText: the first while a higher grade remains, the second at the highest
    // grade.
    std::string _gradeLimitTextId;
    std::string _lastLevelTextId;
    Handle<ui::UniversalButton> _gradeUpBtn;
    Handle<SceneObject> _canGradeUpMark;
    DESCRIBE(HeroUI, HeroScreenBase, _heroIcon, _heroBackground, _classIcon, _heroNameText, _classText, _rarityText,
             _levelText, _grades, _battleParams, _prevBtn, _nextBtn, _productionRoot, _specIcon, _productionText,
             _productionValueText, _busyPanel, _lockedRoot, _unlockedRoot, _levelUpBtn, _levelPriceRoot,
             _levelLimitText, _expIcon, _levelPriceText, _gradeLimitTextId, _lastLevelTextId, _gradeUpBtn,
             _canGradeUpMark);

    Handle<CityViewModel> _cityViewModel;
    std::shared_ptr<ResourceViewModel> _expResourceViewModel;
    std::unique_ptr<ICityHeroUIWrapper> _hero;
    // Declared after _hero and therefore destroyed before it, so the subscriptions end while the
    // properties they follow still exist.
    Subscriptions _subscriptions;
    // The state that UpdateButtons last acted on, kept so that the frame is touched on a change
    // and not on each refresh.
    bool _isLevelUpHighlighted = false;
};

} // namespace ember::city
