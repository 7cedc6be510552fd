#pragma once

#include "engine/animation/AnimationPlayers.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetRef.h"

namespace ember::inline engine {
class Template;
}

namespace ember::city {

// What a citizen plays, and holds, at an object or on the way to it.
class CitizenAnimationConfigBase : public Asset {
public:
    // Whether it fades in.
    bool UseBlending() const { return _useBlending; }
    // Whether its clip keeps pace with the citizen.
    bool UpdateSpeed() const { return _updateSpeed; }
    const std::vector<AssetRef<Template>>& ToolsAssetReferences() const { return _toolsAssetReferences; }

    // Makes one citizen's input play it.
    virtual void CreatePlayable(ClipMixer::Input& input) const = 0;

private:
    bool _useBlending = true;
    bool _updateSpeed = false;
    std::vector<AssetRef<Template>> _toolsAssetReferences;
    DESCRIBE(CitizenAnimationConfigBase, Asset, _useBlending, _updateSpeed, _toolsAssetReferences);
};

// Each citizen starts it at another moment and speed, so that a crew does not swing in step.
class CitizenAnimationConfigClip final : public CitizenAnimationConfigBase {
public:
    void CreatePlayable(ClipMixer::Input& input) const override;

private:
    const AnimationClip* _animationClip = nullptr;
    float _startTimeRandomization = 2;
    float _randomSpeedMin = 0.9f;
    float _randomSpeedMax = 1.1f;
    DESCRIBE(CitizenAnimationConfigClip, CitizenAnimationConfigBase, _animationClip, _startTimeRandomization,
             _randomSpeedMin, _randomSpeedMax);
};

class CitizenAnimationConfigAnimator final : public CitizenAnimationConfigBase {
public:
    void CreatePlayable(ClipMixer::Input& input) const override { input.SetController(_animatorController); }

private:
    const AnimatorController* _animatorController = nullptr;
    DESCRIBE(CitizenAnimationConfigAnimator, CitizenAnimationConfigBase, _animatorController);
};

} // namespace ember::city
