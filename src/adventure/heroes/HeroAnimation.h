#pragma once

#include "base/Task.h"
#include "engine/scene/Component.h"
#include "sound/SoundSettings.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ember::inline foundation {
class AnimationOnEventAdapter;
}

namespace ember::city {
class CameraController;
class CityHeroViewSettings;
class HeroAnimationConfig;
class HeroSkinView;
} // namespace ember::city

namespace ember::adventure {

enum class HeroAnimationType : int32_t { TeleportShow = 0, TeleportHide = 1, Idle = 2, Move = 3, Take = 4 };

// The animator's states of a hero on the adventure map. The animator keys its states by name, so that is what
// stands for each. Standing and walking are one state, "walk", told apart by the walk speed alone.
struct HeroAnimationHashes {
    static std::string_view GetHash(HeroAnimationType type);
    // A configuration without a state of its own plays "take".
    static std::string_view GetHash(const city::HeroAnimationConfig* config);
};

// How the adventure moves a hero's figure: the few animations of the map, the walk speed, and a footstep on each
// "steps" event of the walk while the hero is in sight of the camera. A hidden hero plays no footsteps.
class HeroAnimation final : public Component {
public:
    // Both empty the hands and return at once; one blends into the state, the other starts it.
    void CrossFade(HeroAnimationType type);
    void Play(HeroAnimationType type);
    // These end when the state has played once; asking for the state that played last ends at once.
    Task<> CrossFadeAsync(HeroAnimationType type, CancellationToken token);
    // With the configuration's tools in hand.
    Task<> CrossFadeAsync(const city::HeroAnimationConfig* config, CancellationToken token);
    Task<> PlayAsync(HeroAnimationType type, CancellationToken token);
    void SetWalkSpeed(float speed);

    const city::CityHeroViewSettings& Settings() const;
    // The camera that decides whether footsteps are heard; none hears them all.
    void SetCamera(const city::CameraController* camera) { _camera = camera; }
    // What the next footstep plays, among the settings' sounds.
    int LastStepSound() const { return _lastStepSound; }

    void OnAnimationEvent(const std::string& name);

private:
    void OnEnable() override;
    void OnDisable() override;
    void PlayNextStepSound();

    Handle<city::HeroSkinView> _heroSkinView;
    const city::CityHeroViewSettings* _settings = nullptr;
    Handle<AnimationOnEventAdapter> _onEventAdapter;
    DESCRIBE(HeroAnimation, Component, _heroSkinView, _settings, _onEventAdapter);

    int _lastStepSound = 0;
    std::vector<std::optional<sound::SoundSettingsRuntime>> _stepSounds; // the settings' steps, as they are played
    const city::CameraController* _camera = nullptr;
};

} // namespace ember::adventure
