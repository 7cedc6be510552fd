/*
 * Runs two tweens with the same duration, ease and delay, one for the place and one for
 * `ShowProgress`, so that size and opacity keep step with the flight.
 */
#include "ui/effects/SingleObjectPathAnimator.h"

#include "engine/canvas/Canvas.h"
#include "engine/tween/Tweens.h"

namespace ember::ui {

void SingleObjectPathAnimator::Play() {
    const Vec3 start = _startPos->Position();
    const Vec3 end = _endPos->Position();
    const Vec3 way = end - start;
    // From (0, 0) to (10, 0) with an offset of 0.2, the middle is (5, 2).
    const Vec3 middle = start + way / 2.f + Vec3(-way.y, way.x, 0) * _pathOffset;

    Owner().SetPosition(start);
    TweenPath(&Owner(), {middle, end}, _duration).SetEase(_ease).SetDelay(_delay);
    TweenValue(this, 0.f, 1, _duration, Bind<&SingleObjectPathAnimator::ShowProgress>(this))
        .SetEase(_ease)
        .SetDelay(_delay);
}

void SingleObjectPathAnimator::ShowProgress(float progress) {
    Owner().SetLocalScale(Vec3(_scaleCurve.Evaluate(progress)));
    _canvasGroup->SetAlpha(_alpha.Evaluate(progress));
}

} // namespace ember::ui
