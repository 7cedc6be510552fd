#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace ember::inline engine {

class Collider;

// A point mass that slides on the ground plane, for fighters and shots. The engine moves it after each fixed step's
// hooks: `v = (v + F/m dt) / (1 + drag dt)`, so a steady force F gives a top speed of F / (mass drag). Its height is
// never changed by forces, only by `MovePosition`. Nothing collides: a body with a `triggerRadius` is told when that
// ball first overlaps an upright capsule or a ball on one of the `touches` layers, once per shape and contact.
class Rigidbody final : public Component {
public:
    Vec3 Position() const { return Owner().Position(); }
    // At once, whatever the body's state; the velocity stays.
    void MovePosition(Vec3 position) { Owner().SetPosition(position); }
    Vec3 Velocity() const { return _velocity; }

    // Until the next move: a continuous force, in mass units per second squared.
    void AddForce(Vec3 force) { _force += force; }
    // A kinematic body ignores forces and keeps still unless it is moved.
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);

    float Mass() const { return _mass; }
    float Drag() const { return _drag; }
    float TriggerRadius() const { return _triggerRadius; }
    LayerMask Touches() const { return _touches; }

    // The shape that the trigger ball has just met. Raised inside the physics step, which copes with what it destroys.
    Event<Collider&> TriggerEntered;

private:
    friend void PhysicsStep(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Move(float seconds);
    void FindContacts(std::vector<Handle<Collider>>& entered);

    float _mass = 10;
    float _drag = 10;
    bool _isKinematic = false;
    float _triggerRadius = 0;
    LayerMask _touches;
    DESCRIBE(Rigidbody, Component, _mass, _drag, _isKinematic, _triggerRadius, _touches);

    Vec3 _velocity{};
    Vec3 _force{};
    std::vector<const Collider*> _contacts;
};

// Moves every enabled body by one fixed step, then tells the triggers. The engine calls it after the fixed-step hooks.
void PhysicsStep(float seconds);

} // namespace ember::inline engine
