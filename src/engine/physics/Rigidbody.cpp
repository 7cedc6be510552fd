/*
 * Moves the enabled bodies, then compares each trigger ball's overlaps with those of the step
 * before to find new contacts. All bodies move before any trigger is raised, so listeners see
 * final positions for the step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

struct Bodies {
    std::vector<Rigidbody*> enabled;
};

} // namespace

// Velocity and pending force are dropped on every call, even if the state stays the same.
void Rigidbody::SetKinematic(bool kinematic) {
    _isKinematic = kinematic;
    _velocity = {};
    _force = {};
}

void Rigidbody::OnEnable() {
    Engine::Service<Bodies>().enabled.push_back(this);
}

void Rigidbody::OnDisable() {
    std::erase(Engine::Service<Bodies>().enabled, this);
    // A shape still touched when the body is enabled again counts as newly met.
    _contacts.clear();
}

void Rigidbody::Move(float seconds) {
    if (_isKinematic || !(_mass > 0))
        return;
    const Vec3 flat(1, 0, 1);
    // Dividing by the drag term slows a body without ever reversing it. From rest, mass 10, drag
    // 10, force 500 and 0.02 s give 1 / 1.2, about 0.83, on the way to a top speed of 5.
    _velocity = (_velocity + _force * flat / _mass * seconds) / (1 + std::max(_drag, 0.f) * seconds);
    _force = {};
    if (_velocity != Vec3{})
        Owner().SetPosition(Owner().Position() + _velocity * seconds);
}

void Rigidbody::FindContacts(std::vector<Handle<Collider>>& entered) {
    const Vec3 center = Position();
    std::vector<const Collider*> touching;
    for (Collider* collider : Engine::Service<Physics::Colliders>().enabled) {
        if (!_touches.Contains(collider->Owner().GetLayer()) || &collider->Owner() == &Owner() ||
            !collider->Overlaps(center, _triggerRadius))
            continue;
        touching.push_back(collider);
        if (std::ranges::find(_contacts, collider) == _contacts.end())
            entered.emplace_back(collider);
    }
    // Replaced whole, so a shape that was left is reported again on its return. The old pointers
    // are only compared, not followed.
    _contacts = std::move(touching);
}

void PhysicsStep(float seconds) {
    // A trigger's listener may destroy bodies and shapes, so each step walks copies that it checks.
    const std::vector<Rigidbody*>& enabled = Engine::Service<Bodies>().enabled;
    if (enabled.empty())
        return;
    std::vector<Handle<Rigidbody>> bodies(enabled.begin(), enabled.end());
    for (const Handle<Rigidbody>& body : bodies)
        body->Move(seconds);

    std::vector<Handle<Collider>> entered;
    for (const Handle<Rigidbody>& body : bodies) {
        // A listener of an earlier body may have destroyed or disabled this one.
        if (!body || !body->IsActiveAndEnabled() || !(body->_triggerRadius > 0))
            continue;
        entered.clear();
        body->FindContacts(entered);
        for (const Handle<Collider>& collider : entered) {
            // Checked before each shape, since the previous call may have ended the body.
            if (!body || !body->IsActiveAndEnabled())
                break;
            if (collider && collider->IsActiveAndEnabled())
                body->TriggerEntered(*collider);
        }
    }
}

} // namespace ember::inline engine
