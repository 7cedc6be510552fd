#pragma once

#include "engine/canvas/Anchors.h"
#include "engine/canvas/LayoutSize.h"
#include "engine/scene/Component.h"

#include <array>
#include <initializer_list>
#include <optional>

namespace ember::inline engine {

class Canvas;
struct CanvasState;
class ScreenToPlaneMap;

// An object's rectangle on a canvas, y up. It is placed against anchors in the parent's rectangle, and drives the x and
// y of the object's local position; moving the object directly moves the anchored position with it.
// Every setter takes effect at once, on the children too. Only layout groups and fitters wait for the layout phase.
class RectTransform : public Component {
public:
    // An object that has none gets one that fills its parent.
    static RectTransform& Of(SceneObject& object);

    const Anchors& GetAnchors() const { return _anchor; }
    void SetAnchors(const Anchors& anchors);
    // The point of the rectangle that lies at the object's position. Unless given, it is the middle of the anchors.
    Vec2 Pivot() const { return _pivot.value_or(_anchor.Middle()); }
    void SetPivot(Vec2 pivot);
    // From the anchors to the pivot.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // The size, less the distance between the anchors.
    Vec2 SizeDelta();
    void SetSizeDelta(Vec2 sizeDelta);
    // Keeps the anchors.
    void SetSize(LayoutAxis axis, float size);
    // Shrinks the parent's rectangle before the anchors are applied to it.
    void SetMargin(const Edges& margin);
    // Covers the parent exactly.
    void FillParent();

    // In the object's own space: the pivot is at the origin.
    const Rect& GetRect();
    Vec2 Size() { return GetRect().Size(); }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners();

    // The outermost canvas at or above the object.
    Canvas* RootCanvas() const;
    // The bounds in pixels; empty outside a canvas.
    Rect ScreenRect();
    // Where a pixel lies in the object's own space. None outside a canvas, or when the rectangle is seen edge on.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint);
    // The same found once, for many pixels of one frame.
    std::optional<ScreenToPlaneMap> ScreenToLocalMap();

    // Says that what the object asks of a layout has changed.
    void SetLayoutDirty();
    // Settles every pending layout that this rectangle takes part in, without waiting for the layout phase.
    void ResolveLayout();
    // What the object's components ask for.
    LayoutSize MeasureContent(LayoutAxis axis);
    // What a layout group should give it: the authored size if there is one, else that of its content.
    LayoutSize Measure(LayoutAxis axis);
    bool HasFixedSize(LayoutAxis axis) const { return _size[axis] > 0; }
    // `size`, kept between zero and the authored maximum.
    float Limit(LayoutAxis axis, float size) const;
    // For fitters and canvases: overrides the size without forgetting the authored one. None gives it back.
    void DriveSize(LayoutAxis axis, std::optional<float> size);
    // For layout groups: `start` is measured from the parent's left or top side.
    void Place(LayoutAxis axis, float start, float size);

private:
    void OnCreated() override { Refresh(); }
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnFieldsChanged() override;

    RectTransform* ParentRect() const;
    bool HasLayoutGroup() const;
    Rect AnchorArea();
    Vec2 AnchorPoint(const Rect& area) const;
    Vec2 MovedByOthers() const;
    void Refresh();
    void OnResized(const Rect& previous);
    Mat4 LocalToClip(Canvas& root) const;

    void InvalidateMeasure(std::initializer_list<LayoutAxis> axes);
    void RequestArrange(std::initializer_list<LayoutAxis> axes);
    void ArrangePending(LayoutAxis axis);

    Anchors _anchor;
    std::optional<Vec2> _pivot;
    Vec2 _position{0};
    Vec2 _size{0};
    Edges _margin;
    Vec2 _maxSize{0}; // zero: no limit
    DESCRIBE(RectTransform, Component, _anchor, _pivot, _position, _size, _margin, _maxSize);

    struct AxisLayout {
        std::optional<float> drivenSize;
        std::optional<LayoutSize> content;
        bool pending = true;
        bool pendingBelow = true;
    };
    std::array<AxisLayout, 2> _layout;
    // The parent's rectangle as last found, good while its owner is still the parent: layouts and marks ask for it at
    // every step of their climbs.
    mutable Handle<RectTransform> _parentRect;
    Rect _rect;
    std::optional<Vec2> _writtenPosition; // none until first placed
};

// Where the lines of sight through pixels meet the plane z = 0 of some space, as the screen stands when it is made.
class ScreenToPlaneMap {
public:
    // None when the plane is seen edge on.
    static std::optional<ScreenToPlaneMap> Of(const Mat4& localToClip);

    // None where the line of sight does not meet the plane.
    std::optional<Vec2> operator()(Vec2 screenPoint) const;
    // The rectangle between where two opposite corners fall; none unless both do.
    std::optional<Rect> operator()(const Rect& screenRect) const;

private:
    explicit ScreenToPlaneMap(const glm::mat3& fromScreen) : _fromScreen(fromScreen) {}

    glm::mat3 _fromScreen;
};

// Where the line of sight through a pixel meets the plane z = 0 of some space; none if it does not.
std::optional<Vec2> ScreenToPlane(const Mat4& localToClip, Vec2 screenPoint);

// The base of whatever lives in a rectangle on a canvas; it brings a RectTransform along.
// A subclass that overrides one of its hooks calls it too.
class CanvasComponent : public Component {
public:
    RectTransform& GetRectTransform();
    const Rect& GetRect() { return GetRectTransform().GetRect(); }

    // Changes how this object and everything below it is drawn and hit. Called while enabled, whenever the canvas is
    // walked.
    virtual void Affect(CanvasState&) {}

protected:
    void SetLayoutDirty() { GetRectTransform().SetLayoutDirty(); }

    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override;
    void OnFieldsChanged() override { SetLayoutDirty(); }

private:
    DESCRIBE(CanvasComponent, Component);

    Handle<RectTransform> _rectTransform;
};

} // namespace ember::inline engine
