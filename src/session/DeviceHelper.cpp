/*
 * Answers questions about the screen and device, and publishes an event when a check in the update
 * finds the screen changed.
 */
#include "session/DeviceHelper.h"

#include "base/Clock.h"
#include "engine/platform/Platform.h"
#include "foundation/GlobalEventManager.h"
#include "foundation/Random.h"

namespace ember::session {

MobileOrientation DeviceHelper::Orientation() {
    return GetScreen().Width() >= GetScreen().Height() ? MobileOrientation::Landscape : MobileOrientation::Portrait;
}

float DeviceHelper::DeviceDiagonalSizeInInches() {
    return glm::length(GetScreen().Size() / GetScreen().Dpi());
}

// A long screen is a phone whatever its diagonal: 2400 by 1080 has a ratio of 2.2. At 2048 by 1536
// the ratio is 1.3, so the diagonal decides: 2560 pixels at 320 dpi are 8 inches, a tablet.
DeviceHelper::Device_Type DeviceHelper::GetDeviceType() {
    constexpr float LargestPhoneInches = 6.5f;
    const Vec2 size = GetScreen().Size();
    const bool isLong = std::max(size.x, size.y) / std::min(size.x, size.y) >= 2;
    return isLong || DeviceDiagonalSizeInInches() <= LargestPhoneInches ? Device_Type::Phone : Device_Type::Tablet;
}

std::string DeviceHelper::GetDeviceId() {
    return GetPlatform().DeviceId();
}

std::string DeviceHelper::GetProfileSeed() {
    PlatformRandom random(static_cast<int32_t>(Engine::Current().GetClock().UtcMilliseconds()));
    return std::to_string(random.NextInt64());
}

void DeviceHelper::CheckOrientation() {
    const Screen& screen = GetScreen();
    if (screen.Width() == _width && screen.Height() == _height && screen.Orientation() == _orientation)
        return;
    // A width of 0 means that nothing has been read yet.
    const bool isFirstReading = _width == 0;
    // Stored before publishing, so the same change is announced once.
    _width = screen.Width();
    _height = screen.Height();
    _orientation = screen.Orientation();
    if (!isFirstReading)
        GlobalEventManager::Publish(OrientationChangedEvent{Orientation()});
}

} // namespace ember::session
