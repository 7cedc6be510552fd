#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class CanvasGroup;
}

namespace ember::ui {

// Flies its object along an arc between two others, scaling and fading it on the way.
class SingleObjectPathAnimator final : public Component {
public:
    void Play();
    float Duration() const { return _duration; }

private:
    void ShowProgress(float progress);

    // The progress by the share of the time gone; then the scale and the opacity by the progress.
    AnimationCurve _ease;
    AnimationCurve _scaleCurve;
    AnimationCurve _alpha;
    Handle<SceneObject> _startPos;
    Handle<SceneObject> _endPos;
    float _duration = 1.2f;
    // How far the arc bulges to the left, as a share of the distance.
    float _pathOffset = 0.2f;
    float _delay = 0.02f;
    Handle<CanvasGroup> _canvasGroup;
    DESCRIBE(SingleObjectPathAnimator, Component, _ease, _scaleCurve, _alpha, _startPos, _endPos, _duration,
             _pathOffset, _delay, _canvasGroup);
};

} // namespace ember::ui
