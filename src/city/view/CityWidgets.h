#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class RectTransform;
class ScreenToPlaneMap;
class Template;
} // namespace ember::inline engine

namespace ember::city {

class BaseCityWidget;
class BuildingView;
class BuildingViewModel;
class CameraController;
class CitizenView;
class CityViewController;

// The layer of the main screen that floats over the city: a widget for each building, citizen, work place and store.
// Those lower on the screen are drawn over the higher. One that would stand under a control of the screen, such as the
// status along the top, the shop's and the settings' buttons, the warnings of the feed or the round buttons along the
// bottom, is hidden until the city moves it clear. Those controls are told to the camera too, for the land's tooltips.
class CityWidgets final : public Component {
public:
    // Once, when the city is on show.
    void Initialize(Handle<CityViewController> viewController, Handle<CameraController> cameraController);

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    ExecutionOrder Order() const override { return ExecutionOrder::Widgets; }

    void OnCitizenAdded(CitizenView& citizen);
    void OnCitizenRemoved(CitizenView& citizen);
    void OnBuildingLevelUp(const std::shared_ptr<BuildingViewModel>& building, int level);
    void AddBuildingWidgets(BuildingView& building);
    void AddResourceWidgets(BuildingView& building);
    void HideCovered(const ScreenToPlaneMap& toLayer);
    template <class Widget, class... Arguments>
    Handle<Widget> Add(const Template* source, std::string name, Arguments&&... arguments);

    const Template* _citizenWidgetTemplate = nullptr;
    const Template* _resourceWidgetTemplate = nullptr;
    const Template* _buildingWidgetTemplate = nullptr;
    const Template* _interactableObjectWidgetTemplate = nullptr;
    std::vector<Handle<RectTransform>> _keepClearOf;
    // Pieces of which each shown child is kept clear of, as the warnings of the feed come and go.
    std::vector<Handle<RectTransform>> _keepClearOfChildren;
    // What a widget takes up above its point, in the layer's units: it is centred across and rises from the point.
    Vec2 _footprint{240, 120};
    DESCRIBE(CityWidgets, Component, _citizenWidgetTemplate, _resourceWidgetTemplate, _buildingWidgetTemplate,
             _interactableObjectWidgetTemplate, _keepClearOf, _keepClearOfChildren, _footprint);

    Handle<CityViewController> _viewController;
    Handle<CameraController> _cameraController;
    std::vector<Handle<BaseCityWidget>> _widgets;
    // Kept between frames, so that finding them again allocates nothing: in pixels, and in the layer's units.
    std::vector<Rect> _coveredScreen;
    std::vector<Rect> _clearAreas;
};

} // namespace ember::city
