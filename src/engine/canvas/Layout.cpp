/*
 * Measures and places the children of rows, columns and grids, and lets an object override or fit
 * its own size. A layout first reports its size through Measure, and Arrange later divides the
 * real rectangle among the items by calling Place on each. Both work on one axis at a time, and a
 * grid's height relies on a width that is already settled. Positions count from the left or the
 * top, after the padding.
 */
#include "engine/canvas/Layout.h"

#include "base/Numeric.h"

namespace ember::inline engine {
namespace {

float LeadingEdge(const Edges& edges, LayoutAxis axis) {
    return axis == Horizontal ? edges.left : edges.top;
}

// The share of the spare room that goes before the content, counting from the left or the top.
float ShareBefore(const Anchors& align, LayoutAxis axis) {
    // Anchors count upwards while layout counts down from the top, so an alignment of 1, the top,
    // leaves nothing before the content.
    return axis == Horizontal ? align.Middle().x : 1 - align.Middle().y;
}

// The check for zero matters because the count is unsigned and subtracting one would wrap around.
float Gaps(std::size_t count, float spacing) {
    return count > 1 ? static_cast<float>(count - 1) * spacing : 0;
}

} // namespace

const std::vector<RectTransform*>& LayoutGroup::Items() {
    _items.clear();
    for (const auto& child : Owner().Children()) {
        const auto* element = child->GetComponent<LayoutElement>().Get();
        // A disabled LayoutElement cannot opt its object out.
        if (child->IsActiveSelf() && !(element && element->IsEnabled() && element->IgnoresLayout()))
            _items.push_back(&RectTransform::Of(*child));
    }
    return _items;
}

LayoutSize LineLayout::Measure(LayoutAxis axis) {
    const LayoutSize items = MeasureItems(axis);
    const float padding = _padding.Total()[axis];
    return {items.minimum + padding, items.preferred + padding, items.flexible};
}

void LineLayout::Arrange(LayoutAxis axis) {
    if (axis == _direction)
        ArrangeAlong();
    else
        ArrangeAcross(axis);
}

LayoutSize LineLayout::MeasureItems(LayoutAxis axis) {
    const std::vector<RectTransform*>& items = Items();
    LayoutSize sum;
    LayoutSize largest;
    for (RectTransform* item : items) {
        const LayoutSize size = item->Measure(axis);
        sum = {sum.minimum + size.minimum, sum.preferred + size.preferred, sum.flexible + size.flexible};
        largest = {std::max(largest.minimum, size.minimum), std::max(largest.preferred, size.preferred),
                   std::max(largest.flexible, size.flexible)};
    }
    // Across the line the children stand side by side, so the largest one decides and no gaps are
    // added.
    if (axis != _direction)
        return largest;
    const auto count = static_cast<float>(items.size());
    // Equal children must all have room for the largest: preferred sizes of 20, 50 and 30 ask for
    // 150 before the gaps.
    if (_equalSizes)
        sum = {largest.minimum * count, largest.preferred * count, sum.flexible};
    const float gaps = Gaps(items.size(), _spacing);
    return {sum.minimum + gaps, sum.preferred + gaps, sum.flexible};
}

void LineLayout::ArrangeAlong() {
    const LayoutAxis axis = _direction;
    const LayoutSize total = MeasureItems(axis);
    const std::vector<RectTransform*>& items = Items();
    const float room = GetRect().Size()[axis] - _padding.Total()[axis];
    const float gaps = Gaps(items.size(), _spacing);
    float flexibleGive = 0;
    for (RectTransform* item : items) {
        if (const LayoutSize size = item->Measure(axis); size.flexible > 0)
            flexibleGive += size.preferred - size.minimum;
    }
    // Flexible children give way first. If they can give 60 and the others 80, a shortage of 60
    // brings the flexible ones to their minimum and leaves the others at their preferred size.
    // Only what exceeds 60 is taken from the others. The gaps are part of both totals and cancel
    // out in the subtraction.
    const float shortage = total.preferred - room;
    const float flexibleSqueeze = InverseLerp(0, flexibleGive, shortage);
    const float otherSqueeze =
        InverseLerp(0, std::max(0.f, total.preferred - total.minimum - flexibleGive), shortage - flexibleGive);
    // With 300 of room, 200 preferred and shares of 1 and 3, a share is worth 25, so the two
    // children grow by 25 and 75.
    const float extraPerShare = total.flexible > 0 ? std::max(0.f, room - total.preferred) / total.flexible : 0;

    const auto lengthOf = [&](RectTransform& item) {
        if (_equalSizes)
            return item.Limit(axis, (room - gaps) / static_cast<float>(items.size()));
        const LayoutSize size = item.Measure(axis);
        const float squeeze = size.flexible > 0 ? flexibleSqueeze : otherSqueeze;
        return item.Limit(axis, Lerp(size.preferred, size.minimum, squeeze) + size.flexible * extraPerShare);
    };

    // Lengths are added up after their limits, so room that a capped child could not take goes to
    // the alignment instead.
    float used = gaps;
    for (RectTransform* item : items)
        used += lengthOf(*item);
    float start = LeadingEdge(_padding, axis) + (room - used) * ShareBefore(_align, axis);
    for (RectTransform* item : items) {
        const float length = lengthOf(*item);
        item->Place(axis, start, length);
        start += length + _spacing;
    }
}

void LineLayout::ArrangeAcross(LayoutAxis axis) {
    const float room = GetRect().Size()[axis] - _padding.Total()[axis];
    for (RectTransform* item : Items()) {
        const LayoutSize size = item->Measure(axis);
        // A fixed size is measured with no flexible share, so such a child keeps its breadth even
        // in a stretching line.
        const bool stretches = (_stretch && !item->HasFixedSize(axis)) || size.flexible > 0;
        const float breadth =
            item->Limit(axis, std::max(size.minimum, stretches ? room : std::min(size.preferred, room)));
        item->Place(axis, LeadingEdge(_padding, axis) + (room - breadth) * ShareBefore(_align, axis), breadth);
    }
}

LayoutSize Grid::Measure(LayoutAxis axis) {
    const auto count = static_cast<int>(Items().size());
    const float padding = _padding.Total()[axis];
    // With a free column count the least width is a single cell, and the preferred one puts every
    // child in one row.
    if (axis == Horizontal && _columns <= 0)
        return {padding + Span(axis, std::min(count, 1)), padding + Span(axis, count)};
    const int columns = ColumnCount();
    const float size = padding + Span(axis, axis == Horizontal ? columns : (count + columns - 1) / columns);
    return {size, size};
}

void Grid::Arrange(LayoutAxis axis) {
    const std::vector<RectTransform*>& items = Items();
    const auto count = static_cast<int>(items.size());
    const int columns = ColumnCount();
    // Rows are rounded up: 7 children in 3 columns make 3 rows. Fewer children than columns are
    // aligned by the cells they really use.
    const int cells = axis == Horizontal ? std::min(columns, count) : (count + columns - 1) / columns;
    const float spare = GetRect().Size()[axis] - _padding.Total()[axis] - Span(axis, cells);
    const float start = LeadingEdge(_padding, axis) + spare * ShareBefore(_align, axis);
    for (int i = 0; i < count; ++i) {
        const int cell = axis == Horizontal ? i % columns : i / columns;
        items[i]->Place(axis, start + static_cast<float>(cell) * (_cellSize[axis] + _spacing[axis]), _cellSize[axis]);
    }
}

int Grid::ColumnCount() {
    constexpr float RoundingSlack = 0.01f;
    constexpr int MaxColumns = 1000;
    // The last column needs no spacing after it, so one spacing is added before dividing: room for
    // 320 with cells of 100 and spacing of 10 gives 330 / 110, or 3. The slack keeps an exact fit
    // from losing a column to rounding.
    const float room = GetRect().width - _padding.Total().x + _spacing.x + RoundingSlack;
    // At least 1, because callers divide by the result.
    return Clamp(_columns > 0 ? _columns : SaturatingCast(room / (_cellSize.x + _spacing.x)), 1, MaxColumns);
}

float Grid::Span(LayoutAxis axis, int cells) const {
    return static_cast<float>(cells) * _cellSize[axis] + Gaps(cells, _spacing[axis]);
}

void LayoutElement::SetPreferredSize(Vec2 size) {
    if (std::exchange(_preferred, size) != size)
        SetLayoutDirty();
}

LayoutSize LayoutElement::Override(LayoutAxis axis, LayoutSize size) const {
    const auto choose = [axis](Vec2 own, float measured) { return own[axis] >= 0 ? own[axis] : measured; };
    return {choose(_minimum, size.minimum), choose(_preferred, size.preferred), choose(_flexible, size.flexible)};
}

void ContentSizeFitter::Fit(LayoutAxis axis) {
    if (ModeOf(axis) == FitMode::Unconstrained)
        return;
    RectTransform& rect = GetRectTransform();
    // Asks for the content directly, since Measure would answer with the stored size where that is
    // fixed.
    const LayoutSize content = rect.MeasureContent(axis);
    rect.DriveSize(axis, ModeOf(axis) == FitMode::Minimum ? content.minimum : PreferredSize(axis, content));
}

} // namespace ember::inline engine
