#pragma once

#include "engine/desktop/Window.h"
#include "engine/render/Picture.h"
#include "support/EngineTest.h"

namespace ember::test {

struct OffscreenWindow {
    static constexpr int WindowSide = 64;
    Window window{{.title = "Test", .width = WindowSide, .height = WindowSide, .offscreen = true}};
};

// An engine test that looks at real pixels, drawn by GL with no display.
class GlTest : private OffscreenWindow, public EngineTest {
protected:
    using OffscreenWindow::WindowSide;

    // Steps one frame and gives its picture.
    Picture Draw();
};

} // namespace ember::test
