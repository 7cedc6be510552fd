#include "foundation/SecondOrderDynamics.h"

#include <algorithm>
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

    const double decayRate = _z * _w * deltaTime, swing = _d * deltaTime;
    const double decay = std::exp(-decayRate);
    // decay x 2 cosh(swing), written so that a long step cannot make it 0 x infinity.
    const double alpha =
        _z <= 1 ? 2 * decay * std::cos(swing) : std::exp(swing - decayRate) + std::exp(-swing - decayRate);
    const double beta = decay * decay;
    const double scale = deltaTime / (1 + beta - alpha);
    return {static_cast<float>((1 - beta) * scale), static_cast<float>(deltaTime * scale), _k3};
}

Quat RotationSpace::Apply(Quat current, Vec3 velocity, float deltaTime) {
    return glm::normalize(FromEuler(velocity * deltaTime) * current);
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
