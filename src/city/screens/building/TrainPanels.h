#pragma once

#include "city/screens/building/BuildingPanel.h"
#include "city/screens/building/TrainLevelUpInfoUI.h"
#include "city/simulation/CityResource.h"

namespace ember::city {

class IconSlot;
class TrainViewModel;

// How much of one fuel the train burns in a second.
class BurnCostSlotView final : public BuildingPanel {
public:
    // `cost` is that of one cycle.
    void Initialize(std::shared_ptr<BuildingViewModel> train, const CityResource& cost);
    void CleanUp() override;

private:
    void SetText();

    Handle<IconSlot> _icon;
    Handle<localization::LocalizedText> _burnCostText;
    DESCRIBE(BurnCostSlotView, BuildingPanel, _icon, _burnCostText);

    BigDouble _costValue;
};

// The furnace: a flame for each of the train's levels, its fuel, and the turbo switch.
class TrainPanel final : public BuildingPanel {
public:
    // Hides itself for any other building.
    void Initialize(std::shared_ptr<BuildingViewModel> building);
    void CleanUp() override;

private:
    void UpdateRequiredResources();
    void UpdateTurbo();
    void BuildFireIcons();

    Handle<ui::SimpleListUI> _burnCostList;
    Handle<SceneObject> _fireIcon;
    Handle<ui::ToggleComponent> _turboBtn;
    DESCRIBE(TrainPanel, BuildingPanel, _burnCostList, _fireIcon, _turboBtn);

    std::shared_ptr<TrainViewModel> _train;
    std::vector<Handle<SceneObject>> _fireIcons;
};

// What the train's next level burns and unlocks. It is filled once, and follows nothing.
class TrainLevelUpPanel final : public Component {
public:
    void Initialize(const TrainViewModel& train);
    void OpenLevelUpInfo() const;

private:
    Handle<localization::LocalizedText> _nextReqRes;
    Handle<Image> _nextResourceIcon;
    Handle<Text> _fireLevelNext;
    Handle<ui::UniversalButton> _unlocksBtn;
    Handle<Text> _unlocksCount;
    DESCRIBE(TrainLevelUpPanel, Component, _nextReqRes, _nextResourceIcon, _fireLevelNext, _unlocksBtn, _unlocksCount);

    std::vector<TrainUnlock> _unlocksInfo;
};

} // namespace ember::city
