#pragma once

#include "city/view/HandTools.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "sound/SoundSettings.h"

namespace ember::inline engine {
class Animator;
}

namespace ember::city {

// How heroes walk, in the city and on the adventure's map.
class CityHeroViewSettings final : public Asset {
public:
    float SmoothTime() const { return _smoothTime; }
    float WalkSpeed() const { return _walkSpeed; }
    // The speed at which the animator's "Speed" is 1.
    float MaxWalkSpeed() const { return _maxWalkSpeed; }
    float RotationSmooth() const { return _rotationSmooth; }
    // A squared distance.
    float WaypointTolerance() const { return _waypointTolerance; }
    // What is left of the speed after each frame of a pause.
    float IdleSpeedFadeout() const { return _idleSpeedFadeout; }
    float CrossFadeTime() const { return _crossFadeTime; }
    const std::vector<sound::EffectSoundSettings>& StepsSettings() const { return _stepsSettings; }

private:
    float _smoothTime = 0.25f;
    float _walkSpeed = 1;
    float _maxWalkSpeed = 4;
    float _rotationSmooth = 10;
    float _waypointTolerance = 0.05f;
    float _idleSpeedFadeout = 0.9f;
    float _crossFadeTime = 0.1f;
    std::vector<sound::EffectSoundSettings> _stepsSettings;
    DESCRIBE(CityHeroViewSettings, Asset, _smoothTime, _walkSpeed, _maxWalkSpeed, _rotationSmooth, _waypointTolerance,
             _idleSpeedFadeout, _crossFadeTime, _stepsSettings);
};

// The root of a hero's model. Asking for the state that was asked for last does nothing, and waits for nothing.
class HeroSkinView final : public Component {
public:
    using Tools = std::vector<AssetRef<Template>>;

    void Play(std::string_view state);
    void PlayCrossFade(std::string_view state, float transition);
    // Both end when the state has played once, or been left.
    Task<> PlayAsync(std::string_view state, const CancellationToken& token);
    Task<> PlayCrossFadeAsync(std::string_view state, const CancellationToken& token, float transition);

    void SetWalkSpeed(float speed);
    // Null empties the hands. The list is a configuration's, and is told from others by its address.
    void SetAnimationTools(const Tools* toolAssets);

private:
    Task<> WaitForEnd(const CancellationToken& token);

    Handle<Animator> _animator;
    std::vector<Handle<SceneObject>> _toolLocators;
    DESCRIBE(HeroSkinView, Component, _animator, _toolLocators);

    std::string _previousState;
    const Tools* _previousTools = nullptr;
    HandTools _tools;
};

} // namespace ember::city
