#pragma once

namespace ember::inline engine {

// Also the index into a Vec2.
enum LayoutAxis { Horizontal = 0, Vertical = 1 };

// How much room something asks for along one axis.
struct LayoutSize {
    float minimum = 0;
    float preferred = 0;
    float flexible = 0; // its share of the room left over once everyone has their preferred size
};

// A component that knows how large its object wants to be. Widths are settled before any height is asked for, so a
// height may depend on the rectangle's width. The answer is kept until RectTransform::SetLayoutDirty.
class ILayoutSource {
public:
    virtual LayoutSize Measure(LayoutAxis axis) = 0;

protected:
    ~ILayoutSource() = default;
};

} // namespace ember::inline engine
