/*
 * Declares a popup with a new hero's picture, background and name, and the model that brings the
 * hero to it.
 */
#pragma once

#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Image;
}

namespace ember::city {

class CityHeroViewModel;

struct NewHeroUIModel : ui::UIModel {
    explicit NewHeroUIModel(std::shared_ptr<CityHeroViewModel> hero) : HeroViewModel(std::move(hero)) {}

    // Shared, so that the hero stays alive while the popup is still being created.
    std::shared_ptr<CityHeroViewModel> HeroViewModel;
};

// Introduces a hero who has just been unlocked.
class NewHeroUI final : public ui::UIPopupBase {
    Task<> InitializeInternal() override;

    Handle<Image> _heroIcon;
    Handle<Image> _heroBackground;
    Handle<localization::LocalizedText> _heroNameText;
    DESCRIBE(NewHeroUI, UIPopupBase, _heroIcon, _heroBackground, _heroNameText);
};

} // namespace ember::city
