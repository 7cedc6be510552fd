/*
 * Flies the shots and deals their damage. `Play` stores the damage before the subclass sets its
 * course, and `OnFixedStep` then moves the shot. Damage comes only through the rigidbody's
 * trigger, not from reaching the target point.
 */
#include "battle/Bullets.h"

#include "battle/CharacterBase.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace ember::battle {

void BulletBase::Play(Vec3 target, float damage) {
    _damage = damage;
    PlayInternal(target);
}

void BulletBase::OnEnable() {
    if (_rigidbody)
        _rigidbody->TriggerEntered += Bind<&BulletBase::OnTriggerEnter>(this);
}

void BulletBase::OnDisable() {
    if (_rigidbody)
        _rigidbody->TriggerEntered -= Bind<&BulletBase::OnTriggerEnter>(this);
}

// Climbs to the topmost object, since the collider hit may sit deep in a fighter. Anything without
// a `CharacterBase` there is ignored and the shot flies on; the flag keeps a second contact from
// hurting again.
void BulletBase::OnTriggerEnter(Collider& collider) {
    if (_isDestroyed)
        return;
    SceneObject* root = &collider.Owner();
    while (const Handle<SceneObject> parent = root->Parent())
        root = parent.Get();
    if (const Handle<CharacterBase> character = root->GetComponent<CharacterBase>()) {
        character->Hit(_damage);
        StartDestroy();
    }
}

// Physics parts go at once, while the object itself stays for `_destroyDelay`.
void BulletBase::StartDestroy() {
    if (std::exchange(_isDestroyed, true))
        return;
    if (_rigidbody) {
        _rigidbody->SetEnabled(false);
        _rigidbody->DestroyComponent();
    }
    for (const Handle<Collider>& collider : Owner().GetComponents<Collider>())
        collider->DestroyComponent();
    DestroyLater().Forget();
}

Task<> BulletBase::DestroyLater() {
    co_await Delay(_destroyDelay, DestroyToken());
    FinishDestroy();
}

void BulletBase::FinishDestroy() {
    Owner().Destroy();
}

float BulletArc::TimeSpent() const {
    return static_cast<float>(Time().Now() - _timeStart);
}

// The flight time follows from distance and speed: 20 units at speed 10 take 2 seconds.
void BulletArc::PlayInternal(Vec3 target) {
    _timeStart = Time().Now();
    _startPos = Body() ? Body()->Position() : Owner().Position();
    _targetPos = target;
    _duration = glm::distance(_startPos, _targetPos) / Speed();
}

void BulletArc::OnFixedStep() {
    if (IsDestroyed())
        return;
    // A shot at its own feet, or with no speed, has arrived.
    const float t = _duration > 0 && std::isfinite(_duration) ? TimeSpent() / _duration : 1.f;
    // At `t` = 0.5 this is the midpoint of the straight line, raised by the curve's value at 0.5.
    const Vec3 position = Lerp(_startPos, _targetPos, Clamp01(t)) + Axis::Up * _arcY.Evaluate(t);
    if (Body())
        Body()->MovePosition(position);
    else
        Owner().SetPosition(position);
    if (SquaredLength(position - _targetPos) < 1) {
        // Gone before this step's contacts are looked for.
        if (Body())
            Body()->SetEnabled(false);
        SetEnabled(false);
        Owner().Destroy();
    }
}

// The target gives only a direction: a difference of (3, 0, 4) becomes (0.6, 0, 0.8), and the shot
// flies on past the point until `_duration` ends. A target at the muzzle gives a zero direction
// instead of a division by zero.
void BulletForward::PlayInternal(Vec3 target) {
    const Vec3 difference = target - Owner().Position();
    const float length = glm::length(difference);
    _direction = length <= 1e-5f ? Vec3{} : difference / length;
    Owner().Destroy(_duration);
}

void BulletForward::OnFixedStep() {
    if (IsDestroyed() || !Body())
        return;
    Body()->MovePosition(Body()->Position() + _direction * Speed() * Time().FixedDeltaTime());
}

} // namespace ember::battle
