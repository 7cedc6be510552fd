#pragma once

#include "engine/Math.h"

namespace ember::inline engine {

// How the device is held. A desktop's window has no way up, and reports Unknown.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Pixels lost to notches and rounded corners, from each edge.
struct ScreenInsets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

// The surface that the game is shown on, in pixels from its bottom-left corner. Owned by the engine and kept up to date
// by the window, or set by a test. Nothing announces a change: compare with the size you saw last.
class Screen {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return Vec2(_width, _height); }
    // Never below one pixel, so that the size can be divided by.
    void Resize(int width, int height);

    Rect SafeArea() const;
    void SetInsets(const ScreenInsets& insets) { _insets = insets; }

    float Dpi() const { return _dpi; }
    void SetDpi(float dpi) { _dpi = dpi; }

    // In hertz; 0 when the display does not say.
    double RefreshRate() const { return _refreshRate; }
    void SetRefreshRate(double hertz) { _refreshRate = hertz; }

    DeviceOrientation Orientation() const { return _orientation; }
    void SetOrientation(DeviceOrientation orientation) { _orientation = orientation; }

private:
    int _width = 540;
    int _height = 810;
    ScreenInsets _insets;
    float _dpi = 96;
    double _refreshRate = 60;
    DeviceOrientation _orientation = DeviceOrientation::Unknown;
};

Screen& GetScreen();

} // namespace ember::inline engine
