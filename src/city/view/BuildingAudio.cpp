/*
 * Drives the sound sources of buildings from their view models. The base class finds the
 * building's view and passes its view model on, at once or when the view announces it. The train
 * reacts to changes of two values and swaps clips, while the other buildings look at their state
 * on every update and only fade the mute.
 */
#include "city/view/BuildingAudio.h"

#include "city/view/BuildingView.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "sound/GameAudio.h"

namespace ember::city {
namespace {

constexpr float FadeSeconds = 1;

} // namespace

void BuildingAudioBase::OnCreated() {
    if (!_gameAudioSource)
        _gameAudioSource = GetComponent<sound::GameAudioSource>();
    _buildingView = Owner().GetComponentInParent<BuildingView>();
    if (!_buildingView)
        return;
    // The view may or may not have its model by now. Only one branch runs, so a model that is
    // already there is not delivered a second time by the event.
    if (_buildingView->ViewModel())
        OnSetViewModel(_buildingView->ViewModel());
    else
        _buildingView->OnSetViewModel += Bind<&BuildingAudioBase::OnSetViewModel>(this);
}

void BuildingAudioBase::OnDestroy() {
    if (_buildingView)
        _buildingView->OnSetViewModel -= Bind<&BuildingAudioBase::OnSetViewModel>(this);
}

void TrainAudioSourceController::OnDestroy() {
    Unsubscribe();
    BuildingAudioBase::OnDestroy();
}

void TrainAudioSourceController::OnSetViewModel(const std::shared_ptr<BuildingViewModel>& viewModel) {
    // The old model is let go first, so a second call never leaves this listening to two trains.
    Unsubscribe();
    _viewModel = std::dynamic_pointer_cast<TrainViewModel>(viewModel);
    if (!_viewModel)
        return;
    _viewModel->Active().Subscribe(Bind<&TrainAudioSourceController::OnHeatLevelChanged>(this));
    // The handler reads both values, so it is invoked only once, after both subscriptions are in
    // place.
    _viewModel->Turbo().SubscribeAndInvoke(Bind<&TrainAudioSourceController::OnHeatLevelChanged>(this));
}

void TrainAudioSourceController::Unsubscribe() {
    if (const auto train = std::exchange(_viewModel, nullptr)) {
        train->Active().Unsubscribe(Bind<&TrainAudioSourceController::OnHeatLevelChanged>(this));
        train->Turbo().Unsubscribe(Bind<&TrainAudioSourceController::OnHeatLevelChanged>(this));
    }
}

void TrainAudioSourceController::OnHeatLevelChanged() {
    // Turbo wins over normal burning, even when the train is not active. With neither, the clip is
    // null.
    const AudioClip* burning = _viewModel->Active().Value() ? _normalAudio : nullptr;
    if (_gameAudioSource)
        _gameAudioSource->SetAudioClip(_viewModel->Turbo().Value() ? _turboAudio : burning);
}

void BuildingAudioSourceController::OnCreated() {
    BuildingAudioBase::OnCreated();
    // Muted without a fade, so that nothing is heard before the first update has decided.
    if (_gameAudioSource)
        _gameAudioSource->SetMute(true, 0);
}

void BuildingAudioSourceController::OnUpdate() {
    if (!_viewModel || _viewModel->IsDisposed() || !_gameAudioSource)
        return;
    const bool play = ShouldPlay();
    // The last state starts empty, which equals neither true nor false, so the first update always
    // sets the mute. After that only a change starts a fade.
    if (std::exchange(_lastPlayState, play) != play)
        _gameAudioSource->SetMute(!play, FadeSeconds);
}

bool BuildingAudioSourceController::ShouldPlay() const {
    const BuildingViewModel& building = *_viewModel;
    if (!building.Has(BuildingState::Built))
        return false;
    // A building with no workers assigned counts as working. With three assigned, at least one
    // must be active.
    const bool working = building.AssignedWorkers().Count() == 0 || building.ActiveWorkersCount().Value() > 0;
    // Both cases override the routine: overtime with work going on sounds even during Sleep or
    // FreeTime.
    if (Includes(RoutineTime::Always) || (building.Overtime().Value() && working))
        return true;
    switch (building.GetCity().Routine().Value()) {
    case CitizenRoutine::Sleep: return Includes(RoutineTime::Sleep);
    case CitizenRoutine::Meal: return Includes(RoutineTime::Meal);
    case CitizenRoutine::Work: return Includes(RoutineTime::Work) && working;
    case CitizenRoutine::FreeTime: break;
    }
    return false;
}

bool BuildingAudioSourceController::Includes(RoutineTime time) const {
    // The entries are compared whole, not as bits, so Always does not match Sleep here. ShouldPlay
    // asks for Always separately.
    return std::ranges::count(_time, time) > 0;
}

} // namespace ember::city
