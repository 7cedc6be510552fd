#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Template;
}

namespace ember::city {

class BaseCityWidget;
class BuildingView;
class BuildingViewModel;
class CameraController;
class CitizenView;
class CityViewController;

// The layer of the main screen that floats over the city: a widget for each building, citizen, work place and store.
// Those lower on the screen are drawn over the higher.
class CityWidgets final : public Component {
public:
    // Once, when the city is on show.
    void Initialize(Handle<CityViewController> viewController, Handle<CameraController> cameraController);

private:
    void OnLateUpdate() override;
    ExecutionOrder Order() const override { return ExecutionOrder::Widgets; }

    void OnCitizenAdded(CitizenView& citizen);
    void OnCitizenRemoved(CitizenView& citizen);
    void OnBuildingLevelUp(const std::shared_ptr<BuildingViewModel>& building, int level);
    void AddBuildingWidgets(BuildingView& building);
    void AddResourceWidgets(BuildingView& building);
    template <class Widget, class... Arguments>
    Handle<Widget> Add(const Template* source, std::string name, Arguments&&... arguments);

    const Template* _citizenWidgetTemplate = nullptr;
    const Template* _resourceWidgetTemplate = nullptr;
    const Template* _buildingWidgetTemplate = nullptr;
    const Template* _interactableObjectWidgetTemplate = nullptr;
    DESCRIBE(CityWidgets, Component, _citizenWidgetTemplate, _resourceWidgetTemplate, _buildingWidgetTemplate,
             _interactableObjectWidgetTemplate);

    Handle<CityViewController> _viewController;
    Handle<CameraController> _cameraController;
    std::vector<Handle<BaseCityWidget>> _widgets;
};

} // namespace ember::city
