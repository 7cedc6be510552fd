#pragma once

#include "engine/canvas/Layout.h"
#include "engine/canvas/Pointer.h"

namespace ember::inline engine {

enum class ScrollDirection { Vertical, Horizontal, Both };
DESCRIBE_ENUM(ScrollDirection, Vertical, Horizontal, Both);

// A window on a larger content, moved by dragging, by inertia and by the wheel. Add a ClipMask to hide the rest, and a
// graphic so that the gaps between items can be grabbed.
// It sizes the content itself: as long as that prefers, and as broad as the window. The content hangs from the
// top-left corner, so its anchored position is (-scrolled right, scrolled down).
class ScrollView : public LayoutGroup, public IDragHandler, public IWheelHandler {
public:
    // The first child, unless another was authored.
    RectTransform& Content();

    // Whether the player can move the content along an axis.
    bool Scrolls(LayoutAxis axis) const { return Extends(axis) && !_locked[axis]; }
    void SetScrolls(LayoutAxis axis, bool scrolls) { _locked[axis] = !scrolls; }
    // Canvas units for each notch of the wheel.
    float Sensitivity() const { return _sensitivity; }
    void SetSensitivity(float sensitivity) { _sensitivity = sensitivity; }

    // x is 0 at the left end; y is 1 at the top. Content that fits stays at the top-left whatever is set.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    // How far the content can move.
    Vec2 Range();
    void StopMovement();

    // In a layout it asks for its content's size, but can make do with none of it.
    LayoutSize Measure(LayoutAxis axis) override;
    void Arrange(LayoutAxis axis) override;

private:
    void OnDisable() override;
    void OnLateUpdate() override;
    bool WantsDrag(const PointerEvent& event) override;
    void OnGrab() override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { _grab.reset(); }
    void OnWheel(const PointerEvent& event) override;

    bool Extends(LayoutAxis axis) const;
    // Rightwards and downwards from the content's top-left corner.
    Vec2 Offset();
    void SetOffset(Vec2 offset);
    std::optional<Vec2> PointerOffset(const PointerEvent& event);
    void Coast(float seconds);
    void ShowThumb();

    Handle<SceneObject> _content;
    Handle<SceneObject> _thumb; // optional; slides along its parent, and hides while the content fits
    ScrollDirection _direction = ScrollDirection::Vertical;
    float _sensitivity = 160;
    DESCRIBE(ScrollView, LayoutGroup, _content, _thumb, _direction, _sensitivity);

    std::array<bool, 2> _locked{};
    std::optional<Vec2> _grab; // the point of the content that is held
    Vec2 _velocity{0};
};

} // namespace ember::inline engine
