#pragma once

#include "city/screens/building/BuildingPanel.h"

namespace ember::city {

class BuildingUpgradeViewModel;
class CityResourceSlot;
struct CityResource;
enum class BuildingUpgradeState : uint32_t;

// How much faster people walk for one level of an upgrade. Hidden for an upgrade that does nothing of the kind.
class BuffMoveSpeedDelta final : public Component {
public:
    void Initialize(std::shared_ptr<BuildingUpgradeViewModel> upgrade);
    void CleanUp() { _subscriptions.Clear(); }

private:
    void Setup(bool maxLevel);

    Handle<Text> _valueText;
    DESCRIBE(BuffMoveSpeedDelta, Component, _valueText);

    std::shared_ptr<BuildingUpgradeViewModel> _viewModel;
    Subscriptions _subscriptions;
};

// One upgrade: its level, what the next one adds and costs, or the building level that it waits for. It hides itself at
// the last level.
class UpgradePanelSlot final : public BuildingPanel {
public:
    // `onStateChanged` is not told of the first state.
    void Initialize(std::shared_ptr<BuildingViewModel> building, std::shared_ptr<BuildingUpgradeViewModel> upgrade,
                    Action onStateChanged);
    void CleanUp() override;

    const std::string& UpgradeId() const;
    bool PriceSatisfied() const;
    bool RequirementsSatisfied() const;
    bool IsMaxLevel() const;

    const Handle<ui::UniversalButton>& LevelUpBtn() const { return _levelUpBtn; }
    // Whichever of the two buttons is shown.
    Handle<SceneObject> LevelUpBtnRoot() const;
    const Handle<SceneObject>& RequirementRoot() const { return _warningPanel; }
    Handle<SceneObject> PriceRoot() const;

private:
    bool Has(BuildingUpgradeState flags) const;
    void SetLevelInfo(int level);
    void SetPrice(const CityResource& price);
    void SetStageInfo(int stage);
    void OnUpgradeStateChanged();
    void ShowOffer();
    void UpdateProgressBar();
    void LevelUp();
    void TryToHighlightFirstCityTrainFirstUpgradeAfterTutorial() const;

    Handle<Image> _stageIcon;
    Handle<localization::LocalizedText> _stageName;
    Handle<Text> _levelText;
    Handle<ui::UniversalButton> _levelUpBtn;
    Handle<ui::UniversalButton> _levelUpDisabledBtn;
    Handle<ui::SimpleListUI> _processParamsList;
    Handle<Slider> _progressBar;
    Handle<CityResourceSlot> _costPanel;
    Handle<SceneObject> _warningPanel;
    Handle<localization::LocalizedText> _warningBuildingName;
    Handle<localization::LocalizedText> _warningLevelX;
    Handle<BuffMoveSpeedDelta> _buffMoveSpeedDelta;
    DESCRIBE(UpgradePanelSlot, BuildingPanel, _stageIcon, _stageName, _levelText, _levelUpBtn, _levelUpDisabledBtn,
             _processParamsList, _progressBar, _costPanel, _warningPanel, _warningBuildingName, _warningLevelX,
             _buffMoveSpeedDelta);

    std::shared_ptr<BuildingUpgradeViewModel> _viewModel;
    Action _onStateChanged;
};

// The building's upgrades, or a word that none is left.
class UpgradePanel final : public BuildingPanel {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building);
    void CleanUp() override;

    // Hidden ones included.
    const std::vector<Handle<UpgradePanelSlot>>& Slots() const { return _slots; }

private:
    void UpdateArrowsDecor();

    Handle<ui::SimpleListUI> _upgradesList;
    std::vector<Handle<SceneObject>> _sideArrows;
    Handle<SceneObject> _allCompletedPanel;
    DESCRIBE(UpgradePanel, BuildingPanel, _upgradesList, _sideArrows, _allCompletedPanel);

    std::vector<Handle<UpgradePanelSlot>> _slots;
};

} // namespace ember::city
