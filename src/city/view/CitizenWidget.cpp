/*
 * Keeps the icons and bars over one citizen in step with its view model. Initialize subscribes the
 * handlers, and from then on a change of status, home, need or process refreshes the part that
 * shows it. When the citizen turns from idle to busy or back, the icons and bars also move to
 * other containers, and the place of the bars depends on the object that the citizen's view is
 * heading for.
 */
#include "city/view/CitizenWidget.h"

#include "city/view/CitizenView.h"
#include "city/view/ObjectViews.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityProcessParamsViewModel.h"
#include "city/viewmodels/CityProcessViewModel.h"
#include "engine/canvas/Image.h"

namespace ember::city {

namespace {

// An entry for the need counts only above FloatEpsilon, so a result that gives practically nothing
// shows no bar.
bool Restores(const CityProcessViewModel& process, CitizenParamType need) {
    return std::ranges::any_of(process.Params().ResultCitizenParams(), [need](const auto& param) {
        const NeedAmount amount = param.Value();
        return amount.Type == need && amount.Fraction > FloatEpsilon;
    });
}

} // namespace

void CitizenWidget::Initialize(CitizenView& view) {
    _view = &view;
    _viewModel = view.ViewModel();
    // No call is needed here: the subscription to Home below invokes the same handler, which reads
    // both status and home. Satiety and Stamina are paired in the same way.
    _viewModel->Status().Subscribe(Bind<&CitizenWidget::ShowTroubles>(this));
    _viewModel->Home().SubscribeAndInvoke(Bind<&CitizenWidget::ShowTroubles>(this));
    _viewModel->Satiety().Subscribe(Bind<&CitizenWidget::ShowNeeds>(this));
    _viewModel->Stamina().SubscribeAndInvoke(Bind<&CitizenWidget::ShowNeeds>(this));
    _viewModel->Process().SubscribeAndInvoke(Bind<&CitizenWidget::OnProcessChanged>(this));
}

Handle<SceneObject> CitizenWidget::WidgetPivot() const {
    return _view ? _view->WidgetPivot() : nullptr;
}

void CitizenWidget::ShowTroubles() {
    _overworkStatus->SetActive(_viewModel->Has(CitizenStatus::Overwork));
    _hungerStatus->SetActive(_viewModel->Has(CitizenStatus::Hunger));
    _coldStatus->SetActive(_viewModel->Has(CitizenStatus::Cold));
    _diseaseStatus->SetActive(_viewModel->Has(CitizenStatus::Disease));
    _homelessStatus->SetActive(!_viewModel->Home().Value());
}

void CitizenWidget::ShowNeeds() {
    _progressBarFillSatiety->SetFillAmount(_viewModel->Satiety().Value());
    _progressBarFillStamina->SetFillAmount(_viewModel->Stamina().Value());
}

void CitizenWidget::OnProcessChanged() {
    // A citizen has a process only while it runs. Its progress is interpolated, and may not say so yet.
    const CityProcessViewModel* process = _viewModel->Process().Value().get();
    // The exchange stores the new state before Rearrange reads it.
    if (const bool isActive = process != nullptr; std::exchange(_isProcessActive, isActive) != isActive)
        Rearrange();
    _progressBarSatiety->SetActive(process && Restores(*process, CitizenParamType::Satiety));
    _progressBarStamina->SetActive(process && Restores(*process, CitizenParamType::Stamina));
}

void CitizenWidget::Rearrange() {
    for (const auto& icon : {_overworkStatus, _hungerStatus, _coldStatus, _diseaseStatus, _homelessStatus})
        icon->SetParent(_isProcessActive ? _verticalLayout : _horizlonatLayout);

    // Without a view or a target object, or with an object that shows no widget, the bars go to
    // _progressBarsContHor.
    const Handle<InteractableObjectView> object = _view ? _view->GetTargetInteractableObjectView() : nullptr;
    _progressBars->SetParent(object && object->WidgetConfig().ShowWidget() ? _progressBarsContVert
                                                                           : _progressBarsContHor);
}

} // namespace ember::city
