#pragma once

#include "city/root/BuildingEvents.h"
#include "city/screens/building/BuildingSheet.h"

namespace ember::inline engine {
class Template;
}

namespace ember::city {

class BaseBuildingUIContent;
class BuildingFocusSoundPlayer;
class CityCore;

struct BuildingUIModel : ui::UIModel {
    BuildingUIModel(Handle<CityCore> core, std::shared_ptr<BuildingViewModel> building)
        : Core(std::move(core)), Building(std::move(building)) {}

    Handle<CityCore> Core;
    std::shared_ptr<BuildingViewModel> Building;
};

// The sheet of a building that stands: a frame for one of two contents, with arrows that step to the neighbours.
class BuildingUI final : public BuildingSheet,
                         public ISubscriber<BuildingUpgradingPropsChangedEvent, ExternalCloseBuildingUIEvent> {
public:
    BuildingUI();
    ~BuildingUI() override;

    // For tutorials to point at. The two buttons throw for a building that has none; the train's switch is empty.
    const Handle<ui::UniversalButton>& Veil() const { return _blackVeil; }
    Handle<ui::UniversalButton> GetMainUpgradeButton() const;
    Handle<ui::UniversalButton> GetAssignWorkerButton() const;
    Handle<ui::ToggleComponent> GetOvertimeWorkButton() const;

private:
    Task<> InitializeInternal() override;
    void OnModelUpdated() override;
    void OnDoDestroy() override;
    void OnBuildingStateChanged(BuildingState state, BuildingState oldState) override;
    void OnEvent(const ExternalCloseBuildingUIEvent& event) override { CloseBuildingUI(event.Immediate); }
    void OnEvent(const BuildingUpgradingPropsChangedEvent& event) override;

    void InitLogic();
    void InitFocusSound();
    void CleanUp();
    // Steps through the built buildings, and goes round.
    void Reinitialize(int offset);

    Handle<ui::UniversalButton> _leftArrowBtn;
    Handle<ui::UniversalButton> _rightArrowBtn;
    Handle<SceneObject> _contentContainer;
    const Template* _contentTemplate = nullptr;
    const Template* _trainContentTemplate = nullptr;
    DESCRIBE(BuildingUI, BuildingSheet, _leftArrowBtn, _rightArrowBtn, _contentContainer, _contentTemplate,
             _trainContentTemplate);

    Handle<CityCore> _cityCore;
    Handle<BaseBuildingUIContent> _content;
    std::unique_ptr<BuildingFocusSoundPlayer> _focusSoundPlayer;
    bool _initialized = false;
};

} // namespace ember::city
