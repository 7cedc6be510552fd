#pragma once

#include "city/root/CityCore.h"
#include "foundation/BigDouble.h"
#include "ui/UIPopupBase.h"

#include <unordered_map>
#include <unordered_set>

namespace ember::inline engine {
class Image;
}

namespace ember::city {

class CityResourceConfig;

// A line of the inventory: how much of a resource the city has, and how fast that is changing.
class InventoryResourceItem final : public Component {
public:
    using SearchCallback = Delegate<void(const CityResourceConfig*)>;

    void Initialize(CityCore& core, const CityResourceConfig& config, bool isCityProduction,
                    SearchCallback onSearchRequested);
    void UpdateCount();

private:
    using Label = Handle<localization::LocalizedText>;

    Handle<Image> _icon;
    Label _nameText;
    Label _countText;
    Handle<SceneObject> _productionGoodRoot;
    Handle<SceneObject> _productionBadRoot;
    Handle<SceneObject> _notProductionRoot;
    Label _productionCountGoodText;
    Label _productionCountBadText;
    Handle<ui::UniversalButton> _searchBtn;
    int _productionMeasureTimeSec = 60;
    // Its {value} is the change in that time.
    std::string _productionMeasureTextId;
    DESCRIBE(InventoryResourceItem, Component, _icon, _nameText, _countText, _productionGoodRoot, _productionBadRoot,
             _notProductionRoot, _productionCountGoodText, _productionCountBadText, _searchBtn,
             _productionMeasureTimeSec, _productionMeasureTextId);

    Handle<CityCore> _cityCore;
    const CityResourceConfig* _config = nullptr;
    bool _isCityProduction = false;
};

struct InventoryUIModel : ui::UIModel {
    explicit InventoryUIModel(CityCore& core) : Core(&core) {}

    Handle<CityCore> Core;
};

// The city's stores. Which resources it lists is decided when it opens.
class InventoryUI final : public ui::UIPopupBase {
    Task<> InitializeInternal() override;
    void OnBeforeClose() override;

    // Whatever some building makes, built or not.
    std::unordered_set<const CityResourceConfig*> GatherCityProductionResources() const;
    void PopulateResourcesList();
    void OnCityResourceChanged(const CityResourceConfig* resource, BigDouble count);
    void OnResourceSearchRequested(const CityResourceConfig* resource);

    Handle<InventoryResourceItem> _itemTemplate;
    DESCRIBE(InventoryUI, UIPopupBase, _itemTemplate);

    Handle<CityCore> _cityCore;
    Handle<CityViewModel> _cityViewModel;
    std::unordered_map<const CityResourceConfig*, Handle<InventoryResourceItem>> _items;
};

} // namespace ember::city
