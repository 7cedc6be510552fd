/*
 * Joins the widgets of the grade popup to the live hero that it is opened for. The model carries
 * the city and the hero in, initialization copies both, and the handlers then answer the hero's
 * changes until OnBeforeClose ends the subscriptions.
 */
#pragma once

#include "city/config/HeroConfig.h"
#include "city/root/CityCore.h"
#include "reactive/Subscriptions.h"
#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Image;
}

namespace ember::city {

class CityHeroViewModel;

struct GradeUpHeroUIModel : ui::UIModel {
    GradeUpHeroUIModel(CityCore& core, std::shared_ptr<CityHeroViewModel> hero)
        : Core(&core), HeroViewModel(std::move(hero)) {}

    Handle<CityCore> Core;
    // Shared ownership keeps the hero's view model alive until the popup has taken its own
    // reference.
    std::shared_ptr<CityHeroViewModel> HeroViewModel;
};

// Sells a hero's next grade for shards, and compares the hero at the two grades' level caps. It stays open afterwards.
class GradeUpHeroUI final : public ui::UIPopupBase {
public:
    using Label = Handle<localization::LocalizedText>;

    // One row of the comparison: a parameter at the present grade's level cap and at the next
    // one's, for a single hero and for a squad.
    struct BattleParam {
        HeroBattleParams ParamId{};
        Label ValueFrom;
        Label ValueTo;
        Label ValueSquadFrom;
        Label ValueSquadTo;
        DESCRIBE(BattleParam, void, ParamId, ValueFrom, ValueTo, ValueSquadFrom, ValueSquadTo);
    };

private:
    Task<> InitializeInternal() override;
    void OnBeforeClose() override;
    void OnGradeChanged(int grade);
    void OnShardsCountChanged();
    void OnCanGradeUpChanged(bool canGradeUp);
    void OnGradeUpClicked();

    Handle<ui::UniversalButton> _gradeUpBtn;
    std::vector<Handle<Image>> _grades;
    Handle<Image> _shardIcon;
    Label _gradePriceText;
    Label _levelFrom;
    Label _levelTo;
    std::vector<BattleParam> _battleParams;
    DESCRIBE(GradeUpHeroUI, UIPopupBase, _gradeUpBtn, _grades, _shardIcon, _gradePriceText, _levelFrom, _levelTo,
             _battleParams);

    Handle<CityCore> _cityCore;
    std::shared_ptr<CityHeroViewModel> _hero;
    Subscriptions _subscriptions;
};

} // namespace ember::city
