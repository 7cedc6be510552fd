#include "support/GlTest.h"

#include "engine/desktop/GlDevice.h"
#include "engine/headless/HeadlessGraphicsDevice.h"
#include "engine/render/RenderSystem.h"

namespace ember::test {

Picture GlTest::Draw() {
    if (dynamic_cast<HeadlessGraphicsDevice*>(&Rendering().Device()))
        Rendering().SetDevice(CreateGlDevice());
    Step();
    return Rendering().Capture();
}

} // namespace ember::test
