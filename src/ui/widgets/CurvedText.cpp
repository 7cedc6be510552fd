/*
 * Bends laid-out text by moving the corners of its character quads. An enabled bend listens to the
 * label's QuadsPlaced. Setters only store a value and mark the quads dirty, so a change shows once
 * the label places its quads again and Bend runs on them. The circle turns a character's x into an
 * angle about a centre, while the curve lifts and tilts it by the curve's value and slope.
 */
#include "ui/widgets/CurvedText.h"

#include "engine/text/Text.h"

#include <cmath>

namespace ember::ui {
namespace {

constexpr float SlopeStep = 1e-4f;

Vec2 Turned(Vec2 vector, float radians) {
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {vector.x * cos - vector.y * sin, vector.x * sin + vector.y * cos};
}

Vec2 MiddleOf(const TextQuad& quad) {
    // Corners 0 and 2 are opposite ones, so their average is the middle.
    return (quad.corners[0] + quad.corners[2]) / 2.f;
}

// Moves a character whole, so that its point `from` comes to lie at `to`.
void Carry(TextQuad& quad, Vec2 from, Vec2 to, float radians) {
    for (Vec2& corner : quad.corners)
        corner = to + Turned(corner - from, radians);
}

} // namespace

void TextBend::SetDirty() {
    Label().SetQuadsDirty();
}

Text& TextBend::Label() {
    return _text ? *_text : *GetComponent<Text>();
}

void TextBend::OnEnable() {
    Label().QuadsPlaced += Bind<&TextBend::Bend>(this);
    SetDirty();
}

void TextBend::OnDisable() {
    // Label() dereferences whatever it finds, so the handle is tested here in case the label has
    // gone first.
    if (const Handle<Text> label = _text ? _text : GetComponent<Text>()) {
        label->QuadsPlaced -= Bind<&TextBend::Bend>(this);
        // Has the quads placed once more without this bend, which leaves the text straight.
        label->SetQuadsDirty();
    }
}

// A point nearer than a float's rounding is the same point.
void TextCircleCurve::SetPivot(Vec2 pivot) {
    const Vec2 moved = pivot - _pivot;
    // The squared length is compared, so the limit stands for a distance of 1e-5.
    if (glm::dot(moved, moved) < 1e-10f)
        return;
    _pivot = pivot;
    SetDirty();
}

void TextCircleCurve::SetRadius(float radius) {
    if (std::exchange(_radius, radius) != radius)
        SetDirty();
}

void TextCircleCurve::SetAngle(float degrees) {
    if (std::exchange(_angle, degrees) != degrees)
        SetDirty();
}

Vec2 TextCircleCurve::Center() const {
    return _pivot + Turned({0, _radius}, _angle * DegreesToRadians);
}

// Inverts Center(): a smile's centre lies 90 degrees ahead of the angle and an arch's 90 behind.
// An arch with its centre at (-100, 0) from the pivot gives 180 + 90 = 270, which is wrapped to
// -90.
void TextCircleCurve::SetCenter(Vec2 center) {
    const Vec2 offset = center - _pivot;
    const bool arches = _radius < 0;
    const float angle = std::atan2(offset.y, offset.x) * RadiansToDegrees + (arches ? 90 : -90);
    SetAngle(angle > 180 ? angle - 360 : angle);
    SetRadius(arches ? -glm::length(offset) : glm::length(offset));
}

void TextCircleCurve::OnCreated() {
    if (HasAuthoredLabel() || _radius != 0 || Label().Quads().empty())
        return;
    float left = Unlimited;
    float right = -Unlimited;
    for (const TextQuad& quad : Label().Quads()) {
        left = std::min(left, quad.corners[0].x);
        right = std::max(right, quad.corners[2].x);
    }
    // A quarter circle's arc is radius * Pi / 2, and the minus sign makes it an arch. A label 314
    // wide gets a radius of about -200.
    _radius = (left - right) * 2 / Pi;
}

void TextCircleCurve::Bend(std::span<TextQuad> quads) {
    for (TextQuad& quad : quads) {
        if (_allowDeformation) {
            for (Vec2& corner : quad.corners)
                corner = RotatePoint(corner);
        } else {
            const Vec2 middle = MiddleOf(quad);
            Carry(quad, middle, RotatePoint(middle), TurnAt(middle.x));
        }
    }
}

// The distance from the pivot becomes a length of arc.
float TextCircleCurve::TurnAt(float x) const {
    // At a radius of 200, a point 100 to the right of the pivot turns by 0.5 radians. A radius of
    // 0 would divide by zero, so only the angle counts then.
    return _angle * DegreesToRadians + (_radius == 0 ? 0 : (x - _pivot.x) / _radius);
}

Vec2 TextCircleCurve::RotatePoint(Vec2 point) const {
    // The point's y is its height off the circle: at a radius of 200 and a y of 10 it ends up 190
    // from the centre, and at -200 it is 210.
    return Center() + Turned({0, point.y - _radius}, TurnAt(point.x));
}

void TextCurve::SetCurve(AnimationCurve curve) {
    _curve = std::move(curve);
    SetDirty();
}

void TextCurve::SetScale(float scale) {
    if (std::exchange(_scale, scale) != scale)
        SetDirty();
}

void TextCurve::Bend(std::span<TextQuad> quads) {
    const Rect rect = Label().GetRect();
    // The width divides the character's place below.
    if (rect.width <= 0)
        return;
    for (TextQuad& quad : quads) {
        // The character is carried by the point of its baseline under its middle, so the baseline
        // is what follows the curve.
        const Vec2 foot(MiddleOf(quad).x, quad.baseline);
        const float time = (foot.x - rect.x) / rect.width;
        const float height = _curve.Evaluate(time) * _scale;
        const float rise = _curve.Evaluate(time + SlopeStep) * _scale - height;
        // The step is scaled by the width, so that both sides of the slope are in the label's
        // units. A rise of 0.002 on a label 200 wide is 0.002 over 0.02, a tilt of about 5.7
        // degrees.
        Carry(quad, foot, foot + Vec2(0, height), std::atan2(rise, SlopeStep * rect.width));
    }
}

} // namespace ember::ui
