#include "foundation/SecondOrderDynamics.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/quaternion_geometric.hpp>

namespace ember::inline foundation::SecondOrderDynamics {

Data::Data(Settings settings, bool precise) : _z(settings.Z), _precise(precise) {
    const float frequency = std::max(settings.F, 1e-3f);
    _w = 2 * Pi * frequency;
    _d = _w * std::sqrt(std::abs(_z * _z - 1));
    _k1 = _z / (Pi * frequency);
    _k2 = 1 / (_w * _w);
    _k3 = _z * settings.R / _w;
}

Data::Constants Data::GetConstants(float deltaTime) const {
    // A spring that is slow for the step needs only a clamp to stay stable; a fast one has its poles matched.
    if (_w * deltaTime < _z)
        return {_k1, std::max({_k2, deltaTime * deltaTime / 2 + deltaTime * _k1 / 2, deltaTime * _k1}), _k3};

    const float decay = std::exp(-_z * _w * deltaTime), swing = _d * deltaTime;
    float alpha = 0;
    if (_z <= 1) {
        alpha = 2 * decay * std::cos(swing);
    } else if (const double cosh = std::cosh(static_cast<double>(swing)); std::isfinite(cosh)) {
        // The hyperbolic cosine passes the float range long before the decay reaches 0, so their product is formed
        // in double.
        alpha = static_cast<float>(2 * static_cast<double>(decay) * cosh);
    } else {
        // A very long step: the cosine overflows even a double where the decay has already reached 0, and their
        // product would be 0 x infinity. The decay outruns the swing, so the same product written as a sum stays
        // finite.
        alpha = std::exp(swing - _z * _w * deltaTime) + std::exp(-swing - _z * _w * deltaTime);
    }
    const float beta = decay * decay;
    const float scale = deltaTime / (1 + beta - alpha);
    return {(1 - beta) * scale, deltaTime * scale, _k3};
}

Quat RotationSpace::Apply(Quat current, Vec3 velocity, float deltaTime) {
    const Quat turned = FromEuler(velocity * deltaTime) * current;
    const float length = glm::length(turned);
    return length < FloatEpsilon ? Quat(1, 0, 0, 0) : turned / length;
}

Vec3 RotationSpace::GetVelocity(Quat current, Quat previous, float deltaTime) {
    constexpr float MaxDegreesPerSecond = 5760;
    const Quat turn = current * Inverse(previous);
    if (std::abs(turn.w) > 1 - 0x1p-11f)
        return {};
    const float halfAngle = std::acos(std::abs(turn.w));
    const float gain = (turn.w >= 0 ? 2 : -2) * halfAngle / (std::sin(halfAngle) * deltaTime) * RadiansToDegrees;
    return ClampLength(Vec3(turn.x, turn.y, turn.z) * gain, MaxDegreesPerSecond);
}

} // namespace ember::inline foundation::SecondOrderDynamics
