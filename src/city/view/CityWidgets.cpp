/*
 * Makes the widgets for citizens, buildings, their objects and resources, and keeps them placed on
 * one layer. They all share the list _widgets: after the frame's updates each is moved to its
 * place, hidden where it would lie under the pieces to keep clear of, and sorted by height.
 * Initialize has to come before any widget is added, since a new widget takes its first visibility
 * from the camera's zoom. Citizens' widgets come and go with the view controller's events.
 */
#include "city/view/CityWidgets.h"

#include "city/config/CityResourceConfig.h"
#include "city/root/CityCore.h"
#include "city/view/BuildingView.h"
#include "city/view/BuildingWidget.h"
#include "city/view/CitizenView.h"
#include "city/view/CitizenWidget.h"
#include "city/view/CityViewController.h"
#include "city/view/InteractableObjectWidget.h"
#include "city/view/ObjectViews.h"
#include "city/view/ResourceWidget.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace ember::city {

// The widget is listed last, when it has been initialized and knows whether it is visible, so the
// passes over the list meet only finished ones. It joins at the end, and the next sort finds its
// place.
template <class Widget, class... Arguments>
Handle<Widget> CityWidgets::Add(const Template* source, std::string name, Arguments&&... arguments) {
    const Handle<Widget> widget = Required(source).Instantiate<Widget>(&Owner());
    widget->Owner().SetName(name + "Widget");
    widget->Initialize(std::forward<Arguments>(arguments)...);
    widget->InitializeVisibility(_cameraController->IsNearZoom());
    _widgets.push_back(widget);
    return widget;
}

void CityWidgets::Initialize(Handle<CityViewController> viewController, Handle<CameraController> cameraController) {
    _viewController = viewController;
    _cameraController = std::move(cameraController);

    // Citizens already listed are caught up on in the loop below, and those still loading come
    // through the event later, so each gets one widget.
    viewController->OnCitizenViewAdded += Bind<&CityWidgets::OnCitizenAdded>(this);
    viewController->OnCitizenViewRemoved += Bind<&CityWidgets::OnCitizenRemoved>(this);
    for (const Handle<CitizenView>& citizen : viewController->Citizens())
        OnCitizenAdded(*citizen);

    viewController->Core()->ViewModel().OnBuildingLevelUpFinished += Bind<&CityWidgets::OnBuildingLevelUp>(this);
    // A building without a view model is passed over, because its widgets read the level from it.
    for (const Handle<BuildingView>& building : viewController->Buildings())
        if (building && building->ViewModel())
            AddBuildingWidgets(*building);
}

void CityWidgets::OnLateUpdate() {
    if (!_cameraController)
        return;
    // The layer's space is found once for all of them.
    if (const std::optional<ScreenToPlaneMap> toLayer = RectTransform::Of(Owner()).ScreenToLocalMap()) {
        for (const Handle<BaseCityWidget>& widget : _widgets)
            widget->UpdatePosition(*toLayer, _cameraController->GetCamera());
        HideCovered(*toLayer);
    }

    // Greater heights come first: 300, 200, 100 is in order already, and then no sibling index is
    // touched.
    const auto heightOf = [](const Handle<BaseCityWidget>& widget) { return widget->CachedPosition().y; };
    // An empty list counts as sorted too, so the loop below can start at the second place.
    if (std::ranges::is_sorted(_widgets, std::greater(), heightOf))
        return;
    // An insertion sort, stable and in place: the order changes little from one frame to the next, and a stable sort
    // would take a buffer from the heap each time.
    for (auto next = _widgets.begin() + 1; next != _widgets.end(); ++next) {
        // With 300, 100, 200 the last one belongs before 100, and the rotation gives 300, 200,
        // 100. Of equal heights the later stays behind, so such widgets do not swap places from
        // frame to frame.
        const auto place = std::ranges::upper_bound(_widgets.begin(), next, heightOf(*next), std::greater(), heightOf);
        std::rotate(place, next, next + 1);
    }
    for (int index = 0; const Handle<BaseCityWidget>& widget : _widgets)
        widget->Owner().SetSiblingIndex(index++);
}

