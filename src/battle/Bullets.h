#pragma once

#include "base/Task.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Collider;
class Rigidbody;
} // namespace ember::inline engine

namespace ember::battle {

// A shot in flight. It hurts the first fighter that its trigger meets, of whichever side: only the layers that its
// body touches keep it off its shooter and his friends. It flies on after its shooter died and after the fight ended.
class BulletBase : public Component {
public:
    float Speed() const { return _speed; }
    bool IsDestroyed() const { return _isDestroyed; }

    void Play(Vec3 target, float damage);
    // Stops it and takes its body away, and removes it `_destroyDelay` later, so that what trails it can fade.
    void StartDestroy();
    void FinishDestroy();

protected:
    virtual void PlayInternal(Vec3 target) = 0;
    const Handle<Rigidbody>& Body() const { return _rigidbody; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& collider);
    Task<> DestroyLater();

    Handle<Rigidbody> _rigidbody;
    float _speed = 10;
    float _destroyDelay = 1;
    DESCRIBE(BulletBase, Component, _rigidbody, _speed, _destroyDelay);

    bool _isDestroyed = false;
    float _damage = 0;
};

// Lobbed along a straight line, raised by a curve over the flight's share. It vanishes within a unit of its aim,
// so a shot that has touched nobody by then does no harm: its trigger and the target's capsule must reach further
// than that unit plus one step's flight.
class BulletArc final : public BulletBase {
public:
    float TimeSpent() const;

private:
    void PlayInternal(Vec3 target) override;
    void OnFixedStep() override;

    AnimationCurve _arcY;
    DESCRIBE(BulletArc, BulletBase, _arcY);

    Vec3 _startPos{};
    Vec3 _targetPos{};
    double _timeStart = 0;
    float _duration = 0;
};

// Straight on past its aim, until it meets somebody or its lifetime ends.
class BulletForward final : public BulletBase {
private:
    void PlayInternal(Vec3 target) override;
    void OnFixedStep() override;

    float _duration = 5;
    DESCRIBE(BulletForward, BulletBase, _duration);

    Vec3 _direction{};
};

} // namespace ember::battle
