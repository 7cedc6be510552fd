#pragma once

#include "city/simulation/CitizenGender.h"
#include "city/view/HandTools.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Animator;
class AnimatorController;
} // namespace ember::inline engine

namespace ember::city {

class CitizenAnimationConfigBase;

using CitizenAnimations = std::vector<const CitizenAnimationConfigBase*>;

// A citizen's body. It mixes the walk with every process animation of the city, so a switch only changes weights.
class CitizenSkin final : public Component {
public:
    // The index of the walk, beside those of the process animations.
    static constexpr int DefaultAnimation = -1;

    CitizenGender Gender() const { return _gender; }
    const std::vector<Handle<SceneObject>>& ToolLocators() const { return _toolLocators; }
    const Handle<SceneObject>& HeadPivot() const { return _headPivot; }
    const Handle<SceneObject>& WidgetPivot() const { return _widgetPivot; }
    const Handle<Animator>& GetAnimator() const { return _animator; }

    void InitializeAnimations(const AnimatorController* motion, CitizenAnimations processAnimations);
    // Changes the tools too. Does nothing for the one on show, and says whether it switched.
    bool SwitchAnimationTo(int index);
    // 1 is a run.
    void SetSpeed(float speed);
    // In world space, on top of this frame's pose.
    void TiltHead(Quat rotation);

private:
    void OnUpdate() override;
    void UpdateBlending();
    const CitizenAnimationConfigBase* CurrentProcessAnimation() const;

    CitizenGender _gender = CitizenGender::Male;
    std::vector<Handle<SceneObject>> _toolLocators;
    Handle<SceneObject> _headPivot;
    Handle<SceneObject> _widgetPivot;
    Handle<Animator> _animator;
    DESCRIBE(CitizenSkin, Component, _gender, _toolLocators, _headPivot, _widgetPivot, _animator);

    CitizenAnimations _processAnimationConfigs;
    int _currentAnimationIndex = DefaultAnimation;
    std::vector<float> _mixerWeightsBefore;
    // The seconds into the cross-fade, while one runs.
    std::optional<float> _mixerBlendTime;
    std::optional<Quat> _untiltedHead;
    HandTools _tools;
};

} // namespace ember::city
