/*
 * Turns linear progress into eased progress. Only the ease-in shapes are written out; Out and
 * InOut derive the others by mirroring the shape passed in, and Eased picks the pair.
 */
#include "engine/tween/Ease.h"

#include "engine/Math.h"

namespace ember::inline engine {
namespace {

using Shape = float (*)(float);

float Sine(float t) {
    return 1 - std::cos(t * Pi / 2);
}

float Quad(float t) {
    return t * t;
}

float Cubic(float t) {
    return t * t * t;
}

float Back(float t) {
    constexpr float Overshoot = 1.70158f; // A tenth of the way.
    return t * t * ((Overshoot + 1) * t - Overshoot);
}

float Out(Shape in, float t) {
    return 1 - in(1 - t);
}

float InOut(Shape in, float t) {
    // Two half-size copies of the shape: Quad at 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in(2 - t * 2) / 2;
}

} // namespace

float Eased(Ease ease, float t) {
    // NaN fails both comparisons, so it leaves here too.
    if (!(t > 0 && t < 1))
        return Clamp01(t);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return Sine(t);
    case Ease::OutSine: return Out(Sine, t);
    case Ease::InOutSine: return InOut(Sine, t);
    case Ease::InQuad: return Quad(t);
    case Ease::InOutQuad: return InOut(Quad, t);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return Out(Cubic, t);
    case Ease::InOutCubic: return InOut(Cubic, t);
    case Ease::InBack: return Back(t);
    case Ease::OutBack: return Out(Back, t);
    case Ease::InOutBack: return InOut(Back, t);
    case Ease::Step: return 0;
    // These share the return below the switch.
    case Ease::Unset:
    case Ease::OutQuad: break;
    }
    return Out(Quad, t);
}

} // namespace ember::inline engine
