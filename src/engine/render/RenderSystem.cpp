/*
 * Runs a frame from its first event to its last: fits the off-screen target to the window, has a
 * FrameRenderer draw, gives the target to the device to present and empties the list of submitted
 * meshes. The captures read that same target back, so they need a frame to have been drawn first.
 * When the check of kept results is on, every so many frames are drawn a second time from scratch
 * and the two pictures compared.
 */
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

#include <algorithm>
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
    // The end must be the terminating zero, or only part of the text was a number: "30" gives 30,
    // while "30x" stops at the x, is logged and leaves the check off.
    if (error != std::errc() || *end != 0 || frames < 0) {
        Log::Error("EMBERLINE_CHECK_KEPT is a count of frames, not \"{}\"", value);
        return 0;
    }
    return frames;
}

// The first pixel, from the bottom row, at which the two differ by more than `tolerance` in red, green or blue.
std::optional<std::pair<int, int>> FirstDifference(const Picture& one, const Picture& other, int tolerance,
                                                   int& levels) {
    // Both pictures must have the same size, since the bounds of `one` also index `other`.
    // `levels` holds the largest channel difference of the pixel looked at last, so it has a
    // meaning only when a pixel is returned: (10, 20, 30) against (10, 27, 28) gives 7.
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
    // Raised before anything is drawn, so a mesh that a listener submits here still appears in
    // this frame.
    Log::Guarded(FrameBeginning);
    if (_drawing) {
        FitScreenTarget();
        _globals.SetFloat("_Time", static_cast<float>(Time().Now()));
        _statistics = FrameRenderer(*this).Draw();
        // With 3, the third, sixth and ninth frames are checked. The count stands still while the
        // check is off, because the first condition fails before the increment.
        if (_checkKeptEvery > 0 && ++_framesDrawn % std::uint64_t(_checkKeptEvery) == 0)
            CheckKept();
        _device->Present(_screenTarget);
    }
    // Emptied even when drawing is off, or the submissions of undrawn frames would pile up. What a
    // FrameEnded listener submits belongs to the next frame.
    _submitted.clear();
    Log::Guarded(FrameEnded);
}

void RenderSystem::CheckKept() {
    if (dynamic_cast<const HeadlessGraphicsDevice*>(_device.get()))
        return;
    // The screen, and the pictures of the cameras that draw into their own.
    std::vector<std::shared_ptr<RenderTexture>> targets{_screenTarget};
    // Cameras may share a target, which is then read and compared once.
    for (const Camera* camera : _cameras) {
        if (const std::shared_ptr<RenderTexture>& target = camera->Target();
            target && std::ranges::find(targets, target) == targets.end())
            targets.push_back(target);
    }
    // The kept pictures must be read before the second drawing, which overwrites the same targets.
    std::vector<Picture> kept;
    for (const std::shared_ptr<RenderTexture>& target : targets)
        kept.push_back(_device->ReadPixels(target));
    _drawingAfresh = true;
    // Guarded so that an exception does not skip lowering the flag. The statistics returned are
    // dropped, so those of the usual drawing stand.
    Log::Guarded([this] { FrameRenderer(*this).Draw(); });
    _drawingAfresh = false;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Picture afresh = _device->ReadPixels(targets[i]);
        const char* const what = i == 0 ? "the screen" : "a camera's picture";
        int levels = 0;
        if (kept[i].width != afresh.width || kept[i].height != afresh.height)
            Log::Error("In frame {}, {} drawn afresh is {}x{}, and {}x{} drawn with what was kept", _framesDrawn, what,
                       afresh.width, afresh.height, kept[i].width, kept[i].height);
        else if (const auto at = FirstDifference(kept[i], afresh, KeptTolerance, levels))
            Log::Error("What was kept from earlier frames drew {} in frame {} otherwise than drawing it afresh: by {} "
                       "levels in 255 at pixel {}, {} from the bottom left (at most {} allowed)",
                       what, _framesDrawn, levels, at->first, at->second, KeptTolerance);
    }
}

bool RenderSystem::IsCovered() const {
    return _cover && _cover->IsActiveInHierarchy();
}

// The camera must have a target of its own, as this runs outside RenderFrame, which fits and
// presents the screen's.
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
    // The texture is replaced only when the size or sample count changes, so its pointer otherwise
    // stays the same from frame to frame.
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
    // The index is tested before it is lowered, so an empty list ends at once and the unsigned
    // value never wraps inside the loop.
    for (size_t i = _lights.size(); i-- > 0;) {
        if (_lights[i]->Kind() == LightKind::Directional)
            return _lights[i];
    }
    return nullptr;
}

} // namespace ember::inline engine
