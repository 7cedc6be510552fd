/*
 * Turns releases of the space bar into a recording, and draws single pictures of a camera over a
 * clear background. The first release empties the folder and starts collecting pictures in memory
 * at the end of chosen frames; the next one crops and writes them all, then opens the folder.
 * Nothing reaches the disk before that, so a long recording holds all its pictures in memory.
 */
#include "services/devtools/ScreenCapture.h"

#include "base/ScopeExit.h"
#include "engine/Engine.h"
#include "engine/Waits.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <filesystem>

namespace ember::services {

void ScreenCapture::OnAfterLoad() const {
    // `StartCapturing` deletes the folder of this name with all it holds. An empty name would mean
    // the data folder itself, and a separator or ".." could lead out of it. The view's length is
    // given because it holds a null character, which would otherwise end it.
    if (_fileName.empty() || _fileName.starts_with('.') ||
        _fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        throw InvalidDataError("\"{}\" is not a plain name for a folder", _fileName);
}

bool ScreenCapture::CropTransparent(Picture& picture, float threshold) {
    // Both corners start beyond the picture on the wrong side, so the first visible pixel sets
    // both. If none is found, or the picture is empty, `max` stays at -1 and the picture is left
    // as it was.
    Vec2Int min(picture.width, picture.height), max(-1);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (static_cast<float>(picture.At(x, y)[3]) / 255 > threshold) {
                min = glm::min(min, {x, y});
                max = glm::max(max, {x, y});
            }
        }
    }
    if (max.x < 0)
        return false;

    // Both corners are inside the crop, hence the 1: columns 2 to 5 make a width of 4.
    Picture cropped(max.x - min.x + 1, max.y - min.y + 1);
    for (int y = 0; y < cropped.height; ++y)
        std::copy_n(&picture.At(min.x, min.y + y), cropped.width, &cropped.At(0, y));
    picture = std::move(cropped);
    return true;
}

void ScreenCapture::OnUpdate() {
    if (GetInput().KeyWentUp(Key::Space))
        _isCapturing ? SaveFrames() : StartCapturing();
    // The release that starts a recording also reaches this line with the flag set, while the one
    // that ends it takes no picture. With an interval of 3, frames 0, 3 and 6 are taken; the lower
    // bound of 1 prevents a division by zero.
    if (_isCapturing && _frameNumber++ % std::max(_captureEveryNthFrame, 1) == 0)
        TakeSnapshot().Forget();
}

void ScreenCapture::StartCapturing() {
    _directoryPath = Engine::Current().DataFolder() + "/" + _fileName;
    // A file of that name may be the saved game.
    if (std::filesystem::is_directory(_directoryPath))
        std::filesystem::remove_all(_directoryPath);
    _frames.clear();
    _isCapturing = true;
}

Task<> ScreenCapture::TakeSnapshot() {
    co_await EndOfFrame(RoutineToken());
    _frames.push_back(Rendering().CaptureWithAlpha());
}

void ScreenCapture::SaveFrames() {
    _isCapturing = false;
    std::filesystem::create_directories(_directoryPath);
    // `written` grows only when a picture is saved, so dropped empty frames leave no gaps:
    // shot00.png, shot01.png, and after 99 simply shot100.png.
    for (int written = 0; Picture & frame : std::exchange(_frames, {})) {
        if (!_cropTransparent || CropTransparent(frame, _cropAlphaThreshold))
            SavePng(frame, fmt::format("{}/{}{:02}.png", _directoryPath, _fileName, written++));
    }
    GetPlatform().OpenUrl(_directoryPath);
}

void ScreenshotterTransparent::TakeTransparentScreenshot(Camera& camera, int width, int height,
                                                         const std::string& savePath) {
    // The old settings are copied here, before the changes below, and put back on every way out,
    // including an exception from drawing or saving.
    const ScopeExit restore(
        [&camera, target = camera.Target(), clear = camera.Clear(), background = camera.Background()] {
            camera.SetTarget(target);
            camera.SetClear(clear);
            camera.SetBackground(background);
        });
    camera.SetTarget(
        std::make_shared<RenderTexture>(TextureDescription{.width = width, .height = height, .depthStencil = true}));
    camera.SetClear(CameraClear::Color);
    camera.SetBackground(Color::Clear());
    Rendering().RenderCamera(camera);
    // The camera still has the temporary target here, since `restore` runs only after this
    // statement.
    SavePng(Rendering().Device().ReadPixels(camera.Target()), savePath);
}

} // namespace ember::services
