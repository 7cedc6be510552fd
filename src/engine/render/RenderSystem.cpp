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

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace ember::inline engine {

RenderSystem& Rendering() {
    return Engine::Service<RenderSystem>();
}

namespace {

int CheckKeptFromEnvironment() {
    const char* value = std::getenv("EMBERLINE_CHECK_KEPT");
    if (!value || !*value)
        return 0;
    int frames = 0;
    const auto [end, error] = std::from_chars(value, value + std::strlen(value), frames);
    if (error != std::errc() || *end != 0 || frames < 0) {
        Log::Error("EMBERLINE_CHECK_KEPT is a count of frames, not \"{}\"", value);
        return 0;
    }
    return frames;
}

// The first pixel, from the bottom row, at which the two differ by more than `tolerance` in red, green or blue.
std::optional<std::pair<int, int>> FirstDifference(const Picture& one, const Picture& other, int tolerance,
                                                   int& levels) {
    for (int y = 0; y < one.height; ++y) {
        for (int x = 0; x < one.width; ++x) {
            const Picture::Pixel& a = one.At(x, y);
            const Picture::Pixel& b = other.At(x, y);
            levels = 0;
            for (int channel = 0; channel < 3; ++channel)
                levels = std::max(levels, std::abs(int(a[size_t(channel)]) - int(b[size_t(channel)])));
            if (levels > tolerance)
                return std::pair(x, y);
        }
    }
    return std::nullopt;
}

} // namespace

RenderSystem::RenderSystem()
    : _device(std::make_unique<HeadlessGraphicsDevice>()), _checkKeptEvery(CheckKeptFromEnvironment()) {}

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
        if (_checkKeptEvery > 0 && ++_framesDrawn % std::uint64_t(_checkKeptEvery) == 0)
            CheckKept();
        _device->Present(_screenTarget);
    }
    _submitted.clear();
    Log::Guarded(FrameEnded);
}

void RenderSystem::CheckKept() {
    if (dynamic_cast<const HeadlessGraphicsDevice*>(_device.get()))
        return;
    const Picture kept = _device->ReadPixels(_screenTarget);
    _drawingAfresh = true;
    Log::Guarded([this] { FrameRenderer(*this).Draw(); });
    _drawingAfresh = false;
    const Picture afresh = _device->ReadPixels(_screenTarget);
    int levels = 0;
    if (kept.width != afresh.width || kept.height != afresh.height)
        Log::Error("The frame drawn afresh is {}x{}, the one drawn with what was kept {}x{}", afresh.width,
                   afresh.height, kept.width, kept.height);
    else if (const auto at = FirstDifference(kept, afresh, KeptTolerance, levels))
        Log::Error("What was kept from earlier frames drew frame {} otherwise than drawing it afresh: by {} levels in "
                   "255 at pixel {}, {} from the bottom left (at most {} allowed)",
                   _framesDrawn, levels, at->first, at->second, KeptTolerance);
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
