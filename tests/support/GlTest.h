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

// A box of pixels in a picture, its corner counted from the picture's first pixel.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest difference in red, green or blue between a box of one picture and the box of the same size whose corner
// lies at `otherX`, `otherY` in the other (which may be the same picture).
int WorstDifference(const Picture& one, PixelBox box, const Picture& other, int otherX, int otherY);

} // namespace ember::test
