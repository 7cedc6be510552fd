#pragma once

#include "base/Task.h"
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Camera;
}

namespace ember::services {

// Records the screen from one release of the space bar to the next, into numbered pictures in a folder of the data
// folder. A new recording deletes the last.
class ScreenCapture final : public Component {
public:
    // Refuses a `_fileName` that is not one plain name.
    void OnAfterLoad() const;

    // Cuts away the border in which no alpha is above `threshold`. False when that is all there is.
    static bool CropTransparent(Picture& picture, float threshold);

private:
    void OnUpdate() override;
    void StartCapturing();
    Task<> TakeSnapshot();
    void SaveFrames();

    // Of the folder, and the beginning of each picture's.
    std::string _fileName = "shot";
    int _captureEveryNthFrame = 1;
    bool _cropTransparent = true;
    float _cropAlphaThreshold = 0;
    DESCRIBE(ScreenCapture, Component, _fileName, _captureEveryNthFrame, _cropTransparent, _cropAlphaThreshold);

    bool _isCapturing = false;
    int64_t _frameNumber = 0;
    std::vector<Picture> _frames;
    std::string _directoryPath;
};

namespace ScreenshotterTransparent {

// Draws the camera once over nothing, and leaves it as it was.
void TakeTransparentScreenshot(Camera& camera, int width, int height, const std::string& savePath);

} // namespace ScreenshotterTransparent
} // namespace ember::services
