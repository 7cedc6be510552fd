#pragma once

#include "engine/canvas/RectTransform.h"

#include <vector>

namespace ember::inline engine {

// Sizes and places its object's children. It runs in the layout phase, and only after something it depends on changed.
class LayoutGroup : public CanvasComponent, public ILayoutSource {
public:
    virtual void Arrange(LayoutAxis axis) = 0;

protected:
    // The active children that do not opt out, valid until the next call.
    const std::vector<RectTransform*>& Items();

private:
    DESCRIBE(LayoutGroup, CanvasComponent);

    std::vector<RectTransform*> _items;
};

// Children in a line. Each gets its preferred size; spare room goes to the flexible ones. When room is short those
// shrink to their minimum first, and then the others.
class LineLayout : public LayoutGroup {
public:
    LayoutSize Measure(LayoutAxis axis) override;
    void Arrange(LayoutAxis axis) override;

protected:
    LineLayout(LayoutAxis direction, Vec2 align, bool stretch)
        : _align(Anchors::At(align)), _stretch(stretch), _direction(direction) {}

private:
    LayoutSize MeasureItems(LayoutAxis axis);
    void ArrangeAlong();
    void ArrangeAcross(LayoutAxis axis);

    Edges _padding;
    float _spacing = 0;
    Anchors _align;
    bool _stretch;            // children without a size of their own take the line's whole breadth
    bool _equalSizes = false; // children share the line's length evenly
    DESCRIBE(LineLayout, LayoutGroup, _padding, _spacing, _align, _stretch, _equalSizes);

    LayoutAxis _direction;
};

// Left to right, centred vertically.
class Row : public LineLayout {
public:
    Row() : LineLayout(Horizontal, {0, 0.5f}, false) {}

private:
    DESCRIBE(Row, LineLayout);
};

// Top to bottom, each child as wide as the column.
class Column : public LineLayout {
public:
    Column() : LineLayout(Vertical, {0.5f, 1}, true) {}

private:
    DESCRIBE(Column, LineLayout);
};

// Equal cells, filled row by row.
class Grid : public LayoutGroup {
public:
    LayoutSize Measure(LayoutAxis axis) override;
    void Arrange(LayoutAxis axis) override;

private:
    int ColumnCount();
    float Span(LayoutAxis axis, int cells) const;

    Edges _padding;
    Vec2 _spacing{0};
    Anchors _align = Anchors::At({0.5f, 1});
    Vec2 _cellSize{100};
    int _columns = 0; // zero: as many as fit
    DESCRIBE(Grid, LayoutGroup, _padding, _spacing, _align, _cellSize, _columns);
};

// Overrides what its object asks of a layout. A negative number leaves that figure as it is.
class LayoutElement : public CanvasComponent {
public:
    // The parent's layout group leaves the object where its anchors put it.
    bool IgnoresLayout() const { return _ignore; }
    void SetPreferredSize(Vec2 size);

    LayoutSize Override(LayoutAxis axis, LayoutSize size) const;

private:
    Vec2 _minimum{-1};
    Vec2 _preferred{-1};
    Vec2 _flexible{-1};
    bool _ignore = false;
    DESCRIBE(LayoutElement, CanvasComponent, _minimum, _preferred, _flexible, _ignore);
};

enum class FitMode { Unconstrained, Minimum, Preferred };
DESCRIBE_ENUM(FitMode, Unconstrained, Minimum, Preferred);

// Sizes its own object to its content, around the pivot. A child of a layout group needs none.
class ContentSizeFitter : public CanvasComponent {
public:
    void Fit(LayoutAxis axis);

protected:
    virtual float PreferredSize(LayoutAxis, const LayoutSize& content) const { return content.preferred; }

private:
    FitMode ModeOf(LayoutAxis axis) const { return axis == Horizontal ? _horizontal : _vertical; }

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
    DESCRIBE(ContentSizeFitter, CanvasComponent, _horizontal, _vertical);
};

} // namespace ember::inline engine
