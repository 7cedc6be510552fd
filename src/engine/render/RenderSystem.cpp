#include "engine/render/RenderSystem.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/FrameTime.h"
#include "engine/headless/HeadlessGraphicsDevice.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"

namespace ember::inline engine {

RenderSystem& Rendering() {
    return Engine::Service<RenderSystem>();
}

RenderSystem::RenderSystem() : _device(std::make_unique<HeadlessGraphicsDevice>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetDevice(std::unique_ptr<GraphicsDevice> device) {
    _device = std::move(device);
    ++_devicesSet;
}

void RenderSystem::RenderFrame() {
    Log::Guarded(FrameBeginning);
    if (_drawing) {
        FitScreenTarget();
        _globals.SetFloat("_Time", static_cast<float>(Time().Now()));
        _statistics = FrameRenderer(*this).Draw();
    }
    _submitted.clear();
    Log::Guarded(FrameEnded);
}

bool RenderSystem::IsCovered() const {
    return _cover && _cover->IsActiveInHierarchy();
}

void RenderSystem::RenderCamera(Camera& camera) {
    Required(camera.Target());
    FrameRenderer(*this).DrawCamera(camera);
}

void RenderSystem::FitScreenTarget() {
    const Screen& screen = GetScreen();
    const Camera* main = Camera::Main();
    const bool multisampled = main && main->AllowsMultisampling() && !main->Target();
    const TextureDescription description{.width = screen.Width(),
                                         .height = screen.Height(),
                                         .depthStencil = true,
                                         .samples = multisampled ? std::max(_multisampleCount, 1) : 1};
    if (!_screenTarget || _screenTarget->Description() != description)
        _screenTarget = std::make_shared<RenderTexture>(description);
}

Picture RenderSystem::CaptureWithAlpha() const {
    if (!_screenTarget)
        throw InvalidOperationError("No frame has been drawn yet.");
    return _device->ReadPixels(_screenTarget);
}

Picture RenderSystem::Capture() const {
    Picture picture = CaptureWithAlpha();
    for (Picture::Pixel& pixel : picture.pixels)
        pixel[3] = 255;
    return picture;
}

Light* RenderSystem::Sun() const {
    for (size_t i = _lights.size(); i-- > 0;) {
        if (_lights[i]->Kind() == LightKind::Directional)
            return _lights[i];
    }
    return nullptr;
}

} // namespace ember::inline engine
