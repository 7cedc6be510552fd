#pragma once

#include "city/screens/building/BuildingPanel.h"

// The offer of a building's next level and its countdown. Construction is the first level-up.
namespace ember::city {

class CityResourceSlot;
struct ProcessTime;

// A running level-up: the time left, and a button that finishes it for gems.
class ConstructionInProgressState final : public BuildingPanel {
public:
    // Shows itself.
    void Initialize(std::shared_ptr<BuildingViewModel> building);

private:
    void UpdateProgressBar(const ProcessTime& timer);

    Handle<ui::UniversalButton> _boostBtn;
    Handle<Text> _boostPriceText;
    Handle<Slider> _progressBar;
    Handle<Text> _progressBarTextValue;
    DESCRIBE(ConstructionInProgressState, BuildingPanel, _boostBtn, _boostPriceText, _progressBar,
             _progressBarTextValue);
};

// A site's price, building time and button.
class ConstructionNotStartedState final : public BuildingPanel {
public:
    // Shows itself.
    void Initialize(std::shared_ptr<BuildingViewModel> building);

    const Handle<ui::UniversalButton>& BuildBtn() const { return _buildBtn; }
    const std::vector<Handle<CityResourceSlot>>& Slots() const { return _slots; }

private:
    void SetBuildingState();
    void SetPrices();

    Handle<ui::UniversalButton> _buildBtn;
    Handle<ui::UniversalButton> _buildDisabledBtn;
    Handle<ui::SimpleListUI> _list;
    Handle<Text> _timeToConstruct;
    Handle<SceneObject> _noPriceRoot;
    DESCRIBE(ConstructionNotStartedState, BuildingPanel, _buildBtn, _buildDisabledBtn, _list, _timeToConstruct,
             _noPriceRoot);

    std::vector<Handle<CityResourceSlot>> _slots;
};

// A standing building's next level: the price with the time or what is still required, and then the countdown.
class LevelUpPanel final : public BuildingPanel {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building);
    void CleanUp() override;

    const std::vector<Handle<CityResourceSlot>>& Slots() const { return _slots; }
    // Whichever of the two buttons is shown.
    Handle<SceneObject> LevelUpBtn() const;
    const Handle<SceneObject>& RequirementRoot() const { return _requirementPanel; }

private:
    void OnStateChanged();
    void ShowOffer();
    void ShowRequirement();
    void FollowRequirement() const;

    Handle<SceneObject> _notInProgressRoot;
    Handle<ui::SimpleListUI> _costsList;
    Handle<SceneObject> _timerPanel;
    Handle<Text> _timeToConstruct;
    Handle<ui::UniversalButton> _levelUpBtn;
    Handle<ui::UniversalButton> _levelUpDisabledBtn;
    Handle<SceneObject> _requirementPanel;
    Handle<localization::LocalizedText> _requirementText;
    Handle<ui::UniversalButton> _requirementBtn;
    Handle<ConstructionInProgressState> _inProgressRoot;
    DESCRIBE(LevelUpPanel, BuildingPanel, _notInProgressRoot, _costsList, _timerPanel, _timeToConstruct, _levelUpBtn,
             _levelUpDisabledBtn, _requirementPanel, _requirementText, _requirementBtn, _inProgressRoot);

    std::vector<Handle<CityResourceSlot>> _slots;
};

} // namespace ember::city
