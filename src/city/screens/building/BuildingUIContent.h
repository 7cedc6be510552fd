#pragma once

#include "city/screens/building/BuildingPanel.h"

namespace ember::city {

class AssignCitizensPanel;
class BuffsPanel;
class DwellersPanel;
class LevelUpPanel;
class MainProcessPanel;
class OutpostBuildingPanel;
class OvertimeWorkPanel;
class TrainLevelUpPanel;
class TrainPanel;
class UpgradePanel;

class BuildingHeaderPanel final : public Component {
public:
    void Initialize(const BuildingViewModel& building);

private:
    Handle<ui::UniversalButton> _closeBtn;
    Handle<localization::LocalizedText> _buildingName;
    // The building's own icon, and the glyph of the trade that it shares with its heroes.
    Handle<Image> _icon;
    Handle<Image> _glyph;
    DESCRIBE(BuildingHeaderPanel, Component, _closeBtn, _buildingName, _icon, _glyph);
};

// The building's level, and how near its upgrades have brought the next.
class BuildingLevelPanel final : public BuildingPanel {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building);

private:
    void UpdateLevel(int level);
    void UpdateProgressBar(float progress);

    Handle<localization::LocalizedText> _buildingLvl;
    Handle<Slider> _progressBar;
    DESCRIBE(BuildingLevelPanel, BuildingPanel, _buildingLvl, _progressBar);
};

// The inside of the building screen. It offers either the upgrades or, once they are far enough, the next level.
class BaseBuildingUIContent : public BuildingPanel {
public:
    virtual void Initialize(std::shared_ptr<BuildingViewModel> building);
    void CleanUp() override;
    void OnBuildingStateChanged(BuildingState state, BuildingState oldState);

    // Both throw for a building without such a button.
    Handle<ui::UniversalButton> GetMainUpgradeButton() const;
    virtual Handle<ui::UniversalButton> GetAssignWorkerButton() const;

private:
    Handle<BuildingHeaderPanel> _headerPanel;
    Handle<BuildingLevelPanel> _levelPanel;
    Handle<LevelUpPanel> _levelUpPanel;
    Handle<UpgradePanel> _upgradePanel;
    DESCRIBE(BaseBuildingUIContent, BuildingPanel, _headerPanel, _levelPanel, _levelUpPanel, _upgradePanel);
};

// For every building but the train.
class BuildingUIContent final : public BaseBuildingUIContent {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building) override;
    void CleanUp() override;

    Handle<ui::UniversalButton> GetAssignWorkerButton() const override;
    const Handle<OvertimeWorkPanel>& GetOvertimeWorkPanel() const { return _overtimeWorkPanel; }

private:
    Handle<MainProcessPanel> _mainProcessPanel;
    Handle<BuffsPanel> _buffsPanel;
    Handle<OutpostBuildingPanel> _outpostPanel;
    Handle<OvertimeWorkPanel> _overtimeWorkPanel;
    Handle<AssignCitizensPanel> _assignCitizensPanel;
    Handle<DwellersPanel> _dwellersPanel;
    Handle<SceneObject> _productionRoot;
    Handle<SceneObject> _managementRoot;
    DESCRIBE(BuildingUIContent, BaseBuildingUIContent, _mainProcessPanel, _buffsPanel, _outpostPanel,
             _overtimeWorkPanel, _assignCitizensPanel, _dwellersPanel, _productionRoot, _managementRoot);
};

class TrainBuildingUIContent final : public BaseBuildingUIContent {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building) override;
    void CleanUp() override;

private:
    Handle<TrainPanel> _trainPanel;
    Handle<TrainLevelUpPanel> _trainLevelUpPanel;
    DESCRIBE(TrainBuildingUIContent, BaseBuildingUIContent, _trainPanel, _trainLevelUpPanel);
};

} // namespace ember::city
