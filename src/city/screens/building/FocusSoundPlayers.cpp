/*
 * Plays one sound for the building in focus and fades out the last when another is chosen; the
 * train's player picks anew whenever its turbo or active state changes.
 */
#include "city/screens/building/FocusSoundPlayers.h"

#include "city/viewmodels/TrainViewModel.h"
#include "sound/SoundManager.h"

namespace ember::city {

BuildingFocusSoundPlayer::BuildingFocusSoundPlayer(const sound::SoundSettingsRuntime& sound)
    : _soundManager(&sound::SoundManager::Instance()) {
    SwitchTo(sound);
}

void BuildingFocusSoundPlayer::SwitchTo(const sound::SoundSettingsRuntime& sound) {
    // Keeps a sound running instead of restarting it when, say, Active changes during turbo.
    if (sound.id == _focusSound.id)
        return;
    // Must come before the assignment, because stopping looks the sound up by _focusSound.
    StopFocusSound();
    _focusSound = sound;
    if (sound.clipReference)
        _soundManager->Play(sound);
}

void BuildingFocusSoundPlayer::StopFocusSound() {
    // The manager may go first when the game ends.
    if (_soundManager && _soundManager->IsPlaying(_focusSound))
        _soundManager->StopFadeOut(_focusSound).Forget();
}

TrainBuildingFocusSoundPlayer::TrainBuildingFocusSoundPlayer(std::shared_ptr<TrainViewModel> train)
    : _train(std::move(train)) {
    _subscriptions.Follow(_train->Active(), Bind<&TrainBuildingFocusSoundPlayer::PlayFocusSound>(this));
    _subscriptions.Add(_train->Turbo(), Bind<&TrainBuildingFocusSoundPlayer::PlayFocusSound>(this));
}

void TrainBuildingFocusSoundPlayer::PlayFocusSound() {
    // Turbo wins over the active state; with neither, the default settings bring silence.
    if (_train->Turbo().Value())
        SwitchTo(_train->SoundOnFocusTurbo());
    else if (_train->Active().Value())
        SwitchTo(_train->SoundOnFocus());
    else
        SwitchTo({});
}

} // namespace ember::city
