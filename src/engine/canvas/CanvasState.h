#pragma once

#include "engine/Math.h"

#include <optional>

namespace ember::inline engine {

// What an object inherits from those above it on its canvas.
struct CanvasState {
    Mat4 toCanvas{1};         // from the object's space to the root canvas's
    std::optional<Rect> clip; // in the root canvas's space
    float alpha = 1;
    float brightness = 1;
    bool greyed = false;
    bool hittable = true;
    int sortingOrder = 0;

    // The bounds, in the root canvas's space, of one of the object's rectangles.
    Rect BoundsOf(const Rect& local) const;
};

} // namespace ember::inline engine