// Gathers the screen areas of the active pieces, passes them to the camera controller, and tests
// the widgets against the same areas in the layer's space. It reads the cached positions, so
// UpdatePosition must have run first.
void CityWidgets::HideCovered(const ScreenToPlaneMap& toLayer) {
    _coveredScreen.clear();
    const auto cover = [this](RectTransform& piece) {
        if (!piece.Owner().IsActiveInHierarchy())
            return;
        // Off every canvas it covers nothing.
        if (const Rect covered = piece.ScreenRect(); covered.width > 0 && covered.height > 0)
            _coveredScreen.push_back(covered);
    };
    for (const Handle<RectTransform>& piece : _keepClearOf)
        if (piece)
            cover(*piece);
    // The children are looked up anew on each call, so those added or removed since then are taken
    // into account.
    for (const Handle<RectTransform>& parent : _keepClearOfChildren)
        if (parent)
            for (const std::shared_ptr<SceneObject>& child : parent->Owner().Children())
                cover(RectTransform::Of(*child));
    _cameraController->SetCoveredScreenAreas(_coveredScreen);

    _clearAreas.clear();
    // An area that cannot be mapped to the layer hides no widget, though the camera controller
    // still gets it.
    for (const Rect& covered : _coveredScreen)
        if (const std::optional<Rect> local = toLayer(covered))
            _clearAreas.push_back(*local);
    for (const Handle<BaseCityWidget>& widget : _widgets) {
        const Vec2 point = widget->CachedPosition();
        // The footprint is centred on the point in x and starts from it in y: a point at 100, 50
        // with a footprint of 40 by 20 takes x 80 to 120 and y 50 to 70.
        const Rect taken{point.x - _footprint.x / 2, point.y, _footprint.x, _footprint.y};
        // Set either way, so a widget is uncovered again once no area overlaps it.
        widget->SetCovered(std::ranges::any_of(_clearAreas, [&](const Rect& clear) { return clear.Overlaps(taken); }));
    }
}

void CityWidgets::OnDisable() {
    // Hidden with the main screen, it covers nothing.
    if (_cameraController)
        _cameraController->SetCoveredScreenAreas({});
}

void CityWidgets::OnCitizenAdded(CitizenView& citizen) {
    Add<CitizenWidget>(_citizenWidgetTemplate, "Citizen", citizen);
}

void CityWidgets::OnCitizenRemoved(CitizenView& citizen) {
    // The list holds widgets of several kinds, so the cast picks out the citizens' ones before the
    // view models are compared.
    const auto found = std::ranges::find_if(_widgets, [&](const Handle<BaseCityWidget>& widget) {
        const auto ofCitizen = widget.As<CitizenWidget>();
        return ofCitizen && ofCitizen->ViewModel() == citizen.ViewModel();
    });
    if (found == _widgets.end())
        return;
    (*found)->Owner().Destroy();
    // Erased only after the widget is destroyed, which is reached through this entry.
    _widgets.erase(found);
}

// Only the first level adds resource widgets. A building that starts at level 1 or above got them
// from AddBuildingWidgets, so later levels must not add a second set.
void CityWidgets::OnBuildingLevelUp(const std::shared_ptr<BuildingViewModel>& building, int level) {
    if (const Handle<BuildingView> view = _viewController->GetBuilding(building.get()); view && level == 1)
        AddResourceWidgets(*view);
}

void CityWidgets::AddBuildingWidgets(BuildingView& building) {
    building.AddWidget(Add<BuildingWidget>(_buildingWidgetTemplate, building.Owner().Name(), building));
    // An object gets a widget only if it has a view model and its config asks for one. Unlike the
    // others here, it is not handed to the building.
    for (const Handle<InteractableObjectView>& object : building.InteractableObjectViews())
        if (object && object->ViewModel() && object->WidgetConfig().ShowWidget())
            Add<InteractableObjectWidget>(_interactableObjectWidgetTemplate, object->Owner().Name(), *object);
    if (building.ViewModel()->Level().Value() >= 1)
        AddResourceWidgets(building);
}

void CityWidgets::AddResourceWidgets(BuildingView& building) {
    // The building is handed these widgets too, besides their place in the shared list.
    for (const auto& [resource, pivot] : building.GetResourceWidgets())
        building.AddWidget(
            Add<ResourceWidget>(_resourceWidgetTemplate, resource->Name(), resource, pivot, building.ViewModel()));
}

} // namespace ember::city
