#pragma once

#include "city/screens/building/BuildingPanel.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"

namespace ember::city {

class TooltipView;

using ProductionParam = BuildingProductionInfoViewModel::ProductionParam;

// "6", "25%", "+3", "1.50C°" or "30sec", whatever the player's language and thermometer. With `forceShowSign` a
// positive number has a plus; stamina always has one.
std::string FormatProductionParam(const ProductionParam& param, bool forceShowSign, double staminaDivider);

// One figure of a building's production, with its icon. Amounts of resources follow the number of workers.
class BaseCityProcessParamView : public BuildingPanel {
protected:
    void Show(const ProductionParam& param);

private:
    virtual ProductionParam ShownValue(int workers) const = 0;
    virtual bool ForceShowSign() const { return false; }

    void InitializeText(int workers);
    void InitializeIcon(const ProductionParam& param);
    void SetIcon(const Sprite* sprite);
    double StaminaDividerInProcessUi() const;

    Handle<Image> _icon;
    Handle<Text> _text;
    DESCRIBE(BaseCityProcessParamView, BuildingPanel, _icon, _text);
};

// The figure as it stands.
class MainProcessCostSlot final : public BaseCityProcessParamView {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building, const ProductionParam& param);

private:
    ProductionParam ShownValue(int workers) const override;

    // May be absent.
    Handle<TooltipView> _tooltip;
    DESCRIBE(MainProcessCostSlot, BaseCityProcessParamView, _tooltip);

    ProductionParam _paramValue;
};

// What an upgrade's next level adds to the figure. An empty building counts as having one worker.
class CityProcessParamParamDelta final : public BaseCityProcessParamView {
public:
    using UpgradableParam = BuildingUpgradeViewModel::UpgradableProductionParam;

    void Initialize(std::shared_ptr<BuildingViewModel> building, const UpgradableParam& param);

private:
    ProductionParam ShownValue(int workers) const override;
    bool ForceShowSign() const override { return true; }

    DESCRIBE(CityProcessParamParamDelta, BaseCityProcessParamView);

    UpgradableParam _upgradeProcessParam;
};

// What one cycle of the building's work takes, how long it lasts and what it gives.
class MainProcessPanel final : public BuildingPanel {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building);
    void CleanUp() override;

private:
    void SetShown(bool shown) { Owner().SetActive(shown); }
    void UpdateRequiredResources();
    void UpdateResultResources();
    void UpdateDuration(const BuildingProductionInfoViewModel::DurationParam& duration);
    void Fill(ui::SimpleListUI& list, const IObservableList<ProductionParam>& params) const;

    Handle<SceneObject> _mainProcessCostPanel;
    Handle<ui::SimpleListUI> _mainProcessCostList;
    Handle<SceneObject> _costLabel;
    Handle<Text> _mainProcessDuration;
    Handle<SceneObject> _mainProcessProductionPanel;
    Handle<ui::SimpleListUI> _mainProcessProductionList;
    DESCRIBE(MainProcessPanel, BuildingPanel, _mainProcessCostPanel, _mainProcessCostList, _costLabel,
             _mainProcessDuration, _mainProcessProductionPanel, _mainProcessProductionList);
};

} // namespace ember::city
