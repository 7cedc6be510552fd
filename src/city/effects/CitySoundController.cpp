/*
 * Plays a city's ambience as an endless loop and answers building and worker events with single
 * sounds. The loop draws a clip from the queue of the current type, moves on to the next type and
 * waits for the clip to end; stopping cancels the wait and fades the clip out. The view model
 * arrives after construction, and Dispose has to undo both subscriptions.
 */
#include "city/effects/CitySoundController.h"

#include "base/Log.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/Waits.h"
#include "foundation/EnumUtils.h"
#include "foundation/RandomUtils.h"
#include "sound/SoundManager.h"

namespace ember::city {
namespace {

using sound::SoundId;
using sound::SoundManager;

constexpr float SecondsForUnplayedClip = 1;

} // namespace

void CityAmbientController::Enable() {
    // A second call while the loop runs changes nothing, so two loops never draw from the same
    // queues.
    if (_loop.IsPending())
        return;
    _loop = PlayForever(_stop.Restart());
    _loop.Forget();
}

void CityAmbientController::Disable() {
    Log::Warning("CitySoundController StopAll ");
    _stop.Cancel();
    // Cancelling ends only the waiting loop; the clip has to be stopped by itself. Before the
    // first clip there is nothing to fade.
    if (_currentSound && _sounds)
        _sounds->StopFadeOut(_currentSound->SoundSettings()).Forget();
}

Task<> CityAmbientController::PlayForever(CancellationToken token) {
    for (;;) {
        const Task<> clip = PlayNext();
        // A play that is dropped ends at once, and would make the loop spin.
        co_await (clip.IsPending() ? WithCancellation(clip, token) : Delay(SecondsForUnplayedClip, token));
    }
}

Task<> CityAmbientController::PlayNext() {
    _currentSound = &GetNext();
    Log::Warning("CitySoundController PlayNext: {} type: {}", _currentSound->Id(), EnumName(_currentType));
    // Moved on before the clip is over, so a loop stopped halfway resumes with the next type.
    _currentType = EnumUtils::NextEnumValue(_currentType);
    _sounds = &SoundManager::Instance();
    return _sounds->PlayFadeIn(_currentSound->SoundSettings());
}

// Each type has its own queue, refilled only when it runs empty: with three music clips, the
// fourth request for music starts a new round. The entries point into the configuration, which
// must outlive this controller.
const CityAmbientSound& CityAmbientController::GetNext() {
    std::deque<const CityAmbientSound*>& queue = _queue[_currentType];
    if (queue.empty()) {
        for (const CityAmbientSound& ambient : _config.Ambients()) {
            if (ambient.Type() == _currentType)
                queue.push_back(&ambient);
        }
        if (queue.empty())
            throw InvalidDataError("{} has no ambient of the type {}", _config.Key(), EnumName(_currentType));
        // Without the shuffle, the clips keep their order in the configuration.
        if (_config.NeedShuffle(_currentType))
            RandomUtils::Shuffle(queue, Random::Generator());
    }
    const CityAmbientSound& next = *queue.front();
    queue.pop_front();
    return next;
}

CitySoundController::CitySoundController(const CitySoundConfig* config) {
    if (config)
        _ambientController.emplace(*config);
    GlobalEventManager::Subscribe(*this);
}

// The handle is empty if no view model was set or if it has gone already.
void CitySoundController::Dispose() {
    StopAmbient();
    GlobalEventManager::Unsubscribe(*this);
    if (_cityViewModel)
        _cityViewModel->OnBuildingStateUpdated -= Bind<&CitySoundController::OnBuildingStateUpdated>(this);
}

// The first view model stays. Taking a second would leave the handler bound to the first, as
// Dispose unbinds from one only.
void CitySoundController::SetCityViewModel(CityViewModel& cityViewModel) {
    if (_cityViewModel) {
        Log::Error("Double initialization of CitySoundController");
        return;
    }
    _cityViewModel = &cityViewModel;
    cityViewModel.OnBuildingStateUpdated += Bind<&CitySoundController::OnBuildingStateUpdated>(this);
}

void CitySoundController::StartAmbient() {
    if (_ambientController)
        _ambientController->Enable();
}

void CitySoundController::StopAmbient() {
    if (_ambientController)
        _ambientController->Disable();
}

void CitySoundController::OnBuildingStateUpdated(const std::shared_ptr<BuildingViewModel>& building,
                                                 BuildingState state, BuildingState oldState) {
    // Reacts to the change and not to the state: a building that was Built before and still is
    // makes no sound. Both flags are tested, so one update can play both sounds.
    const auto gained = [=](BuildingState flag) {
        return FlagsUtils::IsFlagSet(state, flag) && !FlagsUtils::IsFlagSet(oldState, flag);
    };
    if (gained(BuildingState::LevelUpInProgress))
        SoundManager::Instance().Play(SoundId::BuildingConstructionStarted);
    if (gained(BuildingState::Built)) {
        if (const auto completed = building->SoundOnConstructionCompleted(); completed.clipReference)
            SoundManager::Instance().Play(completed);
    }
}

void CitySoundController::OnEvent(const AssignWorkerEvent& event) {
    // Taking workers away, or a change of 0, is silent.
    if (event.Delta >= 1)
        SoundManager::Instance().Play(Random::Value() > 0.5f ? SoundId::CitizenAssign1 : SoundId::CitizenAssign2);
}

} // namespace ember::city
