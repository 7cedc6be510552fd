#pragma once

#include "engine/tween/Tween.h"

#include <functional>

// The usual tweens. Those that name only an end value read their start when they begin, after any delay.
namespace ember::inline engine {

class SceneObject;

// Of a float, a vector or a colour.
template <class Value>
Tween TweenValue(const Handle<Object>& target, Value from, std::type_identity_t<Value> to, float duration,
                 std::type_identity_t<Delegate<void(Value)>> set) {
    return {target, duration, {}, [=](float t) { set(t == 1 ? to : LerpUnclamped(from, to, t)); }};
}

// Of anything with a getter and a setter: `TweenProperty<&Light::Range, &Light::SetRange>(_light, 4.f, 0.3f)`.
template <auto Get, auto Set, class Target, class Value>
Tween TweenProperty(const Handle<Target>& target, Value to, float duration) {
    const auto from = std::make_shared<Value>();
    return {&*target, duration, [=] { *from = std::invoke(Get, *target); },
            [=](float t) { std::invoke(Set, *target, t == 1 ? to : LerpUnclamped(*from, to, t)); }};
}

Tween TweenPosition(const Handle<SceneObject>& object, Vec3 to, float duration);
Tween TweenLocalPosition(const Handle<SceneObject>& object, Vec3 to, float duration);
Tween TweenScale(const Handle<SceneObject>& object, Vec3 to, float duration);

// From where it stands through the world `points`, at an even speed along a smooth curve.
Tween TweenPath(const Handle<SceneObject>& object, std::vector<Vec3> points, float duration);

// Fades out and ends where it began. `vibrato` is in swings a second.
Tween TweenPunchScale(const Handle<SceneObject>& object, Vec3 punch, float duration, int vibrato = 10);
// Swings the local position to and fro along `strength`, fading, and ends where it began.
Tween TweenShakeLocalPosition(const Handle<SceneObject>& object, Vec3 strength, float duration, int vibrato = 10);

} // namespace ember::inline engine
