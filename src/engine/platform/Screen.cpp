/*
 * Holds the surface's size to at least one pixel each way and works out the area inside the
 * insets.
 */
#include "engine/platform/Screen.h"

#include "engine/Engine.h"

#include <algorithm>

namespace ember::inline engine {

void Screen::Resize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

Rect Screen::SafeArea() const {
    // Insets of 10 and 20 leave 510 of 540.
    const Vec2 size = Size() - Vec2(_insets.left + _insets.right, _insets.bottom + _insets.top);
    return {_insets.left, _insets.bottom, size.x, size.y};
}

Screen& GetScreen() {
    return Engine::Service<Screen>();
}

} // namespace ember::inline engine
