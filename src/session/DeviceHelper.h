#pragma once

#include "engine/platform/Screen.h"
#include "foundation/Singletons.h"

namespace ember::session {

enum class MobileOrientation { Portrait, Landscape };

// The screen has another size or orientation. It comes with every resize, whether or not the longer side has changed.
struct OrientationChangedEvent {
    MobileOrientation Orientation;
};

// The device's identity and form. Its one instance watches the screen.
class DeviceHelper final : public AutoSingletonComponent<DeviceHelper> {
public:
    enum class Device_Type { Tablet, Phone, Unknown };

    // Takes the first reading, which is not announced.
    void Initialize() { CheckOrientation(); }

    // A square screen is landscape.
    static MobileOrientation Orientation();
    static float DeviceDiagonalSizeInInches();
    static Device_Type GetDeviceType();

    static std::string GetDeviceId();
    // A new player's seed, drawn from the clock.
    static std::string GetProfileSeed();

private:
    void OnUpdate() override { CheckOrientation(); }
    void CheckOrientation();

    DeviceOrientation _orientation = DeviceOrientation::Unknown;
    int _width = 0;
    int _height = 0;
};

DESCRIBE_ENUM(DeviceHelper::Device_Type, Tablet, Phone, Unknown);

} // namespace ember::session
