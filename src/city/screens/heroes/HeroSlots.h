#pragma once

#include "base/Delegate.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Image;
}

namespace ember::localization {
class LocalizedText;
}

namespace ember::ui {
class UniversalButton;
}

namespace ember::city {

class CityHeroRuntimeConfig;
class CityHeroViewModel;

// What the roster's two kinds of card have in common.
class HeroSlot : public Component {
public:
    // Is given the hero's id.
    using ClickCallback = Delegate<void(const std::string&)>;

protected:
    void ShowHero(const CityHeroRuntimeConfig& hero, ClickCallback onClick);

private:
    Handle<Image> _heroIcon;
    Handle<Image> _rarityFrame;
    Handle<Image> _classIcon;
    Handle<ui::UniversalButton> _selectBtn;
    DESCRIBE(HeroSlot, Component, _heroIcon, _rarityFrame, _classIcon, _selectBtn);
};

class UnlockedHeroSlot final : public HeroSlot {
public:
    void Initialize(const CityHeroRuntimeConfig& hero, ClickCallback onClick);

private:
    Handle<localization::LocalizedText> _nameText;
    DESCRIBE(UnlockedHeroSlot, HeroSlot, _nameText);
};

// Says where the hero is to be found.
class LockedHeroSlot final : public HeroSlot {
public:
    void Initialize(const CityHeroRuntimeConfig& hero, ClickCallback onClick);

private:
    Handle<Image> _specIcon;
    Handle<Image> _howObtainIcon;
    Handle<localization::LocalizedText> _howObtainText;
    DESCRIBE(LockedHeroSlot, HeroSlot, _specIcon, _howObtainIcon, _howObtainText);
};

// Names the building where a hero works, in one look for a building of the hero's trade and another for the rest.
class HeroBusyPanel final : public Component {
public:
    // Hides itself for an idle hero, and for none.
    void Initialize(const CityHeroViewModel* hero);

private:
    Handle<localization::LocalizedText> _matchSpecBuildingText;
    Handle<localization::LocalizedText> _notMatchSpecBuildingText;
    Handle<SceneObject> _matchSpecRoot;
    Handle<SceneObject> _notMatchSpecRoot;
    DESCRIBE(HeroBusyPanel, Component, _matchSpecBuildingText, _notMatchSpecBuildingText, _matchSpecRoot,
             _notMatchSpecRoot);
};

} // namespace ember::city
