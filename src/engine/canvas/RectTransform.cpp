/*
 * Computes an object's rectangle from its parent's, its anchors, pivot, margin and size, and
 * writes the matching local position. Refresh does so at once and hands changes down to the
 * children, while layout is only marked and waits for ResolveLayout. On each axis, pending marks a
 * rectangle that must be arranged itself, and pendingBelow one that has work in it or beneath it.
 * Marks climb through InvalidateMeasure and RequestArrange, and ArrangePending follows them down.
 * The last written position is remembered, so that movement by other code can be recognised and
 * kept.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasMesh.h"
#include "engine/canvas/Layout.h"
#include "engine/platform/Screen.h"

#include <glm/matrix.hpp>

namespace ember::inline engine {
namespace {

template <class T>
T* EnabledComponent(const SceneObject& object) {
    T* component = object.GetComponent<T>().Get();
    return component && component->IsEnabled() ? component : nullptr;
}

// From a point (x, y, 1) of an object's plane to homogeneous pixels.
glm::mat3 PlaneToScreen(const Mat4& localToClip) {
    const Vec2 half = GetScreen().Size() * 0.5f;
    const auto column = [&](int index) {
        const Vec4 clip = localToClip[index];
        // Maps clip -w..w to 0..size but leaves the division by w to the caller: on a screen 1920
        // wide, x 0.5 with w 1 gives 1.5 * 960 = 1440.
        return Vec3((Vec2(clip) + clip.w) * half, clip.w);
    };
    // Points of the plane have z 0, so the matrix's z column drops out.
    return {column(0), column(1), column(3)};
}

} // namespace

// Adds a rectangle that fills its parent if the object has none, taking over the local position as
// the anchored one.
RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>().Get())
        return *existing;
    const auto added = std::make_shared<RectTransform>();
    added->_anchor = Anchors::Fill();
    added->_position = object.LocalPosition();
    object.Attach(added);
    return *added;
}

void RectTransform::SetAnchors(const Anchors& anchors) {
    if (anchors == _anchor)
        return;
    // Fixes the pivot in force before the anchors change.
    _pivot = Pivot();
    _anchor = anchors;
    Refresh();
}

void RectTransform::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    Refresh();
}

Vec2 RectTransform::AnchoredPosition() const {
    return _position + MovedByOthers();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    _position = position;
    // Forgets movement by others, which Refresh would otherwise add to the new position: an object
    // shifted by 10 and then set to 0 would end at 10.
    _writtenPosition.reset();
    Refresh();
}

Vec2 RectTransform::SizeDelta() {
    const Vec2 delta = Size() - AnchorArea().Size() * (_anchor.max - _anchor.min);
    // On an axis whose size is driven, the stored field is not what is in force, so the figure is
    // worked out from the real size.
    return {_layout[Horizontal].drivenSize ? delta.x : _size.x, _layout[Vertical].drivenSize ? delta.y : _size.y};
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == _size)
        return;
    _size = sizeDelta;
    // A size set by hand replaces driven ones on both axes, until something drives them again.
    for (AxisLayout& layout : _layout)
        layout.drivenSize.reset();
    OnFieldsChanged();
}

void RectTransform::SetSize(LayoutAxis axis, float size) {
    Vec2 sizeDelta = _size;
    // The part that the anchors already span is taken off: across half of a parent area 400 wide,
    // a size of 250 is stored as 50.
    sizeDelta[axis] = size - AnchorArea().Size()[axis] * (_anchor.max[axis] - _anchor.min[axis]);
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetMargin(const Edges& margin) {
    _margin = margin;
    Refresh();
}

void RectTransform::FillParent() {
    _anchor = Anchors::Fill();
    _size = Vec2(0);
    _margin = {};
    for (AxisLayout& layout : _layout)
        layout.drivenSize.reset();
    SetAnchoredPosition(Vec2(0));
    SetLayoutDirty();
}

const Rect& RectTransform::GetRect() {
    if (!_writtenPosition)
        Refresh();
    return _rect;
}

std::array<Vec3, 4> RectTransform::WorldCorners() {
    const CanvasMesh::Corners local = CornersOf(GetRect());
    std::array<Vec3, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = Owner().TransformPoint(Vec3(local[i], 0));
    return corners;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* outermost = nullptr;
    for (const SceneObject* object = &Owner(); object; object = object->Parent().Get()) {
        if (auto* canvas = object->GetComponent<Canvas>().Get())
            outermost = canvas;
    }
    return outermost;
}

Rect RectTransform::ScreenRect() {
    Canvas* root = RootCanvas();
    if (!root)
        return {};
    const CanvasMesh::Corners corners = CornersOf(GetRect());
    const glm::mat3 toScreen = PlaneToScreen(LocalToClip(*root));
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max = -min;
    for (const Vec2& corner : corners) {
        const Vec3 point = toScreen * Vec3(corner, 1);
        // A corner at or behind the viewer has no place on the screen, so the whole result is
        // empty.
        if (point.z <= 0)
            return {};
        min = glm::min(min, Vec2(point) / point.z);
        max = glm::max(max, Vec2(point) / point.z);
    }
    return Rect::FromCorners(min, max);
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) {
    const std::optional<ScreenToPlaneMap> map = ScreenToLocalMap();
    return map ? (*map)(screenPoint) : std::nullopt;
}

std::optional<ScreenToPlaneMap> RectTransform::ScreenToLocalMap() {
    Canvas* root = RootCanvas();
    return root ? ScreenToPlaneMap::Of(LocalToClip(*root)) : std::nullopt;
}

std::optional<ScreenToPlaneMap> ScreenToPlaneMap::Of(const Mat4& localToClip) {
    const glm::mat3 toScreen = PlaneToScreen(localToClip);
    // A plane seen edge-on or scaled to nothing covers no area of the screen and cannot be mapped
    // back.
    if (glm::determinant(toScreen) == 0)
        return std::nullopt;
    return ScreenToPlaneMap(glm::inverse(toScreen));
}

std::optional<Vec2> ScreenToPlaneMap::operator()(Vec2 screenPoint) const {
    const Vec3 point = _fromScreen * Vec3(screenPoint, 1);
    // Here z is 1 / w of the point that was hit, so it is positive only in front of the viewer.
    return point.z > 0 ? std::optional(Vec2(point) / point.z) : std::nullopt;
}

std::optional<Rect> ScreenToPlaneMap::operator()(const Rect& screenRect) const {
    const std::optional<Vec2> min = (*this)(screenRect.Min());
    const std::optional<Vec2> max = (*this)(screenRect.Max());
    if (!min || !max)
        return std::nullopt;
    // A mirrored plane swaps the corners, so they are sorted again.
    return Rect::FromCorners(glm::min(*min, *max), glm::max(*min, *max));
}

std::optional<Vec2> ScreenToPlane(const Mat4& localToClip, Vec2 screenPoint) {
    const std::optional<ScreenToPlaneMap> map = ScreenToPlaneMap::Of(localToClip);
    return map ? (*map)(screenPoint) : std::nullopt;
}

// Built from local matrices: a canvas may stand so far from the origin that world positions lose whole pixels.
Mat4 RectTransform::LocalToClip(Canvas& root) const {
    Mat4 toCanvas(1);
    // The root must be this object or one above it, because the climb ends only there. Its own
    // transform is left to CanvasToClip.
    for (const SceneObject* object = &Owner(); object != &root.Owner(); object = object->Parent().Get())
        toCanvas = ComposeMatrix(object->LocalPosition(), object->LocalRotation(), object->LocalScale()) * toCanvas;
    return root.CanvasToClip() * toCanvas;
}

void RectTransform::SetLayoutDirty() {
    InvalidateMeasure({Horizontal, Vertical});
}

void RectTransform::ResolveLayout() {
    RectTransform* top = this;
    while (RectTransform* parent = top->ParentRect())
        top = parent;
    // The whole tree gets its widths before any height, since a height may depend on a width.
    top->ArrangePending(Horizontal);
    top->ArrangePending(Vertical);
}

LayoutSize RectTransform::MeasureContent(LayoutAxis axis) {
    std::optional<LayoutSize>& content = _layout[axis].content;
    if (content)
        return *content;

    LayoutSize size;
    for (const auto& component : Owner().Components()) {
        auto* source = ComponentCast<ILayoutSource>(component.get());
        if (!source || !component->IsEnabled())
            continue;
        const LayoutSize asked = source->Measure(axis);
        // Several sources on one object do not add up; the largest demand wins for each figure.
        size = {std::max(size.minimum, asked.minimum), std::max(size.preferred, asked.preferred),
                std::max(size.flexible, asked.flexible)};
    }
    if (const auto* element = EnabledComponent<LayoutElement>(Owner()))
        size = element->Override(axis, size);
    // An override may have put the minimum above the preferred size, and layouts subtract one from
    // the other.
    size.preferred = std::max(size.preferred, size.minimum);
    return content.emplace(size);
}

LayoutSize RectTransform::Measure(LayoutAxis axis) {
    // A fixed size is both minimum and preferred, with no share of spare room.
    LayoutSize size = HasFixedSize(axis) ? LayoutSize{_size[axis], _size[axis]} : MeasureContent(axis);
    size.minimum = Limit(axis, size.minimum);
    size.preferred = Limit(axis, size.preferred);
    return size;
}

float RectTransform::Limit(LayoutAxis axis, float size) const {
    // A maximum of zero or less means no limit.
    return std::max(0.f, _maxSize[axis] > 0 ? std::min(size, _maxSize[axis]) : size);
}

void RectTransform::DriveSize(LayoutAxis axis, std::optional<float> size) {
    // The stored size stays untouched, so clearing the driven size brings it back.
    if (std::exchange(_layout[axis].drivenSize, size) != size)
        Refresh();
}

void RectTransform::Place(LayoutAxis axis, float start, float size) {
    // Movement by others is taken into the position before it is forgotten, because only one axis
    // is overwritten below.
    _position = AnchoredPosition();
    _writtenPosition.reset();
    _pivot = Pivot();
    _layout[axis].drivenSize = size;
    if (axis == Horizontal) {
        _anchor.min.x = _anchor.max.x = 0;
        // The anchors now sit on the parent's left edge, and the position is that of the pivot:
        // start 10, size 100 and pivot 0.5 give 60. The margin is taken off because AnchorArea
        // adds it again.
        _position.x = start + size * _pivot->x - _margin.left;
    } else {
        _anchor.min.y = _anchor.max.y = 1;
        // Upwards is positive, so distances from the top are negative: start 10, size 40 and pivot
        // 0.5 give -30.
        _position.y = _margin.top - start - size * (1 - _pivot->y);
    }
    Refresh();
}

void RectTransform::OnParentChanged() {
    // A move that kept the world position has rewritten the local one, which then holds over the anchored one.
    if (MovedByOthers() != Vec2(0)) {
        // Measured from the anchor point in the new parent. Without the reset below, Refresh would
        // add the old difference once more.
        _position = Vec2(Owner().LocalPosition()) - AnchorPoint(AnchorArea());
        _writtenPosition.reset();
    }
    OnFieldsChanged();
}

void RectTransform::OnChildrenChanged() {
    if (HasLayoutGroup())
        SetLayoutDirty();
}

void RectTransform::OnFieldsChanged() {
    Refresh();
    SetLayoutDirty();
}

// A bare object that only groups others on a canvas gets its rectangle here.
RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Owner().Parent().Get();
    // The remembered rectangle counts only while it still belongs to the direct parent.
    if (RectTransform* known = _parentRect.Get(); known && parent == &known->Owner())
        return known;
    for (const SceneObject* above = parent; above; above = above->Parent().Get()) {
        if (auto* rect = above->GetComponent<RectTransform>().Get()) {
            // A parent without a rectangle is given one as soon as a rectangle or a canvas turns
            // up above it; with neither, there is no parent rectangle.
            _parentRect = above == parent ? rect : &Of(*parent);
            return _parentRect.Get();
        }
        if (above->GetComponent<Canvas>()) {
            _parentRect = &Of(*parent);
            return _parentRect.Get();
        }
    }
    return nullptr;
}

bool RectTransform::HasLayoutGroup() const {
    return Owner().GetComponent<LayoutGroup>() != nullptr;
}

Rect RectTransform::AnchorArea() {
    RectTransform* parent = ParentRect();
    // Without a parent the area is empty, and the size comes from the size field alone.
    return parent ? _margin.Inset(parent->GetRect()) : Rect{};
}

Vec2 RectTransform::AnchorPoint(const Rect& area) const {
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5 give the
    // middle of the area.
    return area.Min() + area.Size() * glm::mix(_anchor.min, _anchor.max, Pivot());
}

Vec2 RectTransform::MovedByOthers() const {
    return _writtenPosition ? Vec2(Owner().LocalPosition()) - *_writtenPosition : Vec2(0);
}

void RectTransform::Refresh() {
    const Rect area = AnchorArea();
    // Movement by others must be taken in before the written position is replaced, or it would be
    // lost. Depth is left as it is.
    _position = AnchoredPosition();
    _writtenPosition = AnchorPoint(area) + _position;
    Owner().SetLocalPosition(Vec3(*_writtenPosition, Owner().LocalPosition().z));

    Vec2 size = area.Size() * (_anchor.max - _anchor.min) + _size;
    for (const LayoutAxis axis : {Horizontal, Vertical})
        size[axis] = Limit(axis, _layout[axis].drivenSize.value_or(size[axis]));
    // The rectangle is relative to the pivot: 100 by 40 with pivot 0.5 starts at -50, -20.
    const Vec2 corner = -Pivot() * size;
    const Rect previous = std::exchange(_rect, Rect{corner.x, corner.y, size.x, size.y});
    // An unchanged rectangle stops the spread to the children here.
    if (_rect != previous)
        OnResized(previous);
}

void RectTransform::OnResized(const Rect& previous) {
    if (_rect.width != previous.width) {
        RequestArrange({Horizontal});
        // A new width can change the height that the content needs, as with wrapped text, but a
        // new height leaves widths alone.
        InvalidateMeasure({Vertical});
    }
    if (_rect.height != previous.height)
        RequestArrange({Vertical});
    // Children are anchored to this rectangle, so they follow even if just its corner moved, as
    // after a pivot change.
    for (const auto& child : Owner().Children()) {
        if (auto* rect = child->GetComponent<RectTransform>().Get())
            rect->Refresh();
    }
}

// Each layout group above measures itself by this rectangle, so the news rises as far as they reach.
void RectTransform::InvalidateMeasure(std::initializer_list<LayoutAxis> axes) {
    for (RectTransform* rect = this;;) {
        for (const LayoutAxis axis : axes) {
            AxisLayout& layout = rect->_layout[axis];
            layout.content.reset();
            layout.pending = layout.pendingBelow = true;
        }
        RectTransform* parent = rect->ParentRect();
        // A parent without a layout group does not measure its children, so above this point marks
        // are enough.
        if (!parent || !parent->HasLayoutGroup())
            return rect->RequestArrange(axes);
        rect = parent;
    }
}

// Above a rectangle that is marked, every one on the way to the top is marked too (the layout pass keeps it so), and
// the climb stops there. Its own mark is no proof: an inactive one is passed over by the layout pass and may keep a
// mark that its parent has lost, which it passes up when it is enabled again.
void RectTransform::RequestArrange(std::initializer_list<LayoutAxis> axes) {
    for (const LayoutAxis axis : axes)
        _layout[axis].pending = _layout[axis].pendingBelow = true;
    for (RectTransform* rect = ParentRect(); rect; rect = rect->ParentRect()) {
        bool marked = true;
        for (const LayoutAxis axis : axes)
            marked = std::exchange(rect->_layout[axis].pendingBelow, true) && marked;
        if (marked)
            return;
    }
}

void RectTransform::ArrangePending(LayoutAxis axis) {
    AxisLayout& layout = _layout[axis];
    if (!layout.pendingBelow)
        return;
    if (layout.pending) {
        // The fitter goes first, so that the group divides the final size.
        if (auto* fitter = EnabledComponent<ContentSizeFitter>(Owner()))
            fitter->Fit(axis);
        if (auto* group = EnabledComponent<LayoutGroup>(Owner()))
            group->Arrange(axis);
        // Cleared only now, because a fitter that changes the size marks this same rectangle
        // again.
        layout.pending = false;
    }
    // A child arranged earlier may be marked again by a later sibling's layout; the mark stays above it.
    bool below = false;
    for (const auto& child : Owner().Children()) {
        if (auto* rect = child->IsActiveSelf() ? child->GetComponent<RectTransform>().Get() : nullptr)
            rect->ArrangePending(axis);
    }
    for (const auto& child : Owner().Children()) {
        if (auto* rect = child->IsActiveSelf() ? child->GetComponent<RectTransform>().Get() : nullptr)
            below = below || rect->_layout[axis].pendingBelow;
    }
    layout.pendingBelow = layout.pending || below;
}

RectTransform& CanvasComponent::GetRectTransform() {
    if (!_rectTransform)
        _rectTransform = &RectTransform::Of(Owner());
    return *_rectTransform;
}

void CanvasComponent::OnDisable() {
    // A disabled component no longer counts in MeasureContent, so the kept answer has to go.
    if (_rectTransform)
        _rectTransform->SetLayoutDirty();
}

} // namespace ember::inline engine
