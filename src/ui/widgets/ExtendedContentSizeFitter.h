#pragma once

#include "engine/canvas/Layout.h"

namespace ember::ui {

// A size fitter with a ceiling on the preferred size. The minimum holds over the ceiling, so one left at 0 gives the
// minimum.
class ExtendedContentSizeFitter : public ContentSizeFitter {
private:
    float PreferredSize(LayoutAxis axis, const LayoutSize& content) const override {
        return std::max(content.minimum, std::min(content.preferred, axis == Horizontal ? _maxWidth : _maxHeight));
    }

    float _maxWidth = 0;
    float _maxHeight = 0;
    DESCRIBE(ExtendedContentSizeFitter, ContentSizeFitter, _maxWidth, _maxHeight);
};

} // namespace ember::ui
