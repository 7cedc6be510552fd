/*
 * Builds ready-made tweens for scene objects from pairs of getter and setter. Plain changes go
 * through TweenProperty, punches and shakes through Disturb, and paths through a curve built when
 * the tween begins. In the last two, `begin` stores what it reads in shared memory, from which
 * `apply` computes each new value.
 */
#include "engine/tween/Tweens.h"

#include "engine/animation/WaypointPath.h"
#include "engine/scene/SceneObject.h"

namespace ember::inline engine {
namespace {

// Adds `offset(t)`, fading to nothing, to the value that the property had at the beginning.
template <auto Get, auto Set, class Offset>
Tween Disturb(const Handle<SceneObject>& object, float duration, Offset offset) {
    // Both closures copy their captures, so the value read at the beginning reaches the second one
    // only through a shared pointer.
    const auto rest = std::make_shared<Vec3>();
    return Tween(
               &*object, duration, [=] { *rest = std::invoke(Get, *object); },
               [=](float t) { std::invoke(Set, *object, *rest + offset(t) * (1 - t)); })
        .SetEase(Ease::Linear);
}

// The whole sine angle, at Pi for each swing to one side: 0.5 seconds at 10 gives 5 Pi, five
// swings. Even a very short tween gets one.
float SwingAngle(float duration, int vibrato) {
    return Pi * std::max(1.f, duration * static_cast<float>(vibrato));
}

} // namespace

Tween TweenPosition(const Handle<SceneObject>& object, Vec3 to, float duration) {
    return TweenProperty<&SceneObject::Position, &SceneObject::SetPosition>(object, to, duration);
}

Tween TweenLocalPosition(const Handle<SceneObject>& object, Vec3 to, float duration) {
    return TweenProperty<&SceneObject::LocalPosition, &SceneObject::SetLocalPosition>(object, to, duration);
}

Tween TweenScale(const Handle<SceneObject>& object, Vec3 to, float duration) {
    return TweenProperty<&SceneObject::LocalScale, &SceneObject::SetLocalScale>(object, to, duration);
}

Tween TweenPath(const Handle<SceneObject>& object, std::vector<Vec3> points, float duration) {
    const auto path = std::make_shared<SmoothPath>();
    const auto begin = [=]() mutable {
        // The path has to start where the object stands now, so that point is added unless the
        // list already begins with it. An empty list leaves a path of this one point.
        if (points.empty() || points.front() != object->Position())
            points.insert(points.begin(), object->Position());
        *path = SmoothPath(points);
    };
    // Progress is turned into distance along the curve, so unevenly spaced points do not change
    // the speed.
    return {&*object, duration, begin,
            [=](float t) { object->SetPosition(path->PointAt(path->IndexAtDistance(t * path->Length()))); }};
}

Tween TweenPunchScale(const Handle<SceneObject>& object, Vec3 punch, float duration, int vibrato) {
    return Disturb<&SceneObject::LocalScale, &SceneObject::SetLocalScale>(
        object, duration,
        [punch, angle = SwingAngle(duration, vibrato)](float t) { return punch * std::sin(t * angle); });
}

Tween TweenShakeLocalPosition(const Handle<SceneObject>& object, Vec3 strength, float duration, int vibrato) {
    return Disturb<&SceneObject::LocalPosition, &SceneObject::SetLocalPosition>(
        object, duration,
        [strength, angle = SwingAngle(duration, vibrato)](float t) { return strength * std::sin(t * angle); });
}

} // namespace ember::inline engine
