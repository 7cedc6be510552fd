#pragma once

#include "engine/Math.h"

// Values that follow a moving target like a damped spring. Precise stepping answers a frame sooner, but swings out
// of control if steps stay longer than about a fifth of the period; the other kind is stable at any frame rate.
namespace ember::inline foundation::SecondOrderDynamics {

struct Settings {
    // Oscillations per second.
    float F = 0;
    // Damping: below 1 the value overshoots.
    float Z = 0;
    // Response: above 0 the value is pushed along by the target's own speed, below 0 it first winds up.
    float R = 0;
    DESCRIBE(Settings, void, F, Z, R);
};

// The spring's constants.
class Data {
public:
    struct Constants {
        float k1, k2, k3;
    };

    Data(Settings settings, bool precise);

    Constants GetConstants(float deltaTime) const;
    // Whether a step moves the value with its new velocity rather than its old one.
    bool Precise() const { return _precise; }

private:
    float _w, _z, _d, _k1, _k2, _k3;
    bool _precise;
};

// A space says how a position moves at a velocity for a time, and what velocity leads from one position to another.
template <class T>
struct LinearSpace {
    using Position = T;
    using Velocity = T;

    static T Canonical(T position) { return position; }
    static T Apply(T current, T velocity, float deltaTime) { return current + velocity * deltaTime; }
    static T GetVelocity(T current, T previous, float deltaTime) { return (current - previous) / deltaTime; }
    // What pulls the value, once it has coasted, towards the aim against its velocity, per component.
    static T GetAcceleration(T aim, T coasted, T velocity, float k1, float k2) {
        return (aim - coasted - k1 * velocity) / k2;
    }
};

// Degrees from 0 to 360, turning the short way.
struct AngleSpace {
    using Position = float;
    using Velocity = float;

    static float Canonical(float angle) { return Repeat(angle, 360); }
    static float Apply(float current, float velocity, float deltaTime) {
        return Canonical(current + velocity * deltaTime);
    }
    static float GetVelocity(float current, float previous, float deltaTime) {
        return DeltaAngle(previous, current) / deltaTime;
    }
    static float GetAcceleration(float aim, float coasted, float velocity, float k1, float k2) {
        return GetVelocity(aim, Apply(coasted, velocity, k1), k2);
    }
};

// Velocities are Euler degrees per second. Rotations less than about 3.6 degrees apart count as the same.
struct RotationSpace {
    using Position = Quat;
    using Velocity = Vec3;

    static Quat Canonical(Quat rotation) { return rotation; }
    static Quat Apply(Quat current, Vec3 velocity, float deltaTime);
    static Vec3 GetVelocity(Quat current, Quat previous, float deltaTime);
    static Vec3 GetAcceleration(Quat aim, Quat coasted, Vec3 velocity, float k1, float k2) {
        return GetVelocity(aim, Apply(coasted, velocity, k1), k2);
    }
};

template <class Space>
class Follower {
public:
    using Position = typename Space::Position;
    using Velocity = typename Space::Velocity;

    // Starts at rest on the target.
    Follower(Settings settings, Position targetPosition, bool precise)
        : _data(settings, precise),
          _previousTargetPosition(Space::Canonical(targetPosition)),
          _y(_previousTargetPosition) {}

    // Changes the spring in mid-motion.
    void Setup(Settings settings, bool precise) { _data = {settings, precise}; }
    void Setup(Settings settings, Position targetPosition, bool precise) {
        *this = {settings, targetPosition, precise};
    }

    // Works out the target's velocity from its last position.
    Position Update(Position targetPosition, float deltaTime) {
        const Velocity velocity =
            deltaTime == 0 ? Velocity{} : Space::GetVelocity(targetPosition, _previousTargetPosition, deltaTime);
        return Update(targetPosition, velocity, deltaTime);
    }

    Position Update(Position targetPosition, Velocity targetVelocity, float deltaTime) {
        _previousTargetPosition = Space::Canonical(targetPosition);
        if (deltaTime == 0)
            return _y;
        const auto [k1, k2, k3] = _data.GetConstants(deltaTime);
        const Position aim = Space::Apply(_previousTargetPosition, targetVelocity, k3);
        const Position coasted = Space::Apply(_y, _yd, deltaTime);
        _yd += Space::GetAcceleration(aim, coasted, _yd, k1, k2) * deltaTime;
        return _y = _data.Precise() ? Space::Apply(_y, _yd, deltaTime) : coasted;
    }

private:
    Data _data;
    Position _previousTargetPosition;
    Position _y;
    Velocity _yd{};
};

using S = Follower<LinearSpace<float>>;
using A = Follower<AngleSpace>;
using V2 = Follower<LinearSpace<Vec2>>;
using V3 = Follower<LinearSpace<Vec3>>;
using Q = Follower<RotationSpace>;

} // namespace ember::inline foundation::SecondOrderDynamics
