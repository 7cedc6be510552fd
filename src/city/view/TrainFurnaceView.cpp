/*
 * Drives a furnace's animator from the view model of the train it sits in. The model is looked up
 * on enabling and whenever the parent changes, and is let go on disabling. Changes of visual state
 * set the animator's parameters, and on leaving Off the heat is held at 0 for a while, until
 * OnUpdate releases it.
 */
#include "city/view/TrainFurnaceView.h"

#include "city/view/BuildingView.h"
#include "engine/FrameTime.h"
#include "engine/animation/Animator.h"

namespace ember::city {
namespace {

using VisualStates = TrainViewModel::VisualStates;

constexpr double ActivationSeconds = 2;

// Turbo wins over Active when both are set.
const char* FireState(const TrainViewModel& train) {
    if (train.Turbo().Value())
        return "High";
    return train.Active().Value() ? "Normal" : "Low";
}

} // namespace

void TrainFurnaceView::OnEnable() {
    // Set to the opposite of the switch, so that the first OnUpdate sees a difference and applies
    // it.
    _debugHideVfx = !Debug_HideVFX;
    FindCurrentViewModel();
}

void TrainFurnaceView::OnUpdate() {
    if (_pendingUpdateHeatLevelTime > 0 && Time().Now() > _pendingUpdateHeatLevelTime) {
        _pendingUpdateHeatLevelTime = 0;
        OnHeatLevelChanged();
    }
    if (_debugHideVfx != Debug_HideVFX)
        ApplyDebugSwitch();
}

void TrainFurnaceView::FindCurrentViewModel() {
    const auto building = Owner().GetComponentInParent<BuildingView>();
    auto train = building ? std::dynamic_pointer_cast<TrainViewModel>(building->ViewModel()) : nullptr;
    // Without this, a change of parent within the same train would subscribe again.
    if (train == _viewModel)
        return;
    Unsubscribe();
    if (train)
        Subscribe(std::move(train));
}

void TrainFurnaceView::Subscribe(std::shared_ptr<TrainViewModel> viewModel) {
    _viewModel = std::move(viewModel);
    // Read before SubscribeAndInvoke, whose immediate call then sees no change from Off. A train
    // that is already running therefore skips the opening delay.
    _lastVisualState = _viewModel->VisualState().Value();
    if (_lastVisualState != VisualStates::Off) {
        _animator->Play("Activate", 1);
        _animator->Play(FireState(*_viewModel), 1);
    }
    _viewModel->VisualState().SubscribeAndInvoke(Bind<&TrainFurnaceView::OnVisualStateChanged>(this));
    _viewModel->Active().Subscribe(Bind<&TrainFurnaceView::OnHeatLevelChanged>(this));
    _viewModel->Turbo().Subscribe(Bind<&TrainFurnaceView::OnHeatLevelChanged>(this));
}

void TrainFurnaceView::Unsubscribe() {
    if (const auto train = std::exchange(_viewModel, nullptr)) {
        train->VisualState().Unsubscribe(Bind<&TrainFurnaceView::OnVisualStateChanged>(this));
        train->Active().Unsubscribe(Bind<&TrainFurnaceView::OnHeatLevelChanged>(this));
        train->Turbo().Unsubscribe(Bind<&TrainFurnaceView::OnHeatLevelChanged>(this));
    }
    // OnUpdate must not find a pending time here, as it would call OnHeatLevelChanged with no view
    // model.
    _pendingUpdateHeatLevelTime = 0;
}

void TrainFurnaceView::OnVisualStateChanged() {
    const VisualStates state = _viewModel->VisualState().Value();
    const bool wasOff = std::exchange(_lastVisualState, state) == VisualStates::Off;
    _animator->SetBool("Activated", state != VisualStates::Off);
    // Must come before OnHeatLevelChanged, which reads it. Leaving Off at time 10 holds the heat
    // at 0 until 12; going back to Off cancels the wait.
    _pendingUpdateHeatLevelTime = wasOff && state != VisualStates::Off ? Time().Now() + ActivationSeconds : 0;
    OnHeatLevelChanged();
}

void TrainFurnaceView::OnHeatLevelChanged() {
    const bool isOpening = Time().Now() < _pendingUpdateHeatLevelTime;
    _animator->SetInteger("HeatLevel", isOpening ? 0 : static_cast<int>(_viewModel->VisualState().Value()));
}

void TrainFurnaceView::ApplyDebugSwitch() {
    _debugHideVfx = Debug_HideVFX;
    if (const Handle<SceneObject> effects = _animator->Owner().Find("VFX")) {
        for (const auto& effect : effects->Children())
            effect->SetActive(!_debugHideVfx);
    }
}

} // namespace ember::city
