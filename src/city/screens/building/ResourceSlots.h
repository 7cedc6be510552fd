#pragma once

#include "city/screens/building/BuildingPanel.h"
#include "city/simulation/CityResource.h"

namespace ember::city {

class ResourceViewModel;

// The icon of one resource.
class IconSlot final : public Component {
public:
    // Null, for a resource that the city lacks, shows nothing.
    void Initialize(const ResourceViewModel* resource);
    void CleanUp() { _subscriptions.Clear(); }

private:
    void SetIcon(const Sprite* sprite);

    Handle<Image> _slot;
    DESCRIBE(IconSlot, Component, _slot);

    Subscriptions _subscriptions;
};

// One line of a price: what the city holds against what is asked. While that is too little the amount is red, and a
// loupe offers to search for more.
class CityResourceSlot final : public BuildingPanel {
public:
    // Gives a list one slot for each line of the building's level-up price, and returns them.
    static std::vector<Handle<CityResourceSlot>> ShowLevelUpPrice(ui::SimpleListUI& list,
                                                                  const std::shared_ptr<BuildingViewModel>& building);

    void Initialize(std::shared_ptr<BuildingViewModel> building, const CityResource& price);

    bool IsEnough() const { return _isEnough; }

private:
    void SetData(BigDouble count);
    void Search();

    Handle<Image> _icon;
    Handle<Text> _countLabel;
    // May be absent.
    Handle<ui::UniversalButton> _searchButton;
    Handle<SceneObject> _loupe;
    DESCRIBE(CityResourceSlot, BuildingPanel, _icon, _countLabel, _searchButton, _loupe);

    CityResource _price;
    bool _isEnough = false;
};

} // namespace ember::city
