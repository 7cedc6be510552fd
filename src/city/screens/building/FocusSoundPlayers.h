#pragma once

#include "base/Handle.h"
#include "reactive/Subscriptions.h"
#include "sound/SoundSettings.h"

namespace ember::sound {
class SoundManager;
}

namespace ember::city {

class TrainViewModel;

// The sound of a building whose screen is open. It fades out when the player is destroyed.
class BuildingFocusSoundPlayer : public Object {
public:
    // A sound without a clip is silence.
    explicit BuildingFocusSoundPlayer(const sound::SoundSettingsRuntime& sound = {});
    ~BuildingFocusSoundPlayer() override { StopFocusSound(); }

protected:
    // Does nothing for the sound that it already has.
    void SwitchTo(const sound::SoundSettingsRuntime& sound);

private:
    void StopFocusSound();

    Handle<sound::SoundManager> _soundManager;
    sound::SoundSettingsRuntime _focusSound;
};

// The train has another sound in turbo, and none while it is out.
class TrainBuildingFocusSoundPlayer final : public BuildingFocusSoundPlayer {
public:
    explicit TrainBuildingFocusSoundPlayer(std::shared_ptr<TrainViewModel> train);

private:
    void PlayFocusSound();

    std::shared_ptr<TrainViewModel> _train;
    Subscriptions _subscriptions;
};

} // namespace ember::city
