#pragma once

#include "engine/scene/Component.h"

// The sounds that buildings make where they stand.
namespace ember::inline engine {
class AudioClip;
}

namespace ember::sound {
class GameAudioSource;
}

namespace ember::city {

class BuildingView;
class BuildingViewModel;
class TrainViewModel;

// A sound somewhere below a building's view. It is told of the building as soon as the view knows it.
class BuildingAudioBase : public Component {
protected:
    void OnCreated() override;
    void OnDestroy() override;
    virtual void OnSetViewModel(const std::shared_ptr<BuildingViewModel>& viewModel) = 0;

    // The one on the same object, unless another is named.
    Handle<sound::GameAudioSource> _gameAudioSource;

private:
    DESCRIBE(BuildingAudioBase, Component, _gameAudioSource);

    Handle<BuildingView> _buildingView;
};

// The train's running sound: one loop for turbo, one for normal burning, and silence when it is out.
class TrainAudioSourceController final : public BuildingAudioBase {
private:
    void OnDestroy() override;
    void OnSetViewModel(const std::shared_ptr<BuildingViewModel>& viewModel) override;
    void Unsubscribe();
    void OnHeatLevelChanged();

    const AudioClip* _normalAudio = nullptr;
    const AudioClip* _turboAudio = nullptr;
    DESCRIBE(TrainAudioSourceController, BuildingAudioBase, _normalAudio, _turboAudio);

    std::shared_ptr<TrainViewModel> _viewModel;
};

enum class RoutineTime : uint8_t { Work = 2, Meal = 4, Sleep = 8, Always = 255 };
DESCRIBE_ENUM(RoutineTime, Work, Meal, Sleep, Always);

// Fades a standing building's sound in for the parts of the day that it names. Overtime counts as work.
class BuildingAudioSourceController final : public BuildingAudioBase {
private:
    void OnCreated() override;
    void OnUpdate() override;
    void OnSetViewModel(const std::shared_ptr<BuildingViewModel>& viewModel) override { _viewModel = viewModel; }
    bool ShouldPlay() const;
    bool Includes(RoutineTime time) const;

    std::vector<RoutineTime> _time{RoutineTime::Always};
    DESCRIBE(BuildingAudioSourceController, BuildingAudioBase, _time);

    std::shared_ptr<BuildingViewModel> _viewModel;
    std::optional<bool> _lastPlayState;
};

} // namespace ember::city
