/*
 * Converts a colour to hue, saturation and value and back; alpha is not kept, and returns as 1.
 */
#pragma once

#include "engine/Math.h"

#include <glm/common.hpp>

#include <algorithm>

namespace ember::rendering {

struct Hsv {
    float Hue = 0; // In turns from red.
    float Saturation = 0;
    float Value = 0; // May be above 1.

    static Hsv Of(Color color) {
        const auto [low, high] = std::minmax({color.r, color.g, color.b});
        const float range = high - low;
        // Greys and black leave here, as the divisions below would be by zero.
        if (range <= 0 || high <= 0)
            return {0, 0, high};
        const float sixths = high == color.r   ? (color.g - color.b) / range
                             : high == color.g ? 2 + (color.b - color.r) / range
                                               : 4 + (color.r - color.g) / range;
        // Red 1, green 0, blue 0.5 gives -0.5 sixths, which fract wraps to 11/12.
        return {glm::fract(sixths / 6), range / high, high};
    }

    Color ToColor() const {
        // Hue 2/3 gives (0, 0, 1), pure blue.
        const Vec3 pure = glm::clamp(glm::abs(glm::fract(Hue + Vec3(0, 2, 1) / 3.f) * 6.f - 3.f) - 1.f, 0.f, 1.f);
        const Vec3 color = Value * glm::mix(Vec3(1), pure, Saturation);
        return {color.x, color.y, color.z, 1};
    }
};

} // namespace ember::rendering
