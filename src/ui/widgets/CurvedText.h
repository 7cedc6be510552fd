#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <span>

namespace ember::inline engine {
class Text;
struct TextQuad;
} // namespace ember::inline engine

namespace ember::ui {

// Moves a label's characters whenever the label has placed them on a straight line. So a bend never accumulates, and
// costs nothing in a frame where neither the label nor the bend has changed.
class TextBend : public Component {
public:
    void SetDirty();

protected:
    // The authored one, or else the one on the same object.
    Text& Label();
    bool HasAuthoredLabel() const { return static_cast<bool>(_text); }

private:
    virtual void Bend(std::span<TextQuad> quads) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override { SetDirty(); }

    Handle<Text> _text;
    DESCRIBE(TextBend, Component, _text);
};

// Lays a label along a circle that passes through the pivot. A positive radius bends it into a smile, a negative one
// into an arch. Left at 0 on a label of its own object, the radius starts as an arch of a quarter circle.
class TextCircleCurve : public TextBend {
public:
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Turns the whole arrangement about the pivot.
    float Angle() const { return _angle; }
    void SetAngle(float degrees);
    Vec2 Center() const;
    // Changes the angle and the radius, which keeps its sign.
    void SetCenter(Vec2 center);

private:
    void OnCreated() override;
    void Bend(std::span<TextQuad> quads) override;

    float TurnAt(float x) const;
    Vec2 RotatePoint(Vec2 point) const;

    Vec2 _pivot;
    float _radius = 0;
    float _angle = 0;
    bool _allowDeformation = false; // stretches each character onto the arc, instead of turning it whole
    DESCRIBE(TextCircleCurve, TextBend, _pivot, _radius, _angle, _allowDeformation);
};

// Lifts and tilts each character of a label to a curve, which runs from 0 at the left edge to 1 at the right.
class TextCurve : public TextBend {
public:
    void SetCurve(AnimationCurve curve);
    // The height, in the label's units, of a curve value of 1.
    void SetScale(float scale);

private:
    // The label is laid out and bent anew in every frame, so that a curve that is animated is followed.
    void OnUpdate() override { SetDirty(); }
    void Bend(std::span<TextQuad> quads) override;

    AnimationCurve _curve{{{0, 0}, {0.5f, 0.5f}, {1, 0}}};
    float _scale = 10;
    DESCRIBE(TextCurve, TextBend, _curve, _scale);
};

} // namespace ember::ui
