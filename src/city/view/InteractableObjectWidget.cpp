/*
 * Keeps a work place's widget in step with its process. Initialize takes the models from the view
 * and subscribes; the callbacks then update two flags, one for the process being active and one
 * for its supplies, and Refresh turns these and the running state into what is shown. Visibility
 * as a whole is decided apart from that, in IsVisible, which is asked again when the building's
 * state changes.
 */
#include "city/view/InteractableObjectWidget.h"

#include "city/view/ObjectViews.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityProcessParamsViewModel.h"
#include "city/viewmodels/CityProcessViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "ui/widgets/ResourceAddedFx.h"

namespace ember::city {

namespace {

// With no configuration for a process that makes nothing.
CityResource ProductOf(const CityProcessViewModel& process) {
    // Only the first result counts: a process with two products shows and announces just the
    // first.
    const auto& results = process.Params().ResultResources();
    return results.empty() ? CityResource() : results.front().Value();
}

} // namespace

void InteractableObjectWidget::Initialize(InteractableObjectView& interactableObject) {
    _interactableObject = &interactableObject;
    _object = interactableObject.ViewModel();
    _building = _object->GetBuilding();
    const CityProcessViewModel& process = Required(_object->Process());

    const bool showsResource = interactableObject.WidgetConfig().ShowResourceIcon();
    const CityResourceConfig* product = showsResource ? ProductOf(process).Config : nullptr;
    // The scale follows the setting, not the product: a process that makes nothing still gets the
    // normal scale if its icon is meant to show.
    _container->SetLocalScale(Vec3(showsResource ? _normalScale : _smallScale));
    ShowIcon(_resourceIcon, product ? product->IconAsset() : AssetRef<Sprite>());

    // Invoked at once, which also does the first Refresh, so the models must be set by now.
    process.Progress().SubscribeAndInvoke(Bind<&InteractableObjectWidget::OnProgressChanged>(this));
    process.FinishedCount().Subscribe(Bind<&InteractableObjectWidget::OnProcessFinished>(this));
    _object->Active().Subscribe(Bind<&InteractableObjectWidget::Refresh>(this));
    _object->IsLocked().Subscribe(Bind<&InteractableObjectWidget::OnLockedChanged>(this));
    _building->State().Subscribe(Bind<&InteractableObjectWidget::UpdateVisibility>(this));
    // A process that needs nothing is never checked for supplies and keeps the initial true.
    if (!process.Params().RequiredResources().empty()) {
        _building->GetCity().OnResourceChanged +=
            {this, [this](const CityResourceConfig*, BigDouble) { OnResourceChanged(); }};
        OnResourceChanged();
    }
}

Handle<SceneObject> InteractableObjectWidget::WidgetPivot() const {
    return _interactableObject ? _interactableObject->WidgetConfig().WidgetLocator() : nullptr;
}

bool InteractableObjectWidget::IsVisible(bool isNearZoom) const {
    return _interactableObject && BaseCityWidget::IsVisible(isNearZoom) &&
           !(_interactableObject->WidgetConfig().HideWhenLevelingUp() &&
             _building->Has(BuildingState::LevelUpInProgress));
}

void InteractableObjectWidget::OnProgressChanged() {
    const ProcessTime& progress = _object->Process()->Progress().Value();
    // The bar fills as time runs out: with a duration of 8 and 2 remaining it stands at 0.75. A
    // zero duration leaves it empty instead of dividing by zero.
    _progressBar->SetValue(progress.Duration > 0 ? 1 - progress.Remaining / progress.Duration : 0);
    // The flag latches: progress can raise it, when the process runs while locked, but only
    // unlocking lowers it. A pause between two runs therefore doesn't clear it.
    SetProcessActive(_isProcessActive || (progress.Running && _object->IsLocked().Value()));
}

void InteractableObjectWidget::OnLockedChanged(const bool& isLocked) {
    if (!isLocked)
        SetProcessActive(false);
}

void InteractableObjectWidget::OnResourceChanged() {
    _isSupplied = _object->Process()->CheckIsAvailable();
    Refresh();
}

void InteractableObjectWidget::OnProcessFinished() {
    if (const CityResource product = ProductOf(*_object->Process()); product.Config && Owner().IsActiveInHierarchy())
        _resourceAddedFx->Show(*product.Config, product.Count);
}

void InteractableObjectWidget::SetProcessActive(bool isActive) {
    _isProcessActive = isActive;
    Refresh();
}

void InteractableObjectWidget::Refresh() {
    if (!_interactableObject)
        return;
    const bool isRunning = _object->Process()->Progress().Value().Running;
    _container->SetActive(_object->Active().Value() &&
                          (isRunning || !_interactableObject->WidgetConfig().HideWhenNotActive()));

    // A process already running counts as working even if the supplies for another run are gone.
    // Otherwise the status shows, and missing supplies take precedence over a missing citizen in
    // the choice of icon.
    const bool isWorking = _isProcessActive && (_isSupplied || isRunning);
    _progressView->SetActive(isWorking);
    _statusView->SetActive(!isWorking);
    _statusIcon->SetSprite(_isSupplied ? _noCitizenSprite : _noSourceResourceSprite);
}

} // namespace ember::city
