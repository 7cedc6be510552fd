/*
 * Hands a mixer input its clip, with a start time and a speed drawn afresh on each call.
 */
#include "city/view/CitizenAnimationConfig.h"

#include "foundation/Random.h"

namespace ember::city {

void CitizenAnimationConfigClip::CreatePlayable(ClipMixer::Input& input) const {
    input.clip = _animationClip;
    input.time = Random::Range(0.f, _startTimeRandomization);
    input.speed = Random::Range(_randomSpeedMin, _randomSpeedMax);
}

} // namespace ember::city
