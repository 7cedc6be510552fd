/*
 * Draws a test's frame with GL and measures how far two pieces of a picture differ.
 */
#include "support/GlTest.h"

#include "engine/desktop/GlDevice.h"
#include "engine/headless/HeadlessGraphicsDevice.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdlib>

namespace ember::test {

Picture GlTest::Draw() {
    // Swaps the device on the first call and again after an engine restart, and otherwise keeps
    // it. It must happen before the step, whose frame is the one captured.
    if (dynamic_cast<HeadlessGraphicsDevice*>(&Rendering().Device()))
        Rendering().SetDevice(CreateGlDevice());
    Step();
    return Rendering().Capture();
}

// Both boxes must lie within their pictures. Alpha is ignored and an empty box gives 0; pixels 10,
// 20, 30 and 12, 15, 30 give 5.
int WorstDifference(const Picture& one, PixelBox box, const Picture& other, int otherX, int otherY) {
    int worst = 0;
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            const Picture::Pixel& a = one.At(box.x + x, box.y + y);
            const Picture::Pixel& b = other.At(otherX + x, otherY + y);
            for (int channel = 0; channel < 3; ++channel)
                worst = std::max(worst, std::abs(a[channel] - b[channel]));
        }
    }
    return worst;
}

} // namespace ember::test
